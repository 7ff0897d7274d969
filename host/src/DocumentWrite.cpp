// Writing the native document file: local geometry, matrices and numeric ids,
// so that save -> load -> save gives the same bytes.
#include "DocumentFile.h"
#include "JsonText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxhost::detail {

namespace {

using model::Box;
using model::Colour;
using model::Matrix;

// Values go into the array in the order given, so each caller fixes the order of its numbers in
// the file; nums({1, 2}) gives [1, 2].
Json::Value nums(std::initializer_list<double> values) {
  Json::Value a(Json::arrayValue);
  for (double v : values) a.append(v);
  return a;
}

// Copies only the first n entries, so a colour holding four channels can write three of them.
Json::Value ints(const int* values, size_t n) {
  Json::Value a(Json::arrayValue);
  for (size_t i = 0; i < n; ++i) a.append(values[i]);
  return a;
}

// A matrix is written as its six coefficients a to f, and a box as left, bottom, right, top, in
// that order.
Json::Value matrix(const Matrix& m) { return nums({m.a, m.b, m.c, m.d, m.e, m.f}); }
Json::Value box(const Box& b) { return nums({b.left, b.bottom, b.right, b.top}); }
// True is written as -1 and false as 0, not as JSON booleans; flag(true) gives -1.
Json::Value flag(bool on) { return on ? -1 : 0; }

// Each model writes only the channels it uses, under its own key. Model 12 also stores its number,
// since it shares the "rgb" key with model 5. An unlisted model stores its number and all four
// cmyk channels. The name is added after the switch for every model except 25, which returns early
// because its name is already inside the "spot" object.
Json::Value colour(const Colour& c) {
  Json::Value v(Json::objectValue);
  switch (c.model) {
    case 2: v["cmyk"] = ints(c.cmyk.data(), 4); break;
    // Only the first three of the four stored cmyk entries are written.
    case 4: v["cmy"] = ints(c.cmyk.data(), 3); break;
    case 5: v["rgb"] = ints(c.rgb.data(), 3); break;
    case 12:
      v["rgb"] = ints(c.rgb.data(), 3);
      v["model"] = 12;
      break;
    case 9: v["gray"] = c.gray; break;
    case 8: v["bw"] = c.gray; break;
    case 25: {
      Json::Value s(Json::objectValue);
      s["name"] = toUtf8(c.name);
      s["cmyk"] = ints(c.cmyk.data(), 4);
      s["tint"] = c.tint;
      v["spot"] = s;
      return v;
    }
    default: v["model"] = static_cast<Json::Int>(c.model); v["cmyk"] = ints(c.cmyk.data(), 4);
  }
  if (!c.name.empty()) v["name"] = toUtf8(c.name);
  return v;
}

// A type 1 fill writes its uniform colour. A type 2 fill with at least two colours writes a
// fountain: four colours give start, two mids in order, and end. Any other case writes only
// "type", with a type 2 fill of fewer than two colours written as type 0.
Json::Value fill(const model::FillData& f) {
  Json::Value v(Json::objectValue);
  if (f.type == 1) {
    v["uniform"] = colour(f.uniform);
  } else if (f.type == 2 && f.fountain.size() >= 2) {
    Json::Value g(Json::objectValue);
    g["start"] = colour(f.fountain.front());
    g["end"] = colour(f.fountain.back());
    Json::Value mids(Json::arrayValue);
    for (size_t i = 1; i + 1 < f.fountain.size(); ++i) mids.append(colour(f.fountain[i]));
    g["mids"] = std::move(mids);
    v["fountain"] = std::move(g);
  } else {
    v["type"] = static_cast<Json::Int>(f.type == 2 ? 0 : f.type);
  }
  return v;
}

Json::Value outline(const model::OutlineData& o) {
  Json::Value v(Json::objectValue);
  v["color"] = colour(o.color);
  // A type 0 outline keeps only its colour and type. Any other outline writes width, dashes and
  // arrows, and then no "type" key.
  if (o.type == 0) {
    v["type"] = 0;
    return v;
  }
  v["width"] = o.width;
  v["dashCount"] = static_cast<Json::Int>(o.dashCount);
  v["startArrow"] = static_cast<Json::Int>(o.startArrow);
  v["endArrow"] = static_cast<Json::Int>(o.endArrow);
  return v;
}

// Every kind other than guides, desktop and grid is written as "normal".
const char* kindName(model::LayerKind k) {
  switch (k) {
    case model::LayerKind::Guides: return "guides";
    case model::LayerKind::Desktop: return "desktop";
    case model::LayerKind::Grid: return "grid";
    default: return "normal";
  }
}

// The shapes of a content as file values. Bitmaps made from the same shapes
// share them (a bleed's strips share their bitmap's sources, and the next
// run's bitmap has those strips among its own): such shared sources are
// written once, in the root's "sources" table, each entry after the entries
// it uses, and a bitmap names its entry by its place there; sources only one
// bitmap has stay in the bitmap. The file then grows with what the document
// holds, not with every path to it.
class Writer {
 public:
  // Uses are counted over the master, every page and every symbol before anything is written. This
  // lets provenance() and crop() decide on first sight whether a list or crop is inlined or goes
  // to a table.
  explicit Writer(const model::Content& content) {
    countUses(content.master);
    for (const auto& p : content.pages) countUses(p);
    for (const auto& [name, def] : content.symbols) countUses(def);
  }

