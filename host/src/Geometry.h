#pragma once
// Geometry helpers of the model beyond the public view.
#include "kxhost/Model.h"

namespace kxhost::model {

// 64-segment polygon of the ellipse inscribed in a local box.
std::vector<Point> ellipsePolygon(const Box& box);

}  // namespace kxhost::model
