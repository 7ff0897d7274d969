// Calls on large documents: a failed call changes nothing, undo restores
// exactly, references survive undo, and shapes are found by id after every
// kind of structure change.
#include "HostTestSupport.h"

#include "kxhost/KxHost.h"

#include <vector>

using namespace hosttest;

namespace {

// A sheet of n cards (a group of a rectangle, a curve and a text each) on page
// 2, which is active; page 1 holds a few shapes. Card 7 holds, three groups
// deep, a container "frame" with contents, and "behind" lies just behind it.
std::string Sheet(int cards) {
  std::ostringstream s;
  s << R"({"format": "kx-standin-document", "version": 1, "activePage": 2, "pages": [
    {"size": [210, 297], "layers": [{"kind": "guides", "name": "g"}, {"name": "P1", "shapes": [
      {"label": "p1", "type": 1, "box": [0, 0, 10, 10]}]}]},
    {"size": [1000, 1000], "layers": [{"kind": "guides", "name": "g"}, {"name": "Back", "shapes": [
      {"label": "back", "type": 2, "box": [0, 0, 5, 5]}]},
     {"name": "Cards", "shapes": [)";
  for (int i = 0; i < cards; ++i) {
    double x = (i % 10) * 95, y = (i / 10) * 60;
    s << (i ? "," : "") << R"({"label": "c)" << i << R"(", "type": 7, "members": [)";
    if (i == 7)
      s << R"({"type": 7, "members": [{"type": 7, "members": [
            {"label": "frame", "type": 1, "box": [)"
        << x << ", " << y << ", " << x + 20 << ", " << y + 20
        << R"(], "container": {"lock": -1, "shapes": [{"label": "inner", "type": 2, "box": [)" << x << ", " << y << ", "
        << x + 5 << ", " << y + 5 << R"(]}]}},
            {"label": "behind", "type": 1, "box": [0, 0, 1, 1]}]}]},)";
    s << R"({"label": "r)" << i << R"(", "type": 1, "box": [)" << x << ", " << y << ", " << x + 90 << ", " << y + 54
      << R"(], "fill": {"uniform": {"cmyk": [0, 0, 0, 10]}}},
        {"type": 3, "paths": [{"closed": true, "pts": [[)"
      << x << ", " << y << "], [" << x + 10 << ", " << y << "], [" << x + 5 << ", " << y + 8 << R"(]]}]},
        {"type": 6, "frame": [)"
      << x << ", " << y + 40 << ", " << x + 60 << ", " << y + 50
      << R"(], "text": {"string": "Card", "font": "Sans", "size": 9}}]})";
  }
  s << "]}]}]}";
  return s.str();
}

std::string Dump(const kxhost::Document& doc) { return standin::dumpCanonical(doc); }

// Walks the document through its live collections and checks that every
// shape found there is found by its id at the same place: its parent group,
// its layer (a container's contents for contents) and its container.
void ExpectIndexMatchesTree(const kxhost::Document& doc) {
  std::function<void(const kxhost::Shapes&, LONG, const kxhost::Layer&, bool)> visit =
      [&](const kxhost::Shapes& shapes, LONG groupId, const kxhost::Layer& layer, bool inContents) {
        for (LONG i = 1; i <= shapes.Count(); ++i) {
          auto s = shapes.Item(i);
          SCOPED_TRACE("shape " + std::to_string(s.StaticID()));
          auto parent = s.ParentGroup();
          EXPECT_EQ(parent ? parent.StaticID() : 0, groupId);
          auto sl = s.Layer();
          if (inContents) {
            EXPECT_EQ(sl.Index(), 0);
          } else {
            EXPECT_TRUE(sl.sameObject(layer));
          }
          if (s.Type() == 7) visit(s.Shapes(), s.StaticID(), inContents ? sl : layer, inContents);
          if (auto clip = s.PowerClip()) visit(clip.Shapes(), 0, sl, true);
        }
      };
  auto pages = doc.Pages();
  for (LONG p = 0; p <= pages.Count(); ++p) {
    auto layers = pages.Item(p).Layers();
    for (LONG l = 1; l <= layers.Count(); ++l) visit(layers.Item(l).Shapes(), 0, layers.Item(l), false);
  }
}

kxhost::Layer LayerNamed(const kxhost::Page& page, const std::wstring& name) {
  auto layers = page.Layers();
  for (LONG i = 1; i <= layers.Count(); ++i)
    if (layers.Item(i).Name() == name) return layers.Item(i);
  return {};
}

}  // namespace

TEST(LargeDocument, AFailedCallDeepInsideChangesNothing) {
  standin::Host host;
  auto doc = host.openJson(Sheet(2000));
  doc.ClearSelection();
  auto frame = doc.byLabel("frame");
  frame.PowerClip().EnterEditMode();
  auto contents = doc.ActiveLayer();
  long steps = host.undoDepth(doc);
  std::string before = Dump(doc);

  // "behind" moves into the contents first; then the frame, which cannot go
  // into its own contents, fails the call.
  auto range = host.application().CreateShapeRange();
  range.Add(frame);
  range.Add(doc.byLabel("behind"));
  EXPECT_EQ(ErrorOf([&] { range.MoveToLayer(contents); }), E_INVALIDARG);

  EXPECT_EQ(Dump(doc), before);
  EXPECT_EQ(host.undoDepth(doc), steps);
  ExpectIndexMatchesTree(doc);
}

TEST(LargeDocument, UndoAfterALongCommandGroupRestoresExactly) {
  standin::Host host;
  auto doc = host.openJson(Sheet(600));
  doc.ClearSelection();
  auto app = host.application();
  auto page1 = doc.Pages().Item(1), page2 = doc.Pages().Item(2);
  std::string before = Dump(doc);

  doc.BeginCommandGroup(L"long");
  for (int i = 0; i < 600; i += 3) {
    auto card = doc.byLabel("c" + std::to_string(i));
    auto copy = card.Duplicate(1, 2);
    copy.Rotate(15);
    card.Fill();  // a query between changes
    doc.byLabel("r" + std::to_string(i)).Fill().ApplyNoFill();
    doc.byLabel("r" + std::to_string(i)).Outline().SetWidth(0.5);
    if (i % 9 == 0) copy.Ungroup();
    if (i % 12 == 0) card.OrderForwardOne();
    if (i % 15 == 0) doc.byLabel("r" + std::to_string(i + 1)).ConvertToCurves();
    if (i % 21 == 0) card.MoveToLayer(LayerNamed(page1, L"P1"));
    if (i % 30 == 0) {
      doc.BeginCommandGroup(L"inner");
      auto range = app.CreateShapeRange();
      range.Add(doc.byLabel("c" + std::to_string(i + 1)));
      range.Add(doc.byLabel("c" + std::to_string(i + 2)));
      range.Group().Stretch(1.5, 0.5, 0);
      doc.EndCommandGroup();
    }
    if (i % 33 == 0) doc.byLabel("c" + std::to_string(i + 2)).Delete();
  }
  doc.byLabel("frame").PowerClip().SetLockContents(0);
  doc.byLabel("frame").Move(3, 3);
  page2.CreateLayer(L"new").CreateRectangle(0, 0, 5, 5);
  LayerNamed(page2, L"Back").Delete();
  doc.AddPages(2);
  page1.Delete();
  doc.EndCommandGroup();
  ExpectIndexMatchesTree(doc);

  doc.Undo(1);
  EXPECT_EQ(Dump(doc), before);
  ExpectIndexMatchesTree(doc);
}

// Shapes made and removed again inside a group leave the record, which
// compacts itself along the way; what the group made and kept past a
// compaction, and removed later, must leave only its own entries.
TEST(LargeDocument, UndoAfterAGroupThatMadeAndRemovedManyShapesRestoresExactly) {
  standin::Host host;
  auto doc = host.openJson(Sheet(60));
  doc.ClearSelection();
  auto app = host.application();
  auto layer = doc.ActiveLayer();
  std::string before = Dump(doc);

  doc.BeginCommandGroup(L"temporaries");
  std::vector<kxhost::Shape> kept;
  for (int i = 0; i < 1500; ++i) {
    auto r = layer.CreateRectangle(0, 0, 1 + i % 7, 1);
    r.Move(1, 1);
    if (i % 10 == 0) {
      kept.push_back(r);
    } else if (i % 3 == 0) {
      // A group made here: its members' entries name it as their owner.
      auto range = app.CreateShapeRange();
      range.Add(r);
      range.Add(layer.CreateRectangle(2, 2, 3, 3));
      auto group = range.Group();
      group.Move(0, 1);
      group.Delete();
    } else {
      r.Delete();
    }
    if (i % 50 == 0) doc.byLabel("c" + std::to_string(i / 50)).Move(0.5, 0);
  }
  for (size_t k = 0; k < kept.size(); k += 2) {
    kept[k].Move(1, 0);
    kept[k].Delete();
  }
  doc.EndCommandGroup();
  ExpectIndexMatchesTree(doc);

  doc.Undo(1);
  EXPECT_EQ(Dump(doc), before);
  ExpectIndexMatchesTree(doc);
}

TEST(LargeDocument, ReferencesSurviveUndoOfOtherShapes) {
  standin::Host host;
  auto doc = host.openJson(Sheet(50));
  auto kept = doc.byLabel("r10"), deleted = doc.byLabel("c20"), moved = doc.byLabel("inner");
  Edges keptEdges = EdgesOf(kept), movedEdges = EdgesOf(moved);

  doc.BeginCommandGroup(L"run");
  deleted.Delete();
  moved.MoveToLayer(doc.ActiveLayer());
  moved.Move(100, 0);
  auto created = doc.ActiveLayer().CreateRectangle(0, 0, 5, 5);
  EXPECT_EQ(ErrorOf([&] { deleted.Type(); }), E_FAIL);
  doc.EndCommandGroup();
  doc.Undo(1);

  EXPECT_DOUBLE_EQ(kept.LeftX(), keptEdges.l);
  EXPECT_DOUBLE_EQ(kept.TopY(), keptEdges.t);
  EXPECT_EQ(deleted.Type(), 7);  // back, under the same reference
  EXPECT_EQ(deleted.Shapes().Count(), 3);
  EXPECT_DOUBLE_EQ(moved.LeftX(), movedEdges.l);
  EXPECT_EQ(moved.Layer().Index(), 0);  // in its container's contents again
  EXPECT_EQ(ErrorOf([&] { created.Type(); }), E_FAIL);
  ExpectIndexMatchesTree(doc);
}

// Each structure change keeps the index right, and so does its undo.
TEST(LargeDocument, TheIdIndexFollowsEveryStructureChange) {
  using Op = std::function<void(const kxhost::Document&, const kxhost::Application&)>;
  auto rangeOf = [](const kxhost::Application& app, std::initializer_list<kxhost::Shape> shapes) {
    auto r = app.CreateShapeRange();
    for (const auto& s : shapes) r.Add(s);
    return r;
  };
  struct Case {
    const char* name;
    Op op;
  };
  const Case cases[] = {
      {"group",
       [&](auto& d, auto& a) {
         rangeOf(a, {d.byLabel("c1"), d.byLabel("r2"), d.byLabel("inner")}).Group();
       }},
      {"ungroup", [](auto& d, auto&) { d.byLabel("c7").Ungroup(); }},
      {"ungroup all", [&](auto& d, auto& a) { rangeOf(a, {d.byLabel("c7")}).UngroupAll(); }},
      {"move to layer", [](auto& d, auto&) { d.byLabel("c3").MoveToLayer(LayerNamed(d.Pages().Item(2), L"Back")); }},
      {"move to page", [](auto& d, auto&) { d.byLabel("frame").MoveToLayer(LayerNamed(d.Pages().Item(1), L"P1")); }},
      {"into a container", [](auto& d, auto&) { d.byLabel("c4").AddToPowerClip(d.byLabel("frame"), 0); }},
      {"convert to curves", [](auto& d, auto&) { d.byLabel("r5").ConvertToCurves(); }},
      {"convert to bitmap",
       [&](auto& d, auto& a) {
         rangeOf(a, {d.byLabel("c8"), d.byLabel("r9")}).ConvertToBitmapEx(5, 0, 0, 300, 1, 0, 0, 95);
       }},
      {"delete", [](auto& d, auto&) { d.byLabel("c6").Delete(); }},
      {"delete the last content", [](auto& d, auto&) { d.byLabel("inner").Delete(); }},
      {"duplicate", [](auto& d, auto&) { d.byLabel("c7").Duplicate(5, 5); }},
      {"reorder", [](auto& d, auto&) { d.byLabel("c9").OrderBackOf(d.byLabel("p1")); }},
      {"delete a layer", [](auto& d, auto&) { LayerNamed(d.Pages().Item(2), L"Cards").Delete(); }},
      {"delete a page", [](auto& d, auto&) { d.Pages().Item(1).Delete(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin::Host host;
    auto doc = host.openJson(Sheet(40));
    doc.ClearSelection();
    std::string before = Dump(doc);
    c.op(doc, host.application());
    ExpectIndexMatchesTree(doc);
    doc.Undo(1);
    ExpectIndexMatchesTree(doc);
    EXPECT_EQ(Dump(doc), before);
  }
}
