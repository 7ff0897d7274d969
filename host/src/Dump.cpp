// The canonical dump of a document for tests and the host program.
#include "Alive.h"
#include "ContentOps.h"
#include "DocumentFile.h"
#include "JsonText.h"
#include "standin/Host.h"

#include <cmath>
#include <unordered_set>

namespace standin {

using namespace kxhost;
using namespace kxhost::detail;

namespace {

// Rounds to the nearest multiple of step using scale = round(1 / step). For step 1e-4, scale is
// 10000, so 1.23456 becomes 12345.6, then 12346, then 1.2346. A result of -0 is replaced by 0 so
// that equal documents dump alike.
double rounded(double v, double step) {
  double scale = std::round(1 / step);
  double r = std::round(v * scale) / scale;
  return r == 0 ? 0 : r;  // no "-0"
}

Json::Value arr(std::initializer_list<double> values, double step) {
  Json::Value a(Json::arrayValue);
  for (double v : values) a.append(rounded(v, step));
  return a;
}

// Unlike the file writer, every colour here writes its model number. Model 25 writes name and
// tint, then falls through to write all four cmyk channels, as an unlisted model does. Models 8
// and 9 share the "gray" key.
Json::Value colour(const model::Colour& c) {
  Json::Value v(Json::objectValue);
  v["model"] = static_cast<Json::Int>(c.model);
  switch (c.model) {
    case 4: v["cmy"] = arr({double(c.cmyk[0]), double(c.cmyk[1]), double(c.cmyk[2])}, 1); break;
    case 5:
    case 12: v["rgb"] = arr({double(c.rgb[0]), double(c.rgb[1]), double(c.rgb[2])}, 1); break;
    case 8:
    case 9: v["gray"] = c.gray; break;
    case 25:
      v["name"] = toUtf8(c.name);
      v["tint"] = c.tint;
      [[fallthrough]];
    default: v["cmyk"] = arr({double(c.cmyk[0]), double(c.cmyk[1]), double(c.cmyk[2]), double(c.cmyk[3])}, 1);
  }
  return v;
}

// The type is written in every case. For type 2, every fountain colour is written in order, with
// no minimum count.
Json::Value fill(const model::FillData& f) {
  Json::Value v(Json::objectValue);
  v["type"] = static_cast<Json::Int>(f.type);
  if (f.type == 1) v["color"] = colour(f.uniform);
  if (f.type == 2) {
    Json::Value colours(Json::arrayValue);
    for (const auto& c : f.fountain) colours.append(colour(c));
    v["colors"] = colours;
  }
  return v;
}

// The width is rounded to 1e-4; a type 0 outline dumps only its type and colour.
Json::Value outline(const model::OutlineData& o) {
  Json::Value v(Json::objectValue);
  v["type"] = static_cast<Json::Int>(o.type);
  v["color"] = colour(o.color);
  if (o.type != 0) {
    v["width"] = rounded(o.width, 1e-4);
    v["dashCount"] = static_cast<Json::Int>(o.dashCount);
    v["startArrow"] = static_cast<Json::Int>(o.startArrow);
    v["endArrow"] = static_cast<Json::Int>(o.endArrow);
  }
  return v;
}

// The selection is copied into a hash set for one lookup per shape. content_ is held by reference
// for boxOf, so the content must outlive the Dumper.
class Dumper {
 public:
  Dumper(const model::Content& content, const std::vector<LONG>& selection)
      : content_(content), selection_(selection.begin(), selection.end()) {}

  Json::Value shapes(const model::ShapeList& list) const {
    Json::Value a(Json::arrayValue);
    for (const auto& s : list) a.append(shape(s));
    return a;
  }

