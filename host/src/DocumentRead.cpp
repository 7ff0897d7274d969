// Reading the native document file, with the schema checked as it is read.
#include "ContentOps.h"
#include "DocumentFile.h"
#include "Factory.h"
#include "ShapeHeights.h"
#include "SymbolCheck.h"

#include <json/reader.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace kxhost::detail {

namespace {

using model::Colour;
using model::Path;

// The root's "format" member must be a string equal to this, or read refuses the file before it
// looks at anything else, the version included.
const char* const kFormat = "kx-standin-document";

// Every layer's shapes, master first, with their place in the file.
template <typename Visit>
void forEachLayerList(const model::Content& c, Visit visit) {
  // Master layers come first, then each page's layers in order. The place passed is a JSON pointer
  // prefix that the visitor extends per shape, so any error raised there names the shape as the
  // file lays it out.
  for (size_t li = 0; li < c.master.layers.size(); ++li)
    visit(c.master.layers[li].shapes, "/master/layers/" + std::to_string(li) + "/shapes");
  for (size_t pi = 0; pi < c.pages.size(); ++pi)
    for (size_t li = 0; li < c.pages[pi].layers.size(); ++li)
      visit(c.pages[pi].layers[li].shapes,
            "/pages/" + std::to_string(pi) + "/layers/" + std::to_string(li) + "/shapes");
}

// Holds the state of one read: the ids seen, the current nesting depth and the shared crop and
// source tables. It is therefore used for a single document. read() drives the rest: header,
// crops, sources, symbols, master, pages, then ids, symbol checks, indexing and the selection.
class Reader {
 public:
  Reader(const std::wstring& source, const GUID& iid, DocState& doc) : source_(source), iid_(iid), doc_(doc) {}

  // Every refusal passes through here: the place, a JSON pointer such as
  // "/pages/0/layers/1/shapes/3/box", is shown as "pages[0].layers[1].shapes[3].box", after the
  // source name. Being [[noreturn]], callers can use it as the last statement of a value-returning
  // path.
  [[noreturn]] void bad(const std::string& place, const std::string& what) const { bad(place, fromUtf8(what)); }
  [[noreturn]] void bad(const std::string& place, const std::wstring& what) const {
    throw kx::HostError(E_FAIL, iid_, source_ + L": " + fromUtf8(placeName(place)) + L": " + what);
  }

  void read(const Json::Value& root);

 private:
  // Integers count as numbers too. Non-finite values are refused here, so no later arithmetic on a
  // read value starts from infinity or NaN.
  double number(const Json::Value& v, const std::string& place) const {
    if (!v.isNumeric()) bad(place, "a number is expected");
    double d = v.asDouble();
    if (!std::isfinite(d)) bad(place, "a finite number is expected");
    return d;
  }
  LONG integer(const Json::Value& v, const std::string& place) const {
    double d = number(v, place);
    // The ±2e9 bound stays under 2^31, so the cast below cannot overflow a 32-bit LONG; 3.0 reads
    // as 3, 3.5 is refused.
    if (d != std::floor(d) || std::fabs(d) > 2e9) bad(place, "an integer is expected");
    return static_cast<LONG>(d);
  }
  bool boolean(const Json::Value& v, const std::string& place) const {
    // Numbers are accepted as booleans, any non-zero value reading as true, so both -1 and 1 give
    // true; strings are refused.
    if (v.isBool()) return v.asBool();
    if (v.isNumeric()) return v.asDouble() != 0;
    bad(place, "a boolean (true/false or -1/0) is expected");
  }
  std::wstring text(const Json::Value& v, const std::string& place) const {
    if (!v.isString()) bad(place, "a text is expected");
    return fromUtf8(v.asString());
  }
  const Json::Value& object(const Json::Value& v, const std::string& place) const {
    if (!v.isObject()) bad(place, "an object is expected");
    return v;
  }
  const Json::Value& array(const Json::Value& v, const std::string& place) const {
    if (!v.isArray()) bad(place, "an array is expected");
    return v;
  }
  // A bitmap side in whole pixels, at least one; one a file could not hold is refused.
  LONG pixels(double side, const std::string& place) const {
    // Rounding, then at least one pixel: a side of 0.3 gives 1, 1000.6 gives 1001. The negated
    // comparison also refuses an infinite side, which a large box times a large dpi can produce.
    const double whole = std::max(1.0, std::round(side));
    if (!(whole <= model::BitmapData::kMaxSide))
      bad(place, "a bitmap is at most " + std::to_string(model::BitmapData::kMaxSide) + " pixels a side");
    return static_cast<LONG>(whole);
  }
  // The count must match exactly, and each element's place carries its index, so a bad sixth
  // matrix entry is reported at ".../matrix/5".
  std::vector<double> numbers(const Json::Value& v, const std::string& place, size_t n) const {
    array(v, place);
    if (v.size() != n) bad(place, "an array of " + std::to_string(n) + " numbers is expected");
    std::vector<double> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) out.push_back(number(v[i], place + "/" + std::to_string(i)));
    return out;
  }
  template <class Int>
  std::vector<Int> ints(const Json::Value& v, const std::string& place, size_t n, LONG lo, LONG hi) const {
    array(v, place);
    if (v.size() != n) bad(place, "an array of " + std::to_string(n) + " integers is expected");
    std::vector<Int> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      LONG x = integer(v[i], place + "/" + std::to_string(i));
      if (x < lo || x > hi) bad(place + "/" + std::to_string(i), "out of range");
      out.push_back(static_cast<Int>(x));
    }
    return out;
  }
  model::Box box(const Json::Value& v, const std::string& place) const {
    auto b = numbers(v, place, 4);
    // A zero-sized box (right equal to left) passes; only an inverted one is refused.
    if (b[2] < b[0] || b[3] < b[1]) bad(place, "a box is [left, bottom, right, top]");
    return {b[0], b[1], b[2], b[3]};
  }
  // Id 0 is refused because 0 later means "take one from the counter". ids_ spans pages, layers
  // and every counted shape, so a duplicate is caught wherever its twin is.
  LONG explicitId(const Json::Value& v, const std::string& place) {
    LONG id = integer(v, place);
    if (id <= 0 || id > kMaxObjectId) bad(place, "an id is an integer from 1 to " + std::to_string(kMaxObjectId));
    if (!ids_.insert(id).second) bad(place, "the id " + std::to_string(id) + " is used twice");
    return id;
  }

  Colour colour(const Json::Value& v, const std::string& place) const;
  model::FillData fill(const Json::Value& v, const std::string& place) const;
  model::OutlineData outline(const Json::Value& v, const std::string& place) const;
  // With countIds false (symbol definitions, sources, inline provenance) an id only has to be an
  // integer: it is not range-checked or checked for duplicates, yet it still raises maxId_.
  model::ShapeData shape(const Json::Value& v, const std::string& place, bool countIds = true);
  model::ShapeList shapes(const Json::Value& v, const std::string& place, bool countIds = true);
  model::LayerData layer(const Json::Value& v, const std::string& place);
  model::PageData page(const Json::Value& v, const std::string& place, bool master);
  void assignIds(model::ShapeData& s);
  void checkSymbols(const model::ShapeList& list, const std::string& place);
  void checkSymbolLevels(const SymbolUses& uses);
  // place is a shared buffer: each call appends its own steps and cuts them off again, so a deep
  // walk builds no new strings per level.
  void checkLevels(const model::ShapeList& list, std::string& place, int level, ShapeHeights& heights) const;
  [[noreturn]] void tooDeep(const std::string& place) const {
    bad(place, "shapes nest more than " + std::to_string(kMaxNestingDepth) + " deep (groups, contents, sources)");
  }

  std::wstring source_;
  GUID iid_;
  DocState& doc_;
  std::set<LONG> ids_;
  // The largest id met anywhere, counted or not, so the counter can start past it.
  LONG maxId_ = 0;
  // Kept by the Level guard in shape(): 0 between top-level shapes, so a top-level shape is read
  // at 1.
  int depth_ = 0;  // of the shape being read
  // The shared sources read so far ("sources", each entry after those it
  // uses), with the levels each takes up; and the deepest level reached in
  // the entry being read.
  std::vector<std::shared_ptr<const model::ShapeList>> sources_;
  // Parallel to sources_: the deepest level reached while reading each entry from depth 0. An
  // entry holding one group of one shape has height 2.
  std::vector<int> sourceHeights_;
  // Reset per source entry, then raised by shape() and by provenance(), so an entry that uses an
  // earlier entry carries that entry's height too.
  int reach_ = 0;
  // The crops copies of bitmaps share ("crops").
  std::vector<std::shared_ptr<const std::vector<model::Point>>> crops_;
  void readSources(const Json::Value& v);
  std::shared_ptr<const std::vector<model::Point>> cropPath(const Json::Value& v, const std::string& place) const;
  void readCrops(const Json::Value& v);
  std::shared_ptr<const model::ShapeList> provenance(const Json::Value& v, const std::string& place);
};

