/*
 * Checks and repairs the colours of plain and text shapes. ForEachColor is shared by Check and
 * Fix, so the repair touches the same colours, in the same order, that the check read. Fix repairs
 * every colour of the shape, whatever problem type it was called for.
 */
#include "KxColorPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Fill.h>
#include <kxhost/Outline.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

bool IsAcceptedModel(LONG model) {
  return model == kxhost::ColorCMYK || model == kxhost::ColorCMY || model == kxhost::ColorBlackAndWhite ||
         model == kxhost::ColorGray;
}

// The shape's colours in checking order: uniform fill, fountain colours 0
// to n + 1, outline.
template <class Visit>
void ForEachColor(const kxhost::Shape& shape, Visit&& visit) {
  // Any other shape type is not visited, so it reports and repairs nothing.
  if (!IsPlainOrTextType(shape.Type())) return;
  kxhost::Fill fill = shape.Fill();
  const LONG fillType = fill.Type();
  if (fillType == kxhost::FillUniform) {
    visit(fill.UniformColor());
  } else if (fillType == kxhost::FillFountain) {
    kxhost::FountainColors colors = fill.Fountain().Colors();
    const LONG last = colors.Count() + 1;
    for (LONG i = 0; i <= last; ++i) visit(colors.Item(i).Color());
  }
  kxhost::Outline outline = shape.Outline();
  if (outline.Type() == 1) visit(outline.Color());
}

}  // namespace

// The model test and the grey test are separate, so one colour can add two types. RGB black adds
// both 14 and 17.
void KxColorPreflight::CheckColor(KxProblemList& problems, const kxhost::Color& color) const {
  const LONG model = color.Type();
  if (model == kxhost::ColorRGB || model == kxhost::ColorRGBLike) {
    problems.push_back(14);
  } else if (model == kxhost::ColorSpot) {
    problems.push_back(15);
  } else if (!IsAcceptedModel(model)) {
    problems.push_back(16);
  }
  if (IsFourColorGray(services_, color)) problems.push_back(17);
}

void KxColorPreflight::FixColor(const kxhost::Color& color) const {
  // The grey repair wins over the model conversion. A four-colour grey in RGB ends as a black-only
  // CMYK colour, not a converted RGB one.
  if (IsFourColorGray(services_, color)) {
    FixFourColorGray(color);
  } else if (!IsAcceptedModel(color.Type())) {
    // Covers RGB, spot and any other model that is not accepted.
    color.ConvertToCMYK();
  }
}

void KxColorPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  ForEachColor(shape, [&](const kxhost::Color& color) { CheckColor(problems, color); });
}

int KxColorPreflight::Fix(kxhost::Shape& shape, int, int) {
  ForEachColor(shape, [this](const kxhost::Color& color) { FixColor(color); });
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