  // Every field is written even when it holds its default, so two dumps can be compared key by
  // key. The bbox comes from boxOf over the whole content, not from the stored box.
  Json::Value shape(const model::ShapeData& s) const {
    Json::Value v(Json::objectValue);
    v["id"] = static_cast<Json::Int>(s.id);
    v["type"] = static_cast<Json::Int>(s.type);
    v["name"] = toUtf8(s.name);
    v["locked"] = s.locked;
    v["selected"] = selection_.count(s.id) != 0;
    model::Box b = model::boxOf(s, content_);
    v["bbox"] = arr({b.left, b.bottom, b.right, b.top}, 1e-4);
    if (s.type == 7) {
      v["members"] = shapes(s.members);
    } else {
      const auto& m = s.m;
      v["matrix"] = arr({m.a, m.b, m.c, m.d, m.e, m.f}, 1e-6);
      // The rotation is the angle of the matrix's first column in degrees, rounded to six
      // decimals, then mapped into [0, 360). For a = 0, b = -1 the angle is -90, which becomes
      // 270. Rounding comes before the wrap, so a value just under 360 rounds to 360 and is then
      // set to 0.
      double deg = std::atan2(m.b, m.a) * 180.0 / M_PI;
      deg = std::round(deg * 1e6) / 1e6;
      if (deg < 0) deg += 360;
      if (deg >= 360) deg = 0;
      v["rotation"] = rounded(deg, 1e-6);
      v["fill"] = fill(*s.fill);
      v["outline"] = outline(*s.outline);
      v["overprintFill"] = s.overprintFill;
      v["transparency"] = static_cast<Json::Int>(s.transparency);
      Json::Value effects(Json::arrayValue);
      for (LONG t : s.extras->effects) effects.append(static_cast<Json::Int>(t));
      v["effects"] = effects;
    }
    if (s.type == 5) {
      Json::Value bm(Json::objectValue);
      bm["mode"] = static_cast<Json::Int>(s.bitmap->mode);
      bm["px"] = arr({double(s.bitmap->pixelWidth), double(s.bitmap->pixelHeight)}, 1);
      // Each resolution is 25.4 divided by the length of a matrix column, rounded to an integer; a
      // column of length 0.254 gives 100.
      bm["resX"] = static_cast<Json::Int>(std::lround(25.4 / std::hypot(s.m.a, s.m.b)));
      bm["resY"] = static_cast<Json::Int>(std::lround(25.4 / std::hypot(s.m.c, s.m.d)));
      v["bitmap"] = std::move(bm);
    }
    if (s.type == 6) v["text"] = toUtf8(s.text->string);
    if (s.type == 23) v["symbol"] = toUtf8(s.extras->symbol);
    if (!s.subShapes.empty()) v["subShapes"] = shapes(s.subShapes);
    if (s.container) {
      Json::Value c(Json::objectValue);
      c["lock"] = s.container->lock ? -1 : 0;
      c["shapes"] = shapes(s.container->shapes);
      v["container"] = std::move(c);
    }
    return v;
  }

  Json::Value page(const model::PageData& p) const {
    Json::Value v(Json::objectValue);
    v["id"] = static_cast<Json::Int>(p.id);
    v["name"] = toUtf8(p.name);
    v["size"] = arr({p.width, p.height}, 1e-4);
    Json::Value layers(Json::arrayValue);
    for (const auto& l : p.layers) {
      Json::Value lv(Json::objectValue);
      lv["id"] = static_cast<Json::Int>(l.id);
      lv["name"] = toUtf8(l.name);
      // The kind name is chosen by the enumerator's numeric value, as an index into this array.
      const char* kinds[] = {"normal", "guides", "desktop", "grid"};
      lv["kind"] = kinds[static_cast<int>(l.kind)];
      Json::Value sw(Json::arrayValue);
      for (bool on : l.switches) sw.append(on ? -1 : 0);
      lv["switches"] = std::move(sw);
      lv["active"] = l.id == p.activeLayer;
      lv["shapes"] = shapes(l.shapes);
      layers.append(std::move(lv));
    }
    v["layers"] = std::move(layers);
    return v;
  }

 private:
  const model::Content& content_;
  std::unordered_set<LONG> selection_;
};

}  // namespace

// Throws E_POINTER for an empty handle and E_FAIL for a node that is no longer alive, before
// reading any state. Unlike writeDocument, this dump leaves out nextId, symbols and the shared
// tables, and takes activePage from pageNumber.
std::string dumpCanonical(const kxhost::Document& doc) {
  if (!doc) throw kx::HostError(E_POINTER, iid::Document);
  if (!isAlive(*doc.node())) throw kx::HostError(E_FAIL, iid::Document);
  const DocState& d = *doc.node()->doc;
  const auto& c = d.content;
  Dumper dumper(c, d.selection());
  Json::Value root(Json::objectValue);
  Json::Value settings(Json::objectValue);
  std::wstring name =
      d.fullFileName.empty() ? d.fixtureName : d.fullFileName.substr(d.fullFileName.find_last_of(L'/') + 1);
  settings["name"] = toUtf8(name);
  settings["docVersion"] = static_cast<Json::Int>(d.version);
  settings["unit"] = static_cast<Json::Int>(d.unit);
  settings["referencePoint"] = static_cast<Json::Int>(d.referencePoint);
  settings["editAcrossLayers"] = d.editAcrossLayers ? -1 : 0;
  root["settings"] = std::move(settings);
  root["activePage"] = pageNumber(c, c.activePage);
  root["master"] = dumper.page(c.master);
  Json::Value pages(Json::arrayValue);
  for (const auto& p : c.pages) pages.append(dumper.page(p));
  root["pages"] = std::move(pages);
  return writeJson(root, true);
}

}  // namespace standin