void Reader::readSources(const Json::Value& v) {
  // Each entry is read at depth 0 and pushed before the next, so an entry can name only those
  // before it: an index to itself or a later one is past sources_.size() and refused in
  // provenance().
  const auto& entries = array(v, "/sources");
  for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
    reach_ = 0;
    auto list = std::make_shared<model::ShapeList>(shapes(entries[i], "/sources/" + std::to_string(i), false));
    sources_.push_back(std::move(list));
    sourceHeights_.push_back(reach_);
  }
}

// A trim's crop path, in pixels.
std::shared_ptr<const std::vector<model::Point>> Reader::cropPath(const Json::Value& v,
                                                                  const std::string& place) const {
  const auto& pts = array(v, place);
  // Fewer than three points is refused; each point must be exactly two numbers.
  if (pts.size() < 3) bad(place, "a crop path has at least three points");
  auto crop = std::make_shared<std::vector<model::Point>>();
  crop->reserve(pts.size());
  for (Json::ArrayIndex k = 0; k < pts.size(); ++k) {
    auto xy = numbers(pts[k], place + "/" + std::to_string(k), 2);
    crop->push_back({xy[0], xy[1]});
  }
  return crop;
}

void Reader::readCrops(const Json::Value& v) {
  // Crops are read before any shape, so a bitmap can name an entry by index.
  const auto& entries = array(v, "/crops");
  for (Json::ArrayIndex i = 0; i < entries.size(); ++i)
    crops_.push_back(cropPath(entries[i], "/crops/" + std::to_string(i)));
}

// A bitmap's sources: its own list, or an entry of the shared table read before.
std::shared_ptr<const model::ShapeList> Reader::provenance(const Json::Value& v, const std::string& place) {
  // An inline list is read at the current depth_, so its shapes count as nested under the bitmap
  // like any other child.
  if (!v.isNumeric()) return std::make_shared<model::ShapeList>(shapes(v, place, false));
  const LONG at = integer(v, place);
  if (at < 0 || static_cast<size_t>(at) >= sources_.size())
    bad(place, "no such entry in \"sources\" (an entry names only entries before it)");
  // depth_ is the bitmap's own level, and the entry's shapes sit below it: a bitmap at level 3
  // using an entry of height 2 reaches level 5.
  const int deepest = depth_ + sourceHeights_[static_cast<size_t>(at)];
  if (deepest > kMaxNestingDepth) tooDeep(place);
  reach_ = std::max(reach_, deepest);
  return sources_[static_cast<size_t>(at)];
}

