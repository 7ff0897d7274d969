/*
 * Implements the Color object's reads and writes on a colour node, which is either a free colour
 * (node.colour) or a slot of a shape: its fill, its outline or one fountain colour. Reads go
 * through query and colourOf. Writes go through write, which runs invoke with colourToChange, then
 * the caller's body, then afterWrite, so old values are recorded before anything changes. Getters
 * return a component only when the colour's model matches and 0 otherwise, without converting; the
 * single CMYK setters convert first.
 */
#include "kxhost/Color.h"

#include "Alive.h"
#include "Call.h"
#include "ColourMath.h"
#include "kxhost/Iids.h"

namespace kxhost {

using namespace detail;

namespace {

// A shape's colour changes the content (an undo step); a free colour does not.
CallKind effectOf(const NodePtr& node) { return node && !node->colour ? CallKind::Content : CallKind::Setting; }

// Fails the call with E_FAIL when the node no longer refers to a live colour; every read and write
// starts here.
const model::Colour& colourOf(Ctx& c) {
  const model::Colour* col = liveColour(c.node());
  if (!col) c.fail(E_FAIL);
  return *col;
}

// One colour of a fountain: the record keeps that colour only. Keeping the
// shape's values would share the fill with the record, so the next colour's
// change would copy every colour of the fill again.
model::Colour& fountainColourToChange(Ctx& c) {
  // c.shape() is const, so the cast is needed to record and edit the fill in place; k is the
  // fountain index counted from SlotFountainBase.
  auto& s = const_cast<model::ShapeData&>(c.shape());
  const auto k = static_cast<size_t>(c.node().sub - SlotFountainBase);
  // The undo record copies the old colour before fill.edit() runs, and it holds the shape through
  // shared_from_this, so an undo still works after the shape has left the tree.
  if (ChangeLog* log = c.content().log)
    log->record([hold = s.shared_from_this(), k, old = s.fill->fountain[k]] { hold->fill.edit().fountain[k] = old; },
                &s);
  return s.fill.edit().fountain[k];
}

// The colour to change: a shape's values are kept first, and the fill or
// outline it lies in becomes the shape's own (its copies share it).
model::Colour& colourToChange(Ctx& c) {
  // Called only for its check, so a dead colour fails the call before anything is recorded.
  colourOf(c);
  if (c.node().colour) return *c.node().colour;
  if (c.node().sub != SlotFill && c.node().sub != SlotOutline) return fountainColourToChange(c);
  // editShape keeps the shape's old values before the fill or outline is taken for writing.
  model::ShapeData& s = c.editShape();
  if (c.node().sub == SlotFill) return s.fill.edit().uniform;
  return s.outline.edit().color;
}

// Writing the fill's uniform colour of a shape without fill gives it a uniform fill.
void afterWrite(Ctx& c) {
  if (c.node().colour || c.node().sub != SlotFill) return;
  // Runs after the body, inside the same call, and goes through editShape so this type change is
  // recorded like the colour.
  if (c.shape().fill->type == 0) c.editShape().fill.edit().type = 1;
}

template <class F>
void write(const NodePtr& node, const char* op, std::wstring args, F&& body) {
  // The body gets a colour that is already recorded; if the body fails, for example on a bad
  // range, the change log puts back what colourToChange kept.
  invoke(node, op, iid::Color, effectOf(node), std::move(args), [&](Ctx& c) {
    body(c, colourToChange(c));
    afterWrite(c);
  });
}

// get sees the live colour itself, never a converted copy, and query receives no arguments.
LONG read(const NodePtr& node, const char* op, LONG (*get)(const model::Colour&)) {
  return query(node, op, iid::Color, L"", [&](Ctx& c) { return get(colourOf(c)); });
}

// Every value must lie in 0..max inclusive, or the call fails with E_INVALIDARG; with max 100, 101
// fails.
void requireRange(Ctx& c, std::initializer_list<LONG> values, LONG max) {
  for (LONG v : values) c.require(v >= 0 && v <= max, E_INVALIDARG);
}

void setCmykComponent(Ctx& c, model::Colour& col, size_t index, LONG v) {
  // The range is checked first, so a bad value fails before the model changes. Any other model is
  // converted whole: RGB (255, 0, 0) becomes CMYK {0, 100, 100, 0}, and setting cyan to 30 then
  // gives {30, 100, 100, 0}.
  requireRange(c, {v}, 100);
  if (col.model != 2) col = toCmyk(col);
  col.cmyk[index] = static_cast<int>(v);
}

}  // namespace

LONG Color::Type() const {
  return read(node_, "Color.Type", [](const model::Colour& c) { return c.model; });
}
LONG Color::CMYKCyan() const {
  // The CMYK getters read cmyk only for model 2, the model toCmyk produces; any other model reads
  // as 0.
  return read(node_, "Color.CMYKCyan", [](const model::Colour& c) { return c.model == 2 ? LONG(c.cmyk[0]) : 0; });
}
LONG Color::CMYKMagenta() const {
  return read(node_, "Color.CMYKMagenta", [](const model::Colour& c) { return c.model == 2 ? LONG(c.cmyk[1]) : 0; });
}
LONG Color::CMYKYellow() const {
  return read(node_, "Color.CMYKYellow", [](const model::Colour& c) { return c.model == 2 ? LONG(c.cmyk[2]) : 0; });
}
LONG Color::CMYKBlack() const {
  return read(node_, "Color.CMYKBlack", [](const model::Colour& c) { return c.model == 2 ? LONG(c.cmyk[3]) : 0; });
}
LONG Color::CMYCyan() const {
  // The CMY getters read the first three cmyk values, and only for model 4.
  return read(node_, "Color.CMYCyan", [](const model::Colour& c) { return c.model == 4 ? LONG(c.cmyk[0]) : 0; });
}
LONG Color::CMYMagenta() const {
  return read(node_, "Color.CMYMagenta", [](const model::Colour& c) { return c.model == 4 ? LONG(c.cmyk[1]) : 0; });
}
LONG Color::CMYYellow() const {
  return read(node_, "Color.CMYYellow", [](const model::Colour& c) { return c.model == 4 ? LONG(c.cmyk[2]) : 0; });
}
LONG Color::RGBRed() const {
  // Models 5 and 12 both keep their values in rgb.
  return read(node_, "Color.RGBRed",
              [](const model::Colour& c) { return c.model == 5 || c.model == 12 ? LONG(c.rgb[0]) : 0; });
}
LONG Color::RGBGreen() const {
  return read(node_, "Color.RGBGreen",
              [](const model::Colour& c) { return c.model == 5 || c.model == 12 ? LONG(c.rgb[1]) : 0; });
}
LONG Color::RGBBlue() const {
  return read(node_, "Color.RGBBlue",
              [](const model::Colour& c) { return c.model == 5 || c.model == 12 ? LONG(c.rgb[2]) : 0; });
}
LONG Color::Gray() const {
  // Models 9 and 8 both keep their level in gray; Gray and BlackAndWhite each answer for one of
  // them.
  return read(node_, "Color.Gray", [](const model::Colour& c) { return c.model == 9 ? LONG(c.gray) : 0; });
}
LONG Color::BlackAndWhite() const {
  return read(node_, "Color.BlackAndWhite", [](const model::Colour& c) { return c.model == 8 ? LONG(c.gray) : 0; });
}
LONG Color::Tint() const {
  // Tint is read only for model 25, whose cmyk values ColourMath scales by it.
  return read(node_, "Color.Tint", [](const model::Colour& c) { return c.model == 25 ? LONG(c.tint) : 0; });
}

std::wstring Color::Name() const {
  return query(node_, "Color.Name", iid::Color, L"", [&](Ctx& c) { return colourOf(c).name; });
}

void Color::SetCMYKCyan(LONG v) const {
  write(node_, "Color.CMYKCyan=", num(v), [&](Ctx& c, model::Colour& col) { setCmykComponent(c, col, 0, v); });
}
void Color::SetCMYKMagenta(LONG v) const {
  write(node_, "Color.CMYKMagenta=", num(v), [&](Ctx& c, model::Colour& col) { setCmykComponent(c, col, 1, v); });
}
void Color::SetCMYKYellow(LONG v) const {
  write(node_, "Color.CMYKYellow=", num(v), [&](Ctx& c, model::Colour& col) { setCmykComponent(c, col, 2, v); });
}
void Color::SetCMYKBlack(LONG v) const {
  write(node_, "Color.CMYKBlack=", num(v), [&](Ctx& c, model::Colour& col) { setCmykComponent(c, col, 3, v); });
}

void Color::ConvertToCMYK() const {
  // The whole colour is replaced: fields other than the model and its values come from a
  // default-constructed Colour.
  write(node_, "Color.ConvertToCMYK", L"", [&](Ctx&, model::Colour& col) { col = toCmyk(col); });
}

void Color::ConvertToGray() const {
  write(node_, "Color.ConvertToGray", L"", [&](Ctx&, model::Colour& col) { col = toGray(col); });
}

void Color::CopyAssign(const Color& source) const {
  write(node_, "Color.CopyAssign", L"", [&](Ctx& c, model::Colour& col) {
    // Checked inside the body, after the target's old values were kept, so a null or dead source
    // fails the whole call and the log puts them back.
    if (!source) c.fail(E_POINTER);
    const model::Colour* from = liveColour(*source.node());
    if (!from) c.fail(E_FAIL);
    col = *from;
  });
}

void Color::CMYKAssign(LONG cy, LONG m, LONG y, LONG k) const {
  write(node_, "Color.CMYKAssign", joinArgs({num(cy), num(m), num(y), num(k)}), [&](Ctx& c, model::Colour& col) {
    requireRange(c, {cy, m, y, k}, 100);
    // The colour is reset first, so the model and every other field come from a default Colour.
    col = model::Colour();
    col.cmyk = {int(cy), int(m), int(y), int(k)};
  });
}

void Color::RGBAssign(LONG r, LONG g, LONG b) const {
  write(node_, "Color.RGBAssign", joinArgs({num(r), num(g), num(b)}), [&](Ctx& c, model::Colour& col) {
    requireRange(c, {r, g, b}, 255);
    col = model::Colour();
    col.model = 5;
    col.rgb = {int(r), int(g), int(b)};
  });
}

}  // namespace kxhost
