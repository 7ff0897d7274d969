// Every call that puts shapes deeper keeps the file's nesting limit: past it
// the call is refused and changes nothing, so what the host holds always
// saves to a file that opens again.
#include "HostTestSupport.h"

using namespace hosttest;

namespace {

constexpr int kNestingLimit = 500;  // shape levels a document file may hold

// Groups `levels` deep with a rectangle innermost; the outermost group labelled.
std::string NestedGroups(int levels, const std::string& label) {
  std::string open = R"({"label": ")" + label + R"(", "type": 7, "members": [)", close = "]}";
  for (int i = 2; i < levels; ++i) {
    open += R"({"type": 7, "members": [)";
    close += "]}";
  }
  return open + R"({"type": 1, "box": [0, 0, 1, 1]})" + close;
}

// A group "deep" `height` levels tall on the layer; a container "frame" with
// "inner" as content; a group "holder" with "held" and an instance "sym" of
// a symbol `height` levels tall; a rectangle "r". Every case nests "deep" (or
// the symbol) one level down.
std::string Fixture(int height) {
  return R"({"format": "kx-standin-document", "version": 1, "selection": ["deep"],
    "symbols": {"D": [)" +
         NestedGroups(height, "def") + R"(]},
    "pages": [{"size": [300, 300], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)" +
         NestedGroups(height, "deep") + R"(,
      {"label": "frame", "type": 1, "box": [0, 0, 50, 50],
       "container": {"shapes": [{"label": "inner", "type": 2, "box": [5, 5, 10, 10]}]}},
      {"label": "holder", "type": 7, "members": [{"label": "held", "type": 1, "box": [0, 0, 5, 5]},
                                                {"label": "sym", "type": 23, "symbol": "D"}]},
      {"label": "r", "type": 1, "box": [60, 60, 70, 70]}]}]}]})";
}

kxhost::ShapeRange RangeOf(const kxhost::Application& app, const kxhost::Document& doc,
                           std::initializer_list<const char*> labels) {
  kxhost::ShapeRange range = app.CreateShapeRange();
  for (const char* label : labels) range.Add(doc.byLabel(label));
  return range;
}

TEST(NestingLimit, CallsThatWouldNestPastTheLimitAreRefusedAndChangeNothing) {
  using Call = std::function<void(const kxhost::Application&, const kxhost::Document&)>;
  const VARIANT_BOOL no = VARIANT_FALSE;
  const struct {
    const char* what;
    Call call;
  } cases[] = {
      {"ShapeRange.Group", [](auto& app, auto& doc) { RangeOf(app, doc, {"deep"}).Group(); }},
      {"Shape.Group of the selection", [](auto&, auto& doc) { doc.Selection().Group(); }},
      {"Shape.AddToPowerClip", [](auto&, auto& doc) { doc.byLabel("deep").AddToPowerClip(doc.byLabel("frame"), 0); }},
      {"Shape.MoveToLayer into contents",
       [](auto&, auto& doc) { doc.byLabel("deep").MoveToLayer(doc.byLabel("inner").Layer()); }},
      {"ShapeRange.MoveToLayer into contents",
       [](auto& app, auto& doc) {
         RangeOf(app, doc, {"r", "deep"}).MoveToLayer(doc.byLabel("inner").Layer());
       }},
      {"Shape.OrderFrontOf a group member",
       [](auto&, auto& doc) { doc.byLabel("deep").OrderFrontOf(doc.byLabel("held")); }},
      {"Shape.OrderBackOf a group member",
       [](auto&, auto& doc) { doc.byLabel("deep").OrderBackOf(doc.byLabel("held")); }},
      {"Shape.ConvertToBitmapEx",
       [&](auto&, auto& doc) { doc.byLabel("deep").ConvertToBitmapEx(3, no, no, 72, 1, no, no, 95); }},
      {"ShapeRange.ConvertToBitmapEx",
       [&](auto& app, auto& doc) {
         RangeOf(app, doc, {"r", "deep"}).ConvertToBitmapEx(3, no, no, 72, 1, no, no, 95);
       }},
      {"Symbol.Revert", [](auto&, auto& doc) { doc.byLabel("sym").Symbol().Revert(); }},
  };
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = host.openJson(Fixture(kNestingLimit));
    const std::string before = standin::dumpCanonical(doc);
    std::wstring description;
    EXPECT_EQ(ErrorOf([&] { c.call(app, doc); }, &description), E_INVALIDARG);
    EXPECT_NE(description.find(L"more than 500 deep"), std::wstring::npos)
        << QString::fromStdWString(description).toStdString();
    EXPECT_TRUE(standin::dumpCanonical(doc) == before) << "the refused call changed nothing";
    doc.Close();

    // One level less fits, and the document saves and opens again.
    doc = host.openJson(Fixture(kNestingLimit - 1));
    EXPECT_EQ(ErrorOf([&] { c.call(app, doc); }), S_OK);
    const std::string path = dir.filePath("nested.cdr").toStdString();
    EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(path), NativeSaveOptions(app)); }), S_OK);
    EXPECT_NO_THROW(host.openFile(path).Close());
    doc.Close();
  }
}

}  // namespace