Colour Reader::colour(const Json::Value& v, const std::string& place) const {
  // The first present of spot, cmyk, cmy, rgb, gray and bw decides the colour; the others are
  // ignored. A top-level name is kept unless spot replaces it.
  object(v, place);
  Colour c;
  if (v.isMember("name")) c.name = text(v["name"], place + "/name");
  if (v.isMember("spot")) {
    const auto& s = object(v["spot"], place + "/spot");
    c.model = 25;
    // A spot colour must give its own name: a missing member is a null value and fails as "a text
    // is expected".
    c.name = text(s["name"], place + "/spot/name");
    auto k = ints<int>(s["cmyk"], place + "/spot/cmyk", 4, 0, 100);
    std::copy(k.begin(), k.end(), c.cmyk.begin());
    c.tint = s.isMember("tint") ? integer(s["tint"], place + "/spot/tint") : 100;
    if (c.tint < 0 || c.tint > 100) bad(place + "/spot/tint", "out of range");
  } else if (v.isMember("cmyk")) {
    // The model defaults to 2 when absent; other values are taken as given, unlike the RGB form.
    c.model = v.isMember("model") ? integer(v["model"], place + "/model") : 2;
    auto k = ints<int>(v["cmyk"], place + "/cmyk", 4, 0, 100);
    std::copy(k.begin(), k.end(), c.cmyk.begin());
  } else if (v.isMember("cmy")) {
    c.model = 4;
    auto k = ints<int>(v["cmy"], place + "/cmy", 3, 0, 100);
    // CMY values fill the first three cmyk slots; the fourth keeps its default.
    std::copy(k.begin(), k.end(), c.cmyk.begin());
  } else if (v.isMember("rgb")) {
    c.model = v.isMember("model") ? integer(v["model"], place + "/model") : 5;
    if (c.model != 5 && c.model != 12) bad(place + "/model", "an RGB colour has model 5 or 12");
    auto k = ints<int>(v["rgb"], place + "/rgb", 3, 0, 255);
    std::copy(k.begin(), k.end(), c.rgb.begin());
  } else if (v.isMember("gray")) {
    c.model = 9;
    c.gray = integer(v["gray"], place + "/gray");
    if (c.gray < 0 || c.gray > 255) bad(place + "/gray", "out of range");
  } else if (v.isMember("bw")) {
    c.model = 8;
    c.gray = integer(v["bw"], place + "/bw");
    if (c.gray < 0 || c.gray > 255) bad(place + "/bw", "out of range");
  } else {
    bad(place, "a colour needs cmyk, cmy, rgb, gray, bw or spot");
  }
  return c;
}

model::FillData Reader::fill(const Json::Value& v, const std::string& place) const {
  // Uniform and fountain fills must bring their colours, so the bare "type" form refuses types 1
  // and 2.
  object(v, place);
  model::FillData f;
  if (v.isMember("uniform")) {
    f.type = 1;
    f.uniform = colour(v["uniform"], place + "/uniform");
  } else if (v.isMember("fountain")) {
    const auto& g = object(v["fountain"], place + "/fountain");
    f.type = 2;
    // Start and end are both read, so a fountain holds at least two colours, with any mids kept in
    // file order between them.
    f.fountain.push_back(colour(g["start"], place + "/fountain/start"));
    if (g.isMember("mids")) {
      const auto& mids = array(g["mids"], place + "/fountain/mids");
      for (Json::ArrayIndex i = 0; i < mids.size(); ++i)
        f.fountain.push_back(colour(mids[i], place + "/fountain/mids/" + std::to_string(i)));
    }
    f.fountain.push_back(colour(g["end"], place + "/fountain/end"));
  } else if (v.isMember("type")) {
    f.type = integer(v["type"], place + "/type");
    if (f.type == 1 || f.type == 2) bad(place + "/type", "uniform and fountain fills give their colours");
  } else {
    bad(place, "a fill is {\"type\": 0}, {\"uniform\": ...} or {\"fountain\": ...}");
  }
  // A fill that is not uniform gets the same black CMYK uniform colour that shape() gives by
  // default.
  if (f.type != 1) f.uniform = cmykColour(0, 0, 0, 100);
  return f;
}

model::OutlineData Reader::outline(const Json::Value& v, const std::string& place) const {
  object(v, place);
  model::OutlineData o;
  o.color = cmykColour(0, 0, 0, 100);
  // The colour is read before the type check, so an outline with "type": 0 still keeps a given
  // colour.
  if (v.isMember("color")) o.color = colour(v["color"], place + "/color");
  // Only a type of 0 short-cuts; any other type value falls through and a width is required.
  if (v.isMember("type") && integer(v["type"], place + "/type") == 0) return o;
  if (!v.isMember("width")) bad(place, "an outline needs a width (or \"type\": 0)");
  o.width = number(v["width"], place + "/width");
  if (o.width < 0) bad(place + "/width", "a width is not negative");
  // The type follows the width: 0 gives type 0, and 0.2 gives type 1.
  o.type = o.width > 0 ? 1 : 0;
  if (v.isMember("dashCount")) o.dashCount = integer(v["dashCount"], place + "/dashCount");
  if (v.isMember("startArrow")) o.startArrow = integer(v["startArrow"], place + "/startArrow");
  if (v.isMember("endArrow")) o.endArrow = integer(v["endArrow"], place + "/endArrow");
  return o;
}

model::ShapeList Reader::shapes(const Json::Value& v, const std::string& place, bool countIds) {
  array(v, place);
  std::vector<model::ShapeData> out;
  out.reserve(v.size());
  // Shapes are read in file order, each place ending in its index.
  for (Json::ArrayIndex i = 0; i < v.size(); ++i) out.push_back(shape(v[i], place + "/" + std::to_string(i), countIds));
  return model::ShapeList(std::move(out));
}

