// Edge stretches, strips and the vector modes.
#include "AutoBleedFixture.h"

#include <algorithm>

using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;
using ZaRovavoz::KxCorelDRAW::Actions::KxBleedBounds;
using ZaRovavoz::KxCorelDRAW::Actions::KxBleedMargins;

// Adds nothing to AutoBleedFixture and only gives these tests their own suite name; `doc`,
// `action`, `Open` and the log helpers all come from the fixture.
class AutoBleedVector : public AutoBleedFixture {};

namespace {
// The artwork the stretch cases are measured against: 0 to 90 across and 0 to 54 up, which is
// where the cases put their left, right, bottom and top edges.
const KxBleedBounds kArtwork{0, 90, 0, 54};
// A bleed of 1 on every side, so a stretched edge ends 1 beyond the artwork: left at -1, right at
// 91, bottom at -1, top at 55.
const KxBleedMargins kOneMillimetre{1, 1, 1, 1};
}  // namespace

TEST_F(AutoBleedVector, EdgeStretchMovesOnlyEdgesNearTheArtworksEdge) {
  enum Side { kLeft, kRight, kTop, kBottom };
  // `shape` and `result` are boxes in the order left, bottom, right, top; `logLine` is the single
  // line the stretch must log, or null when it must log nothing.
  struct StretchCase {
    const char* what;
    Side side;
    BleedBox shape;
    bool moved;
    BleedBox result;
    const char* logLine;
  };
  // The logged amount is how far the edge moved, not the margin: the right edge at 89.85 goes to
  // 91, a move of 91 - 89.85 = 1.15. An edge 0.3 inside is too deep to count as on the edge. An
  // edge already at -1 or past 55 is left where it is.
  const StretchCase cases[] = {
      {"left on the edge", kLeft, {0, 10, 40, 20}, true, {-1, 10, 40, 20}, "矢量物件左侧需要出血: 1.000"},
      {"right within the tolerance",
       kRight,
       {50, 10, 89.85, 20},
       true,
       {50, 10, 91, 20},
       "矢量物件右侧需要出血: 1.150"},
      {"top on the edge", kTop, {10, 30, 20, 54}, true, {10, 30, 20, 55}, "矢量物件上侧需要出血: 1.000"},
      {"bottom on the edge", kBottom, {10, 0, 20, 30}, true, {10, -1, 20, 30}, "矢量物件下侧需要出血: 1.000"},
      {"left deeper than the tolerance", kLeft, {0.3, 10, 40, 20}, false, {0.3, 10, 40, 20}, nullptr},
      {"bottom already at the bleed edge", kBottom, {10, -1, 20, 30}, false, {10, -1, 20, 30}, nullptr},
      {"top beyond the bleed edge", kTop, {10, 30, 20, 56}, false, {10, 30, 20, 56}, nullptr},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh page for each case, so one case's stretch or rename cannot leak into the next; the
    // shape starts out named "原名" so that a rename shows.
    Open(BleedPageJson(
        {{"图层 1", RectJson("s", c.shape.left, c.shape.bottom, c.shape.right, c.shape.top, R"("name": "原名")")}}));
    kxhost::Shape shape = doc.byLabel("s");
    auto parameter = MakeParameter(KxAutoBleedActionParameter::kVector, 1, 90, 54);
    // Drains what opening the page logged, so the `TakeLog` after the stretch sees only the
    // stretch's own lines.
    TakeLog();
    bool moved = false;
    // Each side has its own method, but all of them get the same artwork, margin and the name to
    // give a moved shape.
    switch (c.side) {
      case kLeft: moved = action.VectorBleedLeft(*parameter, shape, kArtwork, kOneMillimetre, L"矢量出血"); break;
      case kRight: moved = action.VectorBleedRight(*parameter, shape, kArtwork, kOneMillimetre, L"矢量出血"); break;
      case kTop: moved = action.VectorBleedTop(*parameter, shape, kArtwork, kOneMillimetre, L"矢量出血"); break;
      case kBottom: moved = action.VectorBleedBottom(*parameter, shape, kArtwork, kOneMillimetre, L"矢量出血"); break;
    }
    EXPECT_EQ(moved, c.moved);
    // A tolerance is needed because values such as 89.85 are not exact in binary.
    ExpectBox(shape, c.result, 1e-9);
    // The name changes only on a move; an unmoved shape keeps its original name.
    EXPECT_EQ(shape.Name(), c.moved ? L"矢量出血" : L"原名");
    const std::vector<std::string> log = TakeLog();
    if (c.logLine) {
      EXPECT_EQ(log, std::vector<std::string>{c.logLine});
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(AutoBleedVector, StripsExtendTheSourcePastEachSide) {
  enum Side { kTop, kBottom, kLeft, kRight };
  struct StripCase {
    Side side;
    BleedBox frame;
  };
  // A 90 x 54 source, depth 1, inset c = 0.15: the frame reaches from
  // 0.65 inside the edge to 1 beyond it.
  const StripCase cases[] = {
      {kTop, {0, 53.35, 90, 55}},
      {kBottom, {0, -1, 90, 0.65}},
      {kLeft, {-1, 0, 0.65, 54}},
      {kRight, {89.35, 0, 91, 54}},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.side);
    // The source has a uniform fill, so the copy inside the strip can be recognised by its fill
    // type.
    Open(BleedPageJson({{"图层 1", RectJson("s", 0, 0, 90, 54, R"("fill": {"uniform": {"cmyk": [0, 100, 0, 0]}})")}}));
    kxhost::Shape source = doc.byLabel("s");
    auto parameter = MakeParameter(KxAutoBleedActionParameter::kImageStrips, 1, 90, 54);
    kxhost::Shape strip;
    switch (c.side) {
      case kTop: strip = action.MakeTopStrip(*parameter, source, 1); break;
      case kBottom: strip = action.MakeBottomStrip(*parameter, source, 1); break;
      case kLeft: strip = action.MakeLeftStrip(*parameter, source, 1); break;
      case kRight: strip = action.MakeRightStrip(*parameter, source, 1); break;
    }
    // Each expected frame lies 0.65 inside the source's edge and reaches 1 beyond it; the top
    // strip, for example, spans 53.35 to 55.
    ExpectBox(strip, c.frame, 1e-9);
    // The strip itself is only a frame: a curve with no fill and no outline. Everything visible
    // comes from its container contents.
    EXPECT_EQ(strip.Type(), kxhost::ShapeCurve);
    EXPECT_EQ(strip.Fill().Type(), 0);
    EXPECT_EQ(strip.Outline().Type(), 0);
    // The contents are a copy of the source, stretched with the frame.
    ASSERT_TRUE(strip.PowerClip());
    EXPECT_EQ(strip.PowerClip().LockContents(), VARIANT_TRUE);
    ASSERT_EQ(strip.PowerClip().Shapes().Count(), 1);
    kxhost::Shape contents = strip.PowerClip().Shapes().Item(1);
    EXPECT_EQ(contents.Fill().Type(), kxhost::FillUniform);
    // The source is untouched.
    ExpectBox(source, {0, 0, 90, 54}, 1e-9);
    // The layer holds the source and the one new strip; the copy inside the strip's container is
    // not counted as a layer shape.
    EXPECT_EQ(LayerShapes(L"图层 1").size(), 2u);
  }
}

// The card spans 10 to 100 across and 10 to 64 up, 90 x 54 like the artwork. "bar" touches the
// left, bottom and top edges. "dot" lies inside. "photo" comes within 0.1 of the bottom and
// touches the right. "frame" covers the whole card with a 0.3 outline.
TEST_F(AutoBleedVector, VectorModeStretchesMembersOnTheEdgeAndDropsThinFrames) {
  Open(BleedPageJson(
      {{"图层 1",
        R"({"label": "card", "type": 7, "members": [)"
        R"({"type": 3, "name": "bar", "paths": [{"closed": true, "pts": [[10, 10], [14, 10], [14, 64], [10, 64]]}]},)"
        R"({"type": 2, "name": "dot", "box": [40, 30, 50, 40]},)"
        R"({"type": 5, "name": "photo", "box": [60, 10.1, 100, 40], "bitmap": {"mode": 4, "dpi": 300}},)" +
            RectJson("frame", 10, 10, 100, 64,
                     R"("name": "frame", "outline": {"width": 0.3, "color": {"cmyk": [0, 0, 0, 100]}})") +
            "]}"}}));
  auto parameter = Execute(KxAutoBleedActionParameter::kVector, 1, 90, 54);
  // Status 2 is the success status that the run template keeps without rolling back.
  ASSERT_EQ(parameter->status, 2);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  ExpectBox(shapes[0], {9, 9, 101, 65});
  // The card's group was dissolved; its members make up the new group.
  std::vector<kxhost::Shape> members = Members(shapes[0]);
  ASSERT_EQ(members.size(), 4u);
  // "bar" is stretched on the three edges it touched, from 10,10,14,64 to 9,9,14,65, and renamed;
  // "dot" is neither moved nor renamed.
  ExpectBox(members[0], {9, 9, 14, 65});
  EXPECT_EQ(members[0].Name(), L"矢量出血");
  ExpectBox(members[1], {40, 30, 50, 40});
  EXPECT_EQ(members[1].Name(), L"dot");
  // A bitmap in mode 2 is stretched like any vector shape.
  ExpectBox(members[2], {60, 9, 101, 40});
  EXPECT_EQ(members[2].Type(), kxhost::ShapeBitmap);
  EXPECT_EQ(members[2].Name(), L"矢量出血");
  ExpectBox(members[3], {9, 9, 101, 65});
  // The full-size frame is stretched to the group's new box and loses its thin outline.
  EXPECT_EQ(members[3].Outline().Type(), 0);
}

TEST_F(AutoBleedVector, ThickOutlinesAndMembersInsideTheArtworkKeepTheirOutlines) {
  const std::string thin = R"("outline": {"width": 0.2, "color": {"cmyk": [0, 0, 0, 100]}})";
  const std::string thick = R"("outline": {"width": 0.5, "color": {"cmyk": [0, 0, 0, 100]}})";
  // The outer group holds "inner" (thin outline, smaller than the card), "thick" (card-sized, 0.5
  // outline) and a nested group. The nested group's "nested" member is card-sized with a thin
  // outline.
  Open(BleedPageJson(
      {{"图层 1", R"({"type": 7, "members": [)" + RectJson("inner", 20, 20, 80, 50, thin) + ", " +
                      RectJson("thick", 10, 10, 100, 64, thick) + ", " + R"({"type": 7, "members": [)" +
                      RectJson("nested", 10, 10, 100, 64, thin) + ", " + RectJson("x", 30, 30, 31, 31) + "]}]}"}}));
  kxhost::Shape group = LayerShapes(L"图层 1").at(0);
  // The rule itself, on a group whose bleed was 1 on every side.
  group.SetSize(92, 56);
  action.RemoveEdgeOutlines(group, 0.2, 2, 2);
  std::vector<kxhost::Shape> members = Members(group);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].Outline().Type(), 1);                 // spans less than the artwork
  EXPECT_EQ(members[1].Outline().Type(), 1);                 // 0.5 is not thin
  EXPECT_EQ(Members(members[2]).at(0).Outline().Type(), 1);  // nested groups are not visited
}

