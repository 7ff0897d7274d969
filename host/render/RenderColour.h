#pragma once
// Colours of the model as Qt colours: CMYK stays CMYK for print, screens get
// the host's own CMYK->RGB rule (no colour management).
#include "kxhost/Model.h"

#include <QColor>

namespace kxhost::render {

enum class ColourTarget { Screen, Print };

struct RgbF {
  double r = 0, g = 0, b = 0;  // 0..255, unrounded
};

// The colour in RGB by the host's conversion rules.
RgbF toRgb(const model::Colour& colour);
// The grey level a greyscale bitmap shows for the colour.
int greyLevel(const model::Colour& colour);

QColor toQColor(const model::Colour& colour, ColourTarget target, bool greyscale);

}  // namespace kxhost::render