model::ShapeData Reader::shape(const Json::Value& v, const std::string& place, bool countIds) {
  struct Level {
    int& depth;
    // The guard raises depth_ on entry and lowers it on every exit, a throw included, so the
    // caller's depth_ is unchanged afterwards.
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(depth_);
  if (depth_ > kMaxNestingDepth) tooDeep(place);
  reach_ = std::max(reach_, depth_);
  object(v, place);
  model::ShapeData s;
  if (!v.isMember("type")) bad(place, "a shape needs a type");
  s.type = integer(v["type"], place + "/type");
  // Every type listed here has a case in the switch below.
  static const std::set<LONG> known{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 18, 20, 23};
  if (!known.count(s.type)) bad(place + "/type", "unknown shape type " + std::to_string(s.type));
  if (v.isMember("id")) {
    if (countIds) {
      s.id = explicitId(v["id"], place + "/id");
    } else {
      s.id = integer(v["id"], place + "/id");
    }
    maxId_ = std::max(maxId_, s.id);
  }
  if (v.isMember("label")) {
    if (!v["label"].isString()) bad(place + "/label", "a text is expected");
    // Kept as raw UTF-8; the selection can name a shape by this label.
    s.extras.edit().label = v["label"].asString();
  }
  if (v.isMember("name")) s.name = text(v["name"], place + "/name");
  if (v.isMember("locked")) s.locked = boolean(v["locked"], place + "/locked");
  // Black outline and fill colours are set first; a "fill" or "outline" member then replaces the
  // whole value.
  s.outline.edit().color = cmykColour(0, 0, 0, 100);
  s.fill.edit().uniform = cmykColour(0, 0, 0, 100);
  if (v.isMember("fill")) s.fill = fill(v["fill"], place + "/fill");
  if (v.isMember("outline")) s.outline = outline(v["outline"], place + "/outline");
  if (v.isMember("overprintFill")) s.overprintFill = boolean(v["overprintFill"], place + "/overprintFill");
  if (v.isMember("transparency")) s.transparency = integer(v["transparency"], place + "/transparency");
  if (v.isMember("effects")) {
    const auto& e = array(v["effects"], place + "/effects");
    auto& effects = s.extras.edit().effects;
    for (Json::ArrayIndex i = 0; i < e.size(); ++i)
      effects.push_back(integer(e[i], place + "/effects/" + std::to_string(i)));
  }
  // Whether a matrix is given decides how a bitmap's box and pixel size are read.
  bool hasMatrix = v.isMember("matrix");
  if (hasMatrix) {
    auto m = numbers(v["matrix"], place + "/matrix", 6);
    s.m = {m[0], m[1], m[2], m[3], m[4], m[5]};
  }
  auto requireKey = [&](const char* key) -> const Json::Value& {
    if (!v.isMember(key))
      bad(place, std::string("a shape of type ") + std::to_string(s.type) + " needs \"" + key + "\"");
    return v[key];
  };
  switch (s.type) {
    case 1:
    case 2:
    case 11:
    case 12:
    case 20:
      s.box = box(requireKey("box"), place + "/box");
      if (s.type == 1 && v.isMember("radii")) {
        auto r = numbers(v["radii"], place + "/radii", 4);
        std::copy(r.begin(), r.end(), s.extras.edit().radii.begin());
      }
      break;
    case 10:
    case 13:
    case 14:
    case 16:
    case 18: s.box = box(requireKey("box"), place + "/box"); break;
    case 3:
    case 4: {
      // An empty paths array is accepted, and so is a path with an empty "pts" array.
      const auto& paths = array(requireKey("paths"), place + "/paths");
      for (Json::ArrayIndex i = 0; i < paths.size(); ++i) {
        std::string pp = place + "/paths/" + std::to_string(i);
        const auto& p = object(paths[i], pp);
        Path path;
        if (p.isMember("closed")) path.closed = boolean(p["closed"], pp + "/closed");
        if (!p.isMember("pts")) bad(pp, "a path needs \"pts\"");
        const auto& pts = array(p["pts"], pp + "/pts");
        for (Json::ArrayIndex k = 0; k < pts.size(); ++k) {
          auto xy = numbers(pts[k], pp + "/pts/" + std::to_string(k), 2);
          path.pts.push_back({xy[0], xy[1]});
        }
        s.paths.edit().push_back(std::move(path));
      }
      break;
    }
    case 5: {
      // Without a matrix the box is in document millimetres; with a matrix it is taken in pixels.
      model::Box b = box(requireKey("box"), place + "/box");
      const auto& bm = object(requireKey("bitmap"), place + "/bitmap");
      s.bitmap.edit().mode = bm.isMember("mode") ? integer(bm["mode"], place + "/bitmap/mode") : 4;
      if (s.bitmap->mode < 0 || s.bitmap->mode > 5) bad(place + "/bitmap/mode", "a bitmap mode is 0 to 5");
      if (bm.isMember("px")) {
        auto px = ints<LONG>(bm["px"], place + "/bitmap/px", 2, 1, model::BitmapData::kMaxSide);
        s.bitmap.edit().pixelWidth = px[0];
        s.bitmap.edit().pixelHeight = px[1];
      } else if (bm.isMember("dpi") && !hasMatrix) {
        double dpi = number(bm["dpi"], place + "/bitmap/dpi");
        if (dpi <= 0) bad(place + "/bitmap/dpi", "a resolution is positive");
        s.bitmap.edit().pixelWidth = pixels(b.width() * dpi / 25.4, place + "/bitmap/dpi");
        s.bitmap.edit().pixelHeight = pixels(b.height() * dpi / 25.4, place + "/bitmap/dpi");
      } else if (hasMatrix) {
        // With a matrix the box is already in pixels: a width of 640.2 becomes 640.
        s.bitmap.edit().pixelWidth = pixels(b.width(), place + "/box");
        s.bitmap.edit().pixelHeight = pixels(b.height(), place + "/box");
      } else {
        bad(place + "/bitmap", "a bitmap needs \"dpi\" or \"px\"");
      }
      if (!hasMatrix) {
        if (b.width() <= 0 || b.height() <= 0) bad(place + "/box", "a bitmap's box has a size");
        // This maps the pixel rectangle onto the millimetre box: 50.8 mm over 600 px scales by
        // about 0.0847 per pixel, then moves to left and bottom.
        s.m = {b.width() / s.bitmap->pixelWidth, 0, 0, b.height() / s.bitmap->pixelHeight, b.left, b.bottom};
      }
      // Whichever way it was read, the stored box is the pixel rectangle, with the matrix placing
      // it.
      s.box = {0, 0, double(s.bitmap->pixelWidth), double(s.bitmap->pixelHeight)};
      if (bm.isMember("crop")) {
        // Its own path, or an entry of the shared table.
        const std::string cp = place + "/bitmap/crop";
        // An index must name an entry of "crops"; several bitmaps may then share one path object.
        if (bm["crop"].isNumeric()) {
          const LONG at = integer(bm["crop"], cp);
          if (at < 0 || static_cast<size_t>(at) >= crops_.size()) bad(cp, "no such entry in \"crops\"");
          s.bitmap.edit().crop = crops_[static_cast<size_t>(at)];
        } else {
          s.bitmap.edit().crop = cropPath(bm["crop"], cp);
        }
      }
      if (bm.isMember("provenance")) {
        s.bitmap.edit().provenance = provenance(bm["provenance"], place + "/bitmap/provenance");
        // The geometry at conversion defaults to the current matrix unless "base" gives one.
        s.bitmap.edit().atConversion = s.m;
        if (bm.isMember("base")) {
          auto m = numbers(bm["base"], place + "/bitmap/base", 6);
          s.bitmap.edit().atConversion = {m[0], m[1], m[2], m[3], m[4], m[5]};
        }
      }
      break;
    }
    case 6: {
      s.box = box(requireKey("frame"), place + "/frame");
      const auto& t = object(requireKey("text"), place + "/text");
      if (t.isMember("string")) s.text.edit().string = text(t["string"], place + "/text/string");
      if (t.isMember("font")) s.text.edit().font = text(t["font"], place + "/text/font");
      if (t.isMember("size")) s.text.edit().size = number(t["size"], place + "/text/size");
      // The size is checked even when "size" is absent, so the value the text data starts with
      // must also be positive.
      if (s.text->size <= 0) bad(place + "/text/size", "a text size is positive");
      break;
    }
    case 7:
      // Members inherit countIds, so ids inside a symbol definition stay uncounted all the way
      // down.
      s.members = shapes(requireKey("members"), place + "/members", countIds);
      if (s.members.empty()) bad(place + "/members", "a group has at least one member");
      break;
    case 9: {
      // Three numbers: the first two form the guide's point and the third its angle.
      auto g = numbers(requireKey("guide"), place + "/guide", 3);
      s.extras.edit().guide = {g[0], g[1]};
      s.extras.edit().guideAngle = g[2];
      break;
    }
    // Only the name is read here; checkSymbols confirms the symbol exists once every symbol has
    // been read.
    case 23: s.extras.edit().symbol = text(requireKey("symbol"), place + "/symbol"); break;
  }
  // Sub-shapes are accepted on any shape type.
  if (v.isMember("subShapes")) s.subShapes = shapes(v["subShapes"], place + "/subShapes", countIds);
  if (v.isMember("container")) {
    std::string cp = place + "/container";
    const auto& c = object(v["container"], cp);
    if (s.type == 7 || s.type == 9) bad(cp, "a group or guideline cannot hold contents");
    model::ContainerData data;
    if (c.isMember("lock")) data.lock = boolean(c["lock"], cp + "/lock");
    if (c.isMember("shapes")) data.shapes = shapes(c["shapes"], cp + "/shapes", countIds);
    // A container with no shapes is dropped entirely, its lock included.
    if (!data.shapes.empty()) s.container = std::move(data);
  }
  // Rotation is applied last, after every other member has been read, about the centre of the
  // shape's box. The content is still being read, so boxOf is given an empty one. Translate,
  // rotate and translate back keep that centre fixed.
  if (v.isMember("rotate")) {
    double angle = number(v["rotate"], place + "/rotate");
    model::Content none;
    model::Box b = model::boxOf(s, none);
    transformShape(s, Matrix::translate(b.centerX(), b.centerY()) * Matrix::rotate(angle) *
                          Matrix::translate(-b.centerX(), -b.centerY()));
  }
  return s;
}

model::LayerData Reader::layer(const Json::Value& v, const std::string& place) {
  object(v, place);
  model::LayerData l;
  if (v.isMember("id")) {
    l.id = explicitId(v["id"], place + "/id");
    maxId_ = std::max(maxId_, l.id);
  }
  if (v.isMember("name")) l.name = text(v["name"], place + "/name");
  if (v.isMember("kind")) {
    // A kind that is not a string becomes empty and is refused with the same message.
    std::string kind = v["kind"].isString() ? v["kind"].asString() : "";
    if (kind == "normal")
      l.kind = model::LayerKind::Normal;
    else if (kind == "guides")
      l.kind = model::LayerKind::Guides;
    else if (kind == "desktop")
      l.kind = model::LayerKind::Desktop;
    else if (kind == "grid")
      l.kind = model::LayerKind::Grid;
    else
      bad(place + "/kind", "a layer kind is normal, guides, desktop or grid");
  }
  if (v.isMember("switches")) {
    const auto& sw = array(v["switches"], place + "/switches");
    // Exactly three switches; each one reads like any other boolean.
    if (sw.size() != 3) bad(place + "/switches", "three switches are expected");
    for (Json::ArrayIndex i = 0; i < 3; ++i) l.switches[i] = boolean(sw[i], place + "/switches/" + std::to_string(i));
  }
  // Layer shapes are read with counted ids.
  if (v.isMember("shapes")) l.shapes = shapes(v["shapes"], place + "/shapes");
  return l;
}

model::PageData Reader::page(const Json::Value& v, const std::string& place, bool master) {
  object(v, place);
  model::PageData p;
  if (v.isMember("id")) {
    p.id = explicitId(v["id"], place + "/id");
    maxId_ = std::max(maxId_, p.id);
  }
  if (v.isMember("name")) p.name = text(v["name"], place + "/name");
  if (v.isMember("size")) {
    auto size = numbers(v["size"], place + "/size", 2);
    if (size[0] <= 0 || size[1] <= 0) bad(place + "/size", "a page size is positive");
    // Each side may be up to and including 45720 mm: a side of 45720 passes, 45721 is refused.
    if (!pageSizeAllowed(size[0], size[1]))
      bad(place + "/size", "a page side is at most " + std::to_string(static_cast<int>(kMaxPageSideMm)) + " mm");
    p.width = size[0];
    p.height = size[1];
  }
  if (v.isMember("layers")) {
    const auto& layers = array(v["layers"], place + "/layers");
    for (Json::ArrayIndex i = 0; i < layers.size(); ++i)
      p.layers.push_back(layer(layers[i], place + "/layers/" + std::to_string(i)));
  } else {
    // When "layers" is absent, the master gets guides, desktop and grid layers, and a page gets
    // guides plus one normal layer. An explicit empty array gets no defaults and is refused just
    // below.
    p.layers.push_back(
        model::LayerData{0, kGuidesLayerName, model::LayerKind::Guides, {true, true, true}, {}, nullptr, {}});
    if (master) {
      p.layers.push_back(
          model::LayerData{0, kDesktopLayerName, model::LayerKind::Desktop, {true, true, true}, {}, nullptr, {}});
      p.layers.push_back(
          model::LayerData{0, kGridLayerName, model::LayerKind::Grid, {true, true, true}, {}, nullptr, {}});
    } else {
      p.layers.push_back(
          model::LayerData{0, kFirstLayerName, model::LayerKind::Normal, {true, true, true}, {}, nullptr, {}});
    }
  }
  if (p.layers.empty()) bad(place + "/layers", "a page has at least one layer");
  // activeLayer is a 1-based index; default: the first normal layer.
  long active = -1;
  if (v.isMember("activeLayer")) {
    active = integer(v["activeLayer"], place + "/activeLayer") - 1;
    if (active < 0 || active >= static_cast<long>(p.layers.size())) bad(place + "/activeLayer", "no such layer");
  } else {
    // The master's default layers include no normal one, so there the first layer, guides, becomes
    // active.
    for (size_t i = 0; i < p.layers.size() && active < 0; ++i)
      if (p.layers[i].kind == model::LayerKind::Normal) active = static_cast<long>(i);
    if (active < 0) active = 0;
  }
  // Layer ids do not exist yet, so the index is kept as a negative number: index 1 is stored as -2
  // and decoded by read() as -(-2) - 1 = 1. Ids are positive, so this value cannot pass for one.
  p.activeLayer = -(active + 1);  // resolved to an id once ids are assigned
  return p;
}

void Reader::assignIds(model::ShapeData& s) {
  // Only shapes left at 0 take an id from the counter, recursing through members, sub-shapes and
  // container contents; bitmap provenance is not visited.
  if (s.id == 0) s.id = doc_.takeId();
  for (auto& m : s.members) assignIds(m);
  for (auto& m : s.subShapes) assignIds(m);
  if (s.container)
    for (auto& m : s.container->shapes) assignIds(m);
}

void Reader::checkSymbols(const model::ShapeList& list, const std::string& place) {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& s = list[i];
    std::string sp = place + "/" + std::to_string(i);
    // The walk goes through members and container contents.
    if (s.type == 23 && !doc_.content.symbols.count(s.extras->symbol)) bad(sp + "/symbol", "no symbol of that name");
    checkSymbols(s.members, sp + "/members");
    if (s.container) checkSymbols(s.container->shapes, sp + "/container/shapes");
  }
}

