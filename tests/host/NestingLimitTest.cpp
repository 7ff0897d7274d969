// Every call that puts shapes deeper keeps the file's nesting limit: past it
// the call is refused and changes nothing, so what the host holds always
// saves to a file that opens again.
#include "HostTestSupport.h"

using namespace hosttest;

namespace {

constexpr int kNestingLimit = 500;  // shape levels a document file may hold

// Groups `levels` deep with a rectangle (or `innermost`) innermost; the
// outermost group labelled.
std::string NestedGroups(int levels, const std::string& label,
                         const std::string& innermost = R"({"type": 1, "box": [0, 0, 1, 1]})") {
  std::string open = R"({"label": ")" + label + R"(", "type": 7, "members": [)", close = "]}";
  for (int i = 2; i < levels; ++i) {
    open += R"({"type": 7, "members": [)";
    close += "]}";
  }
  return open + innermost + close;
}

// The shape `moved` (selected), `height` levels tall on the layer: a group
// "deep", or an instance "tall" of a symbol "T" (the instance one level, its
// definition's shapes the rest); a container "frame" with "inner" as
// content; a group "holder" with "held"; a rectangle "r". Every case nests
// `moved` one level down.
std::string Fixture(int height, const std::string& moved) {
  const bool symbol = moved == "tall";
  return R"({"format": "kx-standin-document", "version": 1, "selection": [")" + moved + R"("],
    "symbols": {)" +
         (symbol ? R"("T": [)" + NestedGroups(height - 1, "def") + "]" : "") + R"(},
    "pages": [{"size": [300, 300], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)" +
         (symbol ? R"({"label": "tall", "type": 23, "symbol": "T"})" : NestedGroups(height, "deep")) + R"(,
      {"label": "frame", "type": 1, "box": [0, 0, 50, 50],
       "container": {"shapes": [{"label": "inner", "type": 2, "box": [5, 5, 10, 10]}]}},
      {"label": "holder", "type": 7, "members": [{"label": "held", "type": 1, "box": [0, 0, 5, 5]}]},
      {"label": "r", "type": 1, "box": [60, 60, 70, 70]}]}]}]})";
}

kxhost::ShapeRange RangeOf(const kxhost::Application& app, const kxhost::Document& doc,
                           std::initializer_list<const char*> labels) {
  kxhost::ShapeRange range = app.CreateShapeRange();
  for (const char* label : labels) range.Add(doc.byLabel(label));
  return range;
}

TEST(NestingLimit, CallsThatWouldNestPastTheLimitAreRefusedAndChangeNothing) {
  using Call = std::function<void(const kxhost::Application&, const kxhost::Document&, const char* moved)>;
  const VARIANT_BOOL no = VARIANT_FALSE;
  const struct {
    const char* what;
    Call call;
  } cases[] = {
      {"ShapeRange.Group", [](auto& app, auto& doc, auto moved) { RangeOf(app, doc, {moved}).Group(); }},
      {"Shape.Group of the selection", [](auto&, auto& doc, auto) { doc.Selection().Group(); }},
      {"Shape.AddToPowerClip",
       [](auto&, auto& doc, auto moved) { doc.byLabel(moved).AddToPowerClip(doc.byLabel("frame"), 0); }},
      {"Shape.MoveToLayer into contents",
       [](auto&, auto& doc, auto moved) { doc.byLabel(moved).MoveToLayer(doc.byLabel("inner").Layer()); }},
      {"ShapeRange.MoveToLayer into contents",
       [](auto& app, auto& doc, auto moved) {
         RangeOf(app, doc, {"r", moved}).MoveToLayer(doc.byLabel("inner").Layer());
       }},
      {"Shape.OrderFrontOf a group member",
       [](auto&, auto& doc, auto moved) { doc.byLabel(moved).OrderFrontOf(doc.byLabel("held")); }},
      {"Shape.OrderBackOf a group member",
       [](auto&, auto& doc, auto moved) { doc.byLabel(moved).OrderBackOf(doc.byLabel("held")); }},
      {"Shape.ConvertToBitmapEx",
       [&](auto&, auto& doc, auto moved) { doc.byLabel(moved).ConvertToBitmapEx(3, no, no, 72, 1, no, no, 95); }},
      {"ShapeRange.ConvertToBitmapEx",
       [&](auto& app, auto& doc, auto moved) {
         RangeOf(app, doc, {"r", moved}).ConvertToBitmapEx(3, no, no, 72, 1, no, no, 95);
       }},
  };
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  for (const char* moved : {"deep", "tall"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " of " + moved);
      auto doc = host.openJson(Fixture(kNestingLimit, moved));
      const std::string before = standin::dumpCanonical(doc);
      std::wstring description;
      EXPECT_EQ(ErrorOf([&] { c.call(app, doc, moved); }, &description), E_INVALIDARG);
      EXPECT_NE(description.find(L"more than 500 deep"), std::wstring::npos)
          << QString::fromStdWString(description).toStdString();
      EXPECT_TRUE(standin::dumpCanonical(doc) == before) << "the refused call changed nothing";
      doc.Close();

      // One level less fits, and the document saves and opens again.
      doc = host.openJson(Fixture(kNestingLimit - 1, moved));
      EXPECT_EQ(ErrorOf([&] { c.call(app, doc, moved); }), S_OK);
      const std::string path = dir.filePath("nested.cdr").toStdString();
      EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(path), NativeSaveOptions(app)); }), S_OK);
      EXPECT_NO_THROW(host.openFile(path).Close());
      doc.Close();
    }
}