TEST_F(AutoBleedVector, ContainerFramesAndContentsAreBledInside) {
  Open(BleedPageJson(
      {{"图层 1", RectJson("frame", 10, 10, 100, 64,
                           R"("container": {"lock": -1, "shapes": [)" + RectJson("bg", 10, 10, 100, 64) + ", " +
                               R"({"type": 7, "members": [)" + RectJson("stripe", 10, 30, 100, 35) + ", " +
                               RectJson("logo", 40, 40, 50, 50) + "]}]}")}}));
  auto parameter = Execute(KxAutoBleedActionParameter::kVector, 1, 90, 54);
  ASSERT_EQ(parameter->status, 2);
  // Zero means every container opened for editing during the run was closed again.
  EXPECT_EQ(host.containerEditDepth(doc), 0);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  std::vector<kxhost::Shape> members = Members(shapes[0]);
  ASSERT_EQ(members.size(), 1u);
  kxhost::Shape frame = members[0];
  ExpectBox(frame, {9, 9, 101, 65});
  ASSERT_TRUE(frame.PowerClip());
  // The contents were created with lock -1, which is VARIANT_TRUE, so the lock is back to what it
  // was before the contents were edited.
  EXPECT_EQ(frame.PowerClip().LockContents(), VARIANT_TRUE);
  // The contents' group was dissolved; each content shape on the edge was stretched.
  kxhost::Shapes contents = frame.PowerClip().Shapes();
  ASSERT_EQ(contents.Count(), 3);
  std::vector<BleedBox> boxes;
  // Container items are indexed from 1.
  for (LONG i = 1; i <= contents.Count(); ++i) boxes.push_back(BoxOf(contents.Item(i)));
  // Matches a box regardless of position, because this test does not fix the order of the
  // container's items.
  auto has = [&](const BleedBox& b) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const BleedBox& x) {
      return std::abs(x.left - b.left) < 1e-6 && std::abs(x.bottom - b.bottom) < 1e-6 &&
             std::abs(x.right - b.right) < 1e-6 && std::abs(x.top - b.top) < 1e-6;
    });
  };
  EXPECT_TRUE(has({9, 9, 101, 65}));
  // "stripe" touched only the left and right edges, so only those moved; "logo" lies inside and
  // keeps its box.
  EXPECT_TRUE(has({9, 30, 101, 35}));
  EXPECT_TRUE(has({40, 40, 50, 50}));
}