// Symbols are read after what they place and the sources, so the levels
// their instances take up are counted once all is read: in each entry of
// the sources, each definition (in use order, so the first symbol past the
// limit is told) and each layer, from level 1.
void Reader::checkSymbolLevels(const SymbolUses& uses) {
  model::Content& c = doc_.content;
  // The heights are stored in the content, and the ShapeHeights below reads them when a placed
  // symbol is checked.
  c.symbolHeights = symbolHeights(c, uses);
  ShapeHeights heights(c.symbolHeights);
  std::string place;
  // Every check reuses one place buffer, which the lambda resets to its list's start.
  auto check = [&](const model::ShapeList& list, std::string at) {
    place = std::move(at);
    checkLevels(list, place, 1, heights);
  };
  for (size_t i = 0; i < sources_.size(); ++i) check(*sources_[i], "/sources/" + std::to_string(i));
  for (const auto& name : uses.order()) check(c.symbols.at(name), "/symbols/" + toUtf8(name));
  forEachLayerList(c, check);
}

// The shapes of a list at `level`: a symbol instance or a bitmap's sources
// past the limit are refused where they are placed.
void Reader::checkLevels(const model::ShapeList& list, std::string& place, int level, ShapeHeights& heights) const {
  // place is cut back to the list's prefix before each shape and once more at the end, so the
  // caller gets back exactly the place it passed in.
  const size_t listPlace = place.size();
  size_t i = 0;
  for (const auto& s : list) {
    place.resize(listPlace);
    place += "/" + std::to_string(i++);
    if (s.type == 23) {
      const int below = heights.ofSymbol(s.extras->symbol);
      // A symbol at level 1 whose definition holds 500 levels reaches 501 and is refused where it
      // is placed.
      if (level + below > kMaxNestingDepth)
        bad(place, L"shapes nest more than " + std::to_wstring(kMaxNestingDepth) + L" deep (the symbol \"" +
                       s.extras->symbol + L"\" placed here holds " + std::to_wstring(below) + L" levels)");
    }
    // provenance is null for shapes without sources, so only bitmaps with sources are measured.
    if (const model::ShapeList* from = s.bitmap->provenance.get();
        from && level + heights.ofSources(*from) > kMaxNestingDepth)
      tooDeep(place + "/bitmap/provenance");
    const size_t shapePlace = place.size();
    auto inner = [&](const model::ShapeList& shapes, const char* key) {
      place.resize(shapePlace);
      place += key;
      checkLevels(shapes, place, level + 1, heights);
    };
    // Children sit one level deeper, and each kind appends its own key to the shape's place.
    inner(s.members, "/members");
    inner(s.subShapes, "/subShapes");
    if (s.container) inner(s.container->shapes, "/container/shapes");
  }
  place.resize(listPlace);
}

