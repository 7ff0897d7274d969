#pragma once
// Cutting a picture to a crop by its alpha alone.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kxhost::render {

// Turns `picture` (premultiplied) into straight alpha whose alpha is the
// picture's times the crop's coverage of each pixel (`crop` in its pixels),
// its colours the picture's own, under the cut-away and faint parts too: a
// viewer that resamples the image's edge then blends in the picture, not
// black. Throws HostError(E_OUTOFMEMORY) when the coverage cannot be had.
void CutToCrop(QImage& picture, const QPainterPath& crop, QPainter::RenderHints hints);

}  // namespace kxhost::render