// An instance already counts its definition's levels: reverting it, and
// grouping what it gave in its place (as the preflight check does), fit
// wherever the instance did.
TEST(NestingLimit, RevertingAndGroupingASymbolFitWhereItsInstanceDid) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  // The instance at level 2 takes up levels 2 to 500.
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "symbols": {"T": [)" +
                           NestedGroups(kNestingLimit - 2, "def") + R"(]},
    "pages": [{"layers": [{"shapes": [{"type": 7, "members": [{"label": "sym", "type": 23, "symbol": "T"}]}]}]}]})");
  kxhost::ShapeRange reverted;
  ASSERT_EQ(ErrorOf([&] { reverted = doc.byLabel("sym").Symbol().Revert(); }), S_OK);
  ASSERT_EQ(ErrorOf([&] { reverted.Group(); }), S_OK);
  const std::string path = dir.filePath("reverted.cdr").toStdString();
  doc.SaveAs(Wide(path), NativeSaveOptions(app));
  EXPECT_NO_THROW(host.openFile(path).Close());
}

// An imported shape takes the document's own symbol of its name, and an
// imported definition may fill in a name the document's symbols used without
// defining it: an import that would so nest past the limit, or make a symbol
// use itself, is refused and changes nothing.
TEST(NestingLimit, AnImportThatWouldNestPastTheLimitIsRefusedAndChangesNothing) {
  const std::string head = R"({"format": "kx-standin-document", "version": 1, "symbols": )";
  const std::string rect = R"({"type": 1, "box": [0, 0, 1, 1]})";
  // "T" takes up 499 levels; "Y" is a group holding an instance of "Z",
  // which the document does not define, and an instance of Y lies in a group.
  const std::string document = head + R"({"T": [)" + NestedGroups(kNestingLimit - 1, "def") +
                               R"(], "Y": [{"type": 7, "members": [{"type": 23, "symbol": "Z"}]}]},
    "pages": [{"layers": [{"shapes": [{"type": 7, "members": [{"type": 23, "symbol": "Y"}]}]}]}]})";
  const struct {
    const char* what;
    std::string imported;
    HRESULT result;
    const wchar_t* told;
  } cases[] = {
      {"a group holding the document's own T", head + R"({"T": [)" + rect + R"(]},
         "pages": [{"layers": [{"shapes": [{"type": 7, "members": [{"type": 23, "symbol": "T"}]}]}]}]})",
       E_INVALIDARG, L"shapes would nest more than 500 deep"},
      {"a symbol placing T two groups deep", head + R"({"T": [)" + rect + R"(],
         "V": [{"type": 7, "members": [{"type": 7, "members": [{"type": 23, "symbol": "T"}]}]}]}})",
       E_INVALIDARG, L"shapes would nest more than 500 deep"},
      // The instance of Y in its group then reaches level 501.
      {"a Z making Y taller where it is placed", head + R"({"Z": [)" + NestedGroups(497, "z") + "]}}", E_INVALIDARG,
       L"shapes would nest more than 500 deep"},
      {"a Z using Y", head + R"({"Z": [{"type": 23, "symbol": "Y"}]}})", E_INVALIDARG,
       L"a symbol would use itself: Y -> Z -> Y"},
      // What fits is imported.
      {"T alone",
       head + R"({"T": [)" + rect + R"(]}, "pages": [{"layers": [{"shapes": [{"type": 23, "symbol": "T"}]}]}]})", S_OK,
       L""},
      {"a Z one level shorter", head + R"({"Z": [)" + NestedGroups(496, "z") + "]}}", S_OK, L""},
  };
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  const std::string imported = dir.filePath("imported.cdr").toStdString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = host.openJson(document);
    const std::string before = standin::dumpCanonical(doc);
    WriteFile(imported, c.imported);
    std::wstring description;
    EXPECT_EQ(ErrorOf(
                  [&] {
                    doc.ActivePage()
                        .Layers()
                        .Item(1)
                        .ImportEx(Wide(imported), kxhost::kNativeFormat, app.CreateImportOptions())
                        .Finish();
                  },
                  &description),
              c.result);
    EXPECT_NE(description.find(c.told), std::wstring::npos) << QString::fromStdWString(description).toStdString();
    if (c.result != S_OK) {
      EXPECT_TRUE(standin::dumpCanonical(doc) == before) << "the refused call changed nothing";
    } else {
      const std::string path = dir.filePath("after.cdr").toStdString();
      EXPECT_EQ(ErrorOf([&] { doc.SaveAs(Wide(path), NativeSaveOptions(app)); }), S_OK);
      EXPECT_NO_THROW(host.openFile(path).Close());
    }
    doc.Close();
  }
}

}  // namespace