void Reader::read(const Json::Value& root) {
  object(root, "");
  if (!root.isMember("format") || !root["format"].isString() || root["format"].asString() != kFormat)
    bad("/format", "not a stand-in document");
  if (!root.isMember("version")) bad("/version", "the format version is missing");
  // Only version 1 is read; any other integer names itself in the error.
  if (LONG version = integer(root["version"], "/version"); version != 1)
    bad("/version", "unknown format version " + std::to_string(version) + " (this host reads version 1)");
  if (root.isMember("name")) doc_.fixtureName = text(root["name"], "/name");
  if (root.isMember("docVersion")) doc_.version = integer(root["docVersion"], "/docVersion");
  if (root.isMember("unit")) {
    doc_.unit = integer(root["unit"], "/unit");
    // A unit code is accepted when it converts to a positive length in millimetres.
    if (mmPerUnitCode(doc_.unit) <= 0) bad("/unit", "a unit is 1, 3, 4 or 14");
  }
  if (root.isMember("referencePoint")) {
    doc_.referencePoint = integer(root["referencePoint"], "/referencePoint");
    if (doc_.referencePoint < 1 || doc_.referencePoint > 9) bad("/referencePoint", "a reference point is 1 to 9");
  }
  if (root.isMember("editAcrossLayers")) doc_.editAcrossLayers = boolean(root["editAcrossLayers"], "/editAcrossLayers");
  LONG fileNextId = root.isMember("nextId") ? integer(root["nextId"], "/nextId") : 1;
  // The bound allows one past kMaxObjectId, so a file whose ids are used up still opens with the
  // counter stopped.
  if (fileNextId < 1 || fileNextId > kMaxObjectId + 1)
    bad("/nextId", "the next id is an integer from 1 to " + std::to_string(kMaxObjectId + 1));

  model::Content& c = doc_.content;
  // Crops and sources come before symbols and pages because shapes there name entries of both by
  // index.
  if (root.isMember("crops")) readCrops(root["crops"]);
  if (root.isMember("sources")) readSources(root["sources"]);
  if (root.isMember("symbols")) {
    const auto& symbols = object(root["symbols"], "/symbols");
    for (const auto& name : symbols.getMemberNames())
      c.symbols[fromUtf8(name)] = shapes(symbols[name], "/symbols/" + name, false);
  }
  c.master = root.isMember("master") ? page(root["master"], "/master", true)
                                     : page(Json::Value(Json::objectValue), "/master", true);
  if (root.isMember("pages")) {
    const auto& pages = array(root["pages"], "/pages");
    // An explicit empty array is refused; an absent one gives a single blank page at the master's
    // size.
    if (pages.empty()) bad("/pages", "a document has at least one page");
    std::vector<model::PageData> read;
    read.reserve(pages.size());
    for (Json::ArrayIndex i = 0; i < pages.size(); ++i)
      read.push_back(page(pages[i], "/pages/" + std::to_string(i), false));
    c.pages = model::NodeList<model::PageData>(std::move(read));
  } else {
    Json::Value blank(Json::objectValue);
    Json::Value size(Json::arrayValue);
    size.append(c.master.width);
    size.append(c.master.height);
    blank["size"] = size;
    c.pages.push_back(page(blank, "/pages/0", false));
  }
  // The active page is numbered from 1, like activeLayer.
  LONG activeNo = root.isMember("activePage") ? integer(root["activePage"], "/activePage") : 1;
  if (activeNo < 1 || activeNo > static_cast<LONG>(c.pages.size())) bad("/activePage", "no such page");
  forEachLayerList(c, [this](const model::ShapeList& list, const std::string& place) { checkSymbols(list, place); });

  // Ids: explicit ones stay; the rest come from the counter, which never goes back.
  for (const auto& [name, def] : c.symbols)
    for (const auto& s : def) maxId_ = std::max(maxId_, s.id);
  // The counter starts past every id in the file as well as at the file's nextId: nextId 5 with an
  // id 12 present gives 13.
  doc_.nextId = std::max(fileNextId, maxId_ + 1);
  // Ids are handed out in file order: the page, then each layer followed by its shapes.
  // activeLayer is decoded only once the layer ids exist.
  auto assignPage = [&](model::PageData& p) {
    if (p.id == 0) p.id = doc_.takeId();
    for (auto& l : p.layers) {
      if (l.id == 0) l.id = doc_.takeId();
      for (auto& s : l.shapes) assignIds(s);
    }
    p.activeLayer = p.layers[static_cast<size_t>(-p.activeLayer - 1)].id;
  };
  // The master takes ids first, then the pages, then the shapes of symbol definitions.
  assignPage(c.master);
  for (auto& p : c.pages) assignPage(p);
  for (auto& [name, def] : c.symbols)
    for (auto& s : def) assignIds(s);
  c.activePage = c.pages[static_cast<size_t>(activeNo - 1)].id;
  const SymbolUses uses(c);
  // Symbol problems are checked only once every id is assigned; levels are counted only when
  // symbols exist, since provenance() has already checked source depths while reading.
  if (auto problem = symbolProblem(c, uses); !problem.empty()) bad("/symbols", problem);
  if (!c.symbols.empty()) checkSymbolLevels(uses);
  indexContent(c);

  // The selection is resolved last, against the final ids and the indexed content.
  if (root.isMember("selection")) {
    const auto& sel = array(root["selection"], "/selection");
    for (Json::ArrayIndex i = 0; i < sel.size(); ++i) {
      std::string sp = "/selection/" + std::to_string(i);
      LONG found = 0;
      if (sel[i].isString()) {
        std::string label = sel[i].asString();
        walkAll(c, [&](const model::ShapeData& s) {
          // Returning false stops the walk, so the first shape carrying the label wins.
          if (s.extras->label == label) found = s.id;
          return found == 0;
        });
      } else {
        LONG id = integer(sel[i], sp);
        if (exists(c, id)) found = id;
      }
      if (!found) bad(sp, "no such shape");
      // Entries are appended as found; naming a shape twice selects it twice.
      doc_.editSelection().push_back(found);
    }
  }
}

}  // namespace