  Json::Value shapeList(const model::ShapeList& list);
  Json::Value page(const model::PageData& p);
  // The shared sources and crops, once the rest is written.
  const Json::Value& sources() const { return sources_; }
  const Json::Value& crops() const { return crops_; }

 private:
  using Sources = std::shared_ptr<const model::ShapeList>;

  void countUses(const model::PageData& p) {
    for (const auto& l : p.layers) countUses(l.shapes);
  }
  // Recurses through members, sub-shapes, container shapes and bitmap provenance. Counts are keyed
  // by address, so sharing means the same object, not equal contents. A provenance list is
  // descended into only on its first use, so the sources inside it are counted once however many
  // bitmaps share it.
  void countUses(const model::ShapeList& list) {
    for (const auto& s : list) {
      countUses(s.members);
      countUses(s.subShapes);
      if (s.container) countUses(s.container->shapes);
      if (const Sources& from = s.bitmap->provenance; from && ++uses_[from.get()] == 1) countUses(*from);
      if (s.bitmap->crop) ++cropUses_[s.bitmap->crop.get()];
    }
  }
  // A list with fewer than two uses is inlined. A shared list is written in full on its first
  // call, appended to sources_, and named by its index from then on. Because shapeList(*from) runs
  // before the append, any shared lists it uses get lower indices: if list A uses shared list B, B
  // becomes 0 and A becomes 1.
  Json::Value provenance(const Sources& from) {
    if (uses_[from.get()] < 2) return shapeList(*from);
    auto known = entries_.find(from.get());
    if (known != entries_.end()) return known->second;
    Json::Value entry = shapeList(*from);  // the entries it uses come first
    // The index is read only after the entry is built, because building it may append entries of
    // its own.
    const Json::Int at = static_cast<Json::Int>(sources_.size());
    sources_.append(std::move(entry));
    entries_[from.get()] = at;
    return at;
  }
  // A crop copies of a bitmap share (a bleed's strips copy their bitmap) is
  // written once too, in the root's "crops" table.
  Json::Value crop(const std::vector<model::Point>& pts) {
    // Keyed by the vector's address. A crop with fewer than two uses is returned inline and never
    // stored. A shared crop is appended to crops_ on its first call, and this call and every later
    // one return its index.
    auto known = cropEntries_.find(&pts);
    if (known != cropEntries_.end()) return known->second;
    Json::Value value(Json::arrayValue);
    for (const auto& pt : pts) value.append(nums({pt.x, pt.y}));
    if (cropUses_[&pts] < 2) return value;
    const Json::Int at = static_cast<Json::Int>(crops_.size());
    crops_.append(std::move(value));
    cropEntries_[&pts] = at;
    return at;
  }
  Json::Value shape(const model::ShapeData& s);

