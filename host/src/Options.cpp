/*
 * Implements option objects whose setters use setting. SaveOptions (8 values) and ImportOptions (2
 * values) keep their values in the node's options member, and a ColorContext made from
 * ImportOptions is given that same member for Text1 and Text2. PDFSettings keep 56 values on the
 * document and check each value's type against its index. All indices are 1-based, and any index
 * out of range raises E_INVALIDARG.
 */
#include "kxhost/Options.h"

#include "Call.h"
#include "kxhost/Iids.h"

namespace kxhost {

using namespace detail;

namespace {
// PDF option indices whose values must be text; every other index takes a number.
bool isTextOption(LONG index) {
  return index == 2 || index == 3 || index == 4 || index == 5 || index == 44 || index == 51 || index == 52;
}
// The argument text is the index followed by the value's own description.
std::wstring optionArgs(LONG index, const Variant& v) { return joinArgs({num(index), v.describe()}); }
}  // namespace

Variant SaveOptions::Option(LONG index) const {
  return query(node_, "SaveOptions.Option", iid::SaveOptions, num(index), [&](Ctx& c) {
    // Index 1 reads values[0] and index 8 reads values[7].
    c.require(index >= 1 && index <= 8, E_INVALIDARG);
    return c.node().options->values[static_cast<size_t>(index - 1)];
  });
}

void SaveOptions::SetOption(LONG index, const Variant& value) const {
  setting(node_, "SaveOptions.Option=", iid::SaveOptions, optionArgs(index, value), [&](Ctx& c) {
    c.require(index >= 1 && index <= 8, E_INVALIDARG);
    c.node().options->values[static_cast<size_t>(index - 1)] = value;
  });
}

Variant ImportOptions::Option(LONG index) const {
  return query(node_, "ImportOptions.Option", iid::ImportOptions, num(index), [&](Ctx& c) {
    c.require(index >= 1 && index <= 2, E_INVALIDARG);
    return c.node().options->values[static_cast<size_t>(index - 1)];
  });
}

void ImportOptions::SetOption(LONG index, const Variant& value) const {
  setting(node_, "ImportOptions.Option=", iid::ImportOptions, optionArgs(index, value), [&](Ctx& c) {
    c.require(index >= 1 && index <= 2, E_INVALIDARG);
    c.node().options->values[static_cast<size_t>(index - 1)] = value;
  });
}

kxhost::ColorContext ImportOptions::ColorContext() const {
  return query(node_, "ImportOptions.ColorContext", iid::ImportOptions, L"", [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::ColorContext);
    // The ColorContext node is given this node's options member, which its Text1 and Text2 then
    // read and write.
    n->options = c.node().options;
    return kxhost::ColorContext(n);
  });
}

std::wstring ColorContext::Text1() const {
  // ColorContext errors carry the ImportOptions interface id.
  return query(node_, "ColorContext.Text1", iid::ImportOptions, L"", [&](Ctx& c) { return c.node().options->text1; });
}

void ColorContext::SetText1(const std::wstring& text) const {
  setting(node_, "ColorContext.Text1=", iid::ImportOptions, quoted(text),
          [&](Ctx& c) { c.node().options->text1 = text; });
}

std::wstring ColorContext::Text2() const {
  return query(node_, "ColorContext.Text2", iid::ImportOptions, L"", [&](Ctx& c) { return c.node().options->text2; });
}

void ColorContext::SetText2(const std::wstring& text) const {
  setting(node_, "ColorContext.Text2=", iid::ImportOptions, quoted(text),
          [&](Ctx& c) { c.node().options->text2 = text; });
}

Variant PDFSettings::Option(LONG index) const {
  return query(node_, "PDFSettings.Option", iid::PDFSettings, num(index), [&](Ctx& c) {
    c.require(index >= 1 && index <= 56, E_INVALIDARG);
    return c.doc().pdfOptions[static_cast<size_t>(index - 1)];
  });
}

void PDFSettings::SetOption(LONG index, const Variant& value) const {
  setting(node_, "PDFSettings.Option=", iid::PDFSettings, optionArgs(index, value), [&](Ctx& c) {
    c.require(index >= 1 && index <= 56, E_INVALIDARG);
    // A wrong kind of value raises DISP_E_TYPEMISMATCH: index 2 needs text, while index 1 needs a
    // number.
    c.require(isTextOption(index) ? value.isText() : value.isNumber(), DISP_E_TYPEMISMATCH);
    c.doc().pdfOptions[static_cast<size_t>(index - 1)] = value;
  });
}

}  // namespace kxhost