// An empty pointer gives no steps and reads as "the document". A numeric part is fixed to the step
// before it, so "/pages/0" becomes "pages[0]".
std::string placeName(const std::string& pointer) {
  // Steps: a member with the indexes after it ("shapes[3]", "box[1]").
  std::vector<std::string> steps;
  size_t at = 0;
  while (at < pointer.size()) {
    size_t next = pointer.find('/', at + 1);
    std::string part = pointer.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    bool index = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    if (index && !steps.empty())
      steps.back() += "[" + part + "]";
    else
      steps.push_back(index ? "[" + part + "]" : part);
    at = next == std::string::npos ? pointer.size() : next;
  }
  // A place hundreds of levels deep repeats one or two steps: each run is
  // written once with its count, so the description stays readable.
  constexpr size_t kLeastRun = 4;
  std::string out;
  for (size_t i = 0; i < steps.size();) {
    size_t unit = 0, runs = 1;
    // Runs of one step are tried before runs of two; a two-step run wins only with more repeats,
    // and a run needs at least four.
    for (size_t u : {size_t(1), size_t(2)}) {
      size_t k = 1;
      while (i + (k + 1) * u <= steps.size() &&
             std::equal(steps.begin() + i, steps.begin() + i + u, steps.begin() + i + k * u))
        ++k;
      if (k >= kLeastRun && k > runs) unit = u, runs = k;
    }
    if (unit == 0) {
      out += (out.empty() ? "" : ".") + steps[i++];
      continue;
    }
    out += "(";
    for (size_t j = 0; j < unit; ++j) out += "." + steps[i + j];
    out += " x" + std::to_string(runs) + ")";
    i += unit * runs;
  }
  return out.empty() ? "the document" : out;
}