  // The use counts are filled once by the constructor; the entry maps and tables grow only as
  // shapes are written.
  FlatMap<const std::vector<model::Point>*, long> cropUses_;
  FlatMap<const std::vector<model::Point>*, Json::Int> cropEntries_;
  Json::Value crops_{Json::arrayValue};
  FlatMap<const model::ShapeList*, long> uses_;
  FlatMap<const model::ShapeList*, Json::Int> entries_;
  Json::Value sources_{Json::arrayValue};
};

// Name, locked, overprint, transparency and effects are written only when set, so default shapes
// stay small in the file.
Json::Value Writer::shape(const model::ShapeData& s) {
  Json::Value v(Json::objectValue);
  v["id"] = static_cast<Json::Int>(s.id);
  v["type"] = static_cast<Json::Int>(s.type);
  if (!s.name.empty()) v["name"] = toUtf8(s.name);
  if (s.locked) v["locked"] = true;
  // Type 7 shapes write no matrix, fill or outline; their content goes under "members" in the
  // switch below.
  if (s.type != 7) {
    v["matrix"] = matrix(s.m);
    v["fill"] = fill(*s.fill);
    v["outline"] = outline(*s.outline);
  }
  if (s.overprintFill) v["overprintFill"] = true;
  if (s.transparency) v["transparency"] = static_cast<Json::Int>(s.transparency);
  if (!s.extras->effects.empty()) {
    Json::Value e(Json::arrayValue);
    for (LONG t : s.extras->effects) e.append(static_cast<Json::Int>(t));
    v["effects"] = std::move(e);
  }
  switch (s.type) {
    case 3:
    case 4: {
      Json::Value paths(Json::arrayValue);
      // Each path is written as its closed flag plus its points as [x, y] pairs.
      for (const auto& p : *s.paths) {
        Json::Value path(Json::objectValue);
        path["closed"] = p.closed;
        Json::Value pts(Json::arrayValue);
        for (const auto& pt : p.pts) pts.append(nums({pt.x, pt.y}));
        path["pts"] = std::move(pts);
        paths.append(std::move(path));
      }
      v["paths"] = std::move(paths);
      break;
    }
    case 5: {
      v["box"] = box(s.box);
      Json::Value bm(Json::objectValue);
      bm["mode"] = static_cast<Json::Int>(s.bitmap->mode);
      Json::Value px(Json::arrayValue);
      px.append(static_cast<Json::Int>(s.bitmap->pixelWidth));
      px.append(static_cast<Json::Int>(s.bitmap->pixelHeight));
      bm["px"] = std::move(px);
      // The base matrix is written only together with a provenance.
      if (s.bitmap->provenance) {
        bm["provenance"] = provenance(s.bitmap->provenance);
        bm["base"] = matrix(s.bitmap->atConversion);
      }
      if (s.bitmap->crop) bm["crop"] = crop(*s.bitmap->crop);
      v["bitmap"] = std::move(bm);
      break;
    }
    case 6: {
      v["frame"] = box(s.box);
      Json::Value t(Json::objectValue);
      t["string"] = toUtf8(s.text->string);
      t["font"] = toUtf8(s.text->font);
      t["size"] = s.text->size;
      v["text"] = std::move(t);
      break;
    }
    case 7: v["members"] = shapeList(s.members); break;
    case 9: v["guide"] = nums({s.extras->guide.x, s.extras->guide.y, s.extras->guideAngle}); break;
    case 23: v["symbol"] = toUtf8(s.extras->symbol); break;
    default:
      v["box"] = box(s.box);
      // Radii are written only for type 1 and only if one of them is nonzero; radii {0, 0, 0, 0}
      // write nothing.
      if (s.type == 1 && (s.extras->radii[0] || s.extras->radii[1] || s.extras->radii[2] || s.extras->radii[3]))
        v["radii"] = nums({s.extras->radii[0], s.extras->radii[1], s.extras->radii[2], s.extras->radii[3]});
  }
  // Sub-shapes and a container are written after the type-specific part, for any type.
  if (!s.subShapes.empty()) v["subShapes"] = shapeList(s.subShapes);
  if (s.container) {
    Json::Value c(Json::objectValue);
    c["lock"] = flag(s.container->lock);
    c["shapes"] = shapeList(s.container->shapes);
    v["container"] = std::move(c);
  }
  return v;
}

Json::Value Writer::shapeList(const model::ShapeList& list) {
  Json::Value a(Json::arrayValue);
  for (const auto& s : list) a.append(shape(s));
  return a;
}

// "activeLayer" is the 1-based position of the active layer, not its id: a match at index 1 writes
// 2. If no layer matches, the key is left out.
Json::Value Writer::page(const model::PageData& p) {
  Json::Value v(Json::objectValue);
  v["id"] = static_cast<Json::Int>(p.id);
  v["name"] = toUtf8(p.name);
  v["size"] = nums({p.width, p.height});
  Json::Value layers(Json::arrayValue);
  for (size_t i = 0; i < p.layers.size(); ++i) {
    const auto& l = p.layers[i];
    if (l.id == p.activeLayer) v["activeLayer"] = static_cast<Json::Int>(i + 1);
    Json::Value lv(Json::objectValue);
    lv["id"] = static_cast<Json::Int>(l.id);
    lv["name"] = toUtf8(l.name);
    lv["kind"] = kindName(l.kind);
    Json::Value sw(Json::arrayValue);
    for (bool on : l.switches) sw.append(flag(on));
    lv["switches"] = std::move(sw);
    lv["shapes"] = shapeList(l.shapes);
    layers.append(std::move(lv));
  }
  v["layers"] = std::move(layers);
  return v;
}

}  // namespace