namespace {

// jsoncpp's "* Line 3, Column 7\n  Missing ',' ...\n" as "line 3, column 7: missing ',' ...".
std::string jsonProblem(const std::string& errors) {
  std::string first = errors.substr(0, errors.find("\n*", 1));
  std::string out;
  for (char ch : first) {
    if (ch == '\n') ch = ' ';
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  if (out.rfind("* ", 0) == 0) out.erase(0, 2);
  if (out.rfind("Line ", 0) == 0) out[0] = 'l';
  if (auto column = out.find(", Column "); column != std::string::npos) out[column + 2] = 'c';
  // When "column " is absent, the search starts at npos and finds nothing, so the text is left as
  // it is.
  if (auto text = out.find_first_of("0123456789", out.find("column "));
      out.rfind("line ", 0) == 0 && text != std::string::npos) {
    auto end = out.find(' ', text);
    if (end != std::string::npos) out.replace(end, 1, ": ");
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

bool looksLikeDocument(const std::string& text) {
  // JSON whitespace is skipped and the first other character must be '{'. Empty or blank text is
  // refused, and so is text starting with a byte-order mark.
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    return ch == '{';
  }
  return false;
}

namespace {

void readParsed(const std::string& text, const std::wstring& source, DocState& into, const GUID& iid) {
  Reader reader(source, iid, into);
  // Text not starting as an object is refused before any parse, with the same message read() gives
  // for a wrong format.
  if (!looksLikeDocument(text)) reader.bad("", "not a stand-in document");
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = false;
  // Strict settings: no comments, duplicate keys refused, nothing allowed after the root value.
  builder["strictRoot"] = true;
  builder["rejectDupKeys"] = true;
  builder["failIfExtra"] = true;
  // A shape level takes up to three JSON levels (a container's object and list).
  builder["stackLimit"] = 3 * kMaxNestingDepth + 32;
  Json::Value root;
  std::string errors;
  std::istringstream in(text);
  bool parsed = false;
  try {
    parsed = Json::parseFromStream(builder, in, &root, &errors);
  } catch (const Json::Exception& e) {  // jsoncpp throws past its nesting limit
    errors = std::string("* ") + e.what();
  }
  // Parse errors are reported in the reader's own "source: what" form.
  if (!parsed) throw kx::HostError(E_FAIL, iid, source + L": not valid JSON: " + fromUtf8(jsonProblem(errors)));
  reader.read(root);
}

// The parse tree of a large document is freed in hundreds of thousands of
// small blocks; the allocator gathers them up in one go on the next large
// request. Do it here, so opening pays for it rather than the first call after.
void gatherFreedMemory() {
#ifdef __GLIBC__
  // By now root, local to readParsed, has been destroyed, so its freed blocks are what gets
  // returned to the system.
  malloc_trim(0);
#endif
}

}  // namespace

// Every failure to open is a HostError that names the file.
void readDocument(const std::string& text, const std::wstring& source, DocState& into, const GUID& iid) {
  try {
    readParsed(text, source, into, iid);
    gatherFreedMemory();
  } catch (const kx::HostError& e) {
    // Errors already starting with the source name are passed on unchanged; others are prefixed
    // with it, falling back to the error's own message when the description is empty.
    if (e.Description().compare(0, source.size(), source) == 0) throw;
    throw kx::HostError(e.Error(), iid,
                        source + L": " + (e.Description().empty() ? e.ErrorMessage() : e.Description()));
  } catch (const std::bad_alloc&) {
    // Running out of memory, for example on a huge parse tree, becomes E_OUTOFMEMORY rather than
    // E_FAIL.
    throw kx::HostError(E_OUTOFMEMORY, iid, source + L": the document is too large to open");
  } catch (const std::exception& e) {
    throw kx::HostError(E_FAIL, iid, source + L": " + fromUtf8(e.what()));
  }
}

bool readWholeFile(const std::string& path, std::string& out) {
  // Binary mode keeps the bytes unchanged, with no line-ending translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file still succeeds with empty text; on failure, out is left untouched.
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace kxhost::detail