// The Writer is built only after the settings are set, and "sources" and "crops" are read last.
// Those tables fill while the master, pages and symbols are written, so reading them earlier would
// miss entries.
std::string writeDocument(const DocState& doc) {
  const auto& c = doc.content;
  Json::Value root(Json::objectValue);
  root["format"] = "kx-standin-document";
  root["version"] = 1;
  std::wstring name = doc.fixtureName;
  // Keeps the part after the last '/'. With no '/', find_last_of gives npos, npos + 1 wraps to 0,
  // and the whole name is kept.
  if (!doc.fullFileName.empty()) name = doc.fullFileName.substr(doc.fullFileName.find_last_of(L'/') + 1);
  root["name"] = toUtf8(name);
  root["docVersion"] = static_cast<Json::Int>(doc.version);
  root["unit"] = static_cast<Json::Int>(doc.unit);
  root["referencePoint"] = static_cast<Json::Int>(doc.referencePoint);
  root["editAcrossLayers"] = flag(doc.editAcrossLayers);
  root["nextId"] = static_cast<Json::Int>(doc.nextId);
  Writer writer(c);
  root["master"] = writer.page(c.master);
  Json::Value pages(Json::arrayValue);
  for (size_t i = 0; i < c.pages.size(); ++i) {
    pages.append(writer.page(c.pages[i]));
    // "activePage" is the 1-based position of the matching page.
    if (c.pages[i].id == c.activePage) root["activePage"] = static_cast<Json::Int>(i + 1);
  }
  root["pages"] = std::move(pages);
  Json::Value symbols(Json::objectValue);
  for (const auto& [symbolName, def] : c.symbols) symbols[toUtf8(symbolName)] = writer.shapeList(def);
  root["symbols"] = std::move(symbols);
  // Each table is added only if some source or crop was shared.
  if (!writer.sources().empty()) root["sources"] = writer.sources();
  if (!writer.crops().empty()) root["crops"] = writer.crops();
  Json::Value sel(Json::arrayValue);
  for (LONG id : doc.selection()) sel.append(static_cast<Json::Int>(id));
  root["selection"] = std::move(sel);
  return writeJson(root, true);
}

}  // namespace kxhost::detail
