// The preprocess: target layer, shapes gathered on it, guidelines, empty
// layers, special layers and containers.
#include "ActionTestSupport.h"

#include <KxPreprocessAction.h>
#include <KxSmartProcessAction.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/PowerClip.h>
#include <kxhost/Shape.h>

namespace {

using Actions::KxActionParameter;

// A page with the given layers after its guides layer; activeLayer counts
// the guides layer as 1.
std::string LayersJson(const std::string& layers, int activeLayer) {
  // Builds a one-page document whose guides layer comes before the caller's layers. An empty
  // layers string leaves a trailing ",]", which the caller must remove.
  return R"({"format":"kx-standin-document","version":1,"pages":[{"size":[210,297],"activeLayer":)" +
         std::to_string(activeLayer) + R"(,"layers":[{"kind":"guides","name":"辅助线"},)" + layers + "]}]}";
}

class PreprocessTest : public ActionTest {
 protected:
  // The parameter lives on the heap and is returned, so callers can read its status and other
  // fields after Execute.
  std::unique_ptr<KxActionParameter> Run() {
    auto parameter = std::make_unique<KxActionParameter>(context, document, context->preprocessAction->GetName(), 0);
    context->preprocessAction->Execute(*parameter, 0);
    return parameter;
  }
  // Walks layers 1 to Count inclusive, because host collections count from 1. Wide names are
  // converted to UTF-8 through QString for comparison.
  std::vector<std::string> LayerNames() const {
    std::vector<std::string> names;
    kxhost::Layers layers = document.ActivePage().Layers();
    for (LONG i = 1; i <= layers.Count(); ++i)
      names.push_back(QString::fromStdWString(layers.Item(i).Name()).toStdString());
    return names;
  }
  std::string ActiveLayerName() const {
    return QString::fromStdWString(document.ActivePage().ActiveLayer().Name()).toStdString();
  }
};

// Three cases: with A active, A stays the target; with the guides layer active (index 1), the
// first normal layer A is taken; with no normal layer, a new layer "Tulvane" is added and
// activated.
TEST_F(PreprocessTest, ChoosesTheTargetLayer) {
  struct Case {
    std::string layers;
    int active;
    std::string target;
    std::vector<std::string> logLines;
  };
  const Case cases[] = {
      {R"({"name":"A","shapes":[)" + Rect("a", 0, 0, 10, 10) + "]}",
       2,
       "A",
       {"图层[A], 不是特殊图层.", "激活图层[A]."}},
      {R"({"name":"A","shapes":[)" + Rect("a", 0, 0, 10, 10) + "]}",
       1,
       "A",
       {"当前图层[辅助线]为特殊图层, 获取页面一个普通图层...", "获取到普通图层[A].", "激活图层[A]."}},
      {"", 1, "Tulvane", {"页面不存在普通图层, 自动添加图层[Tulvane].", "激活图层[Tulvane]."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::string layers = c.layers.empty() ? "" : c.layers;
    std::string json = LayersJson(layers, c.active);
    // Drops the comma before "]" so the no-layer document is valid JSON.
    if (layers.empty()) json.replace(json.find(",]"), 2, "]");
    Open(json);
    // Clearing the log lets Logged see only this run's lines.
    ClearLog();
    EXPECT_EQ(Run()->status, Actions::kxStatusSuccess);
    EXPECT_EQ(ActiveLayerName(), c.target);
    for (const std::string& line : c.logLines) EXPECT_TRUE(Logged(line)) << line;
  }
}

// In the first case, index 3 makes B active (guides is 1, A is 2); empty A before it is kept and
// empty C after it is dropped. In the second case, B is index 2, and both empty C and D are
// dropped.
TEST_F(PreprocessTest, GathersShapesOnTheTargetAndDropsSurplusEmptyLayers) {
  struct Case {
    std::string layers;
    int active;
    std::vector<std::string> after;
  };
  const std::string shapesB = R"("shapes":[)" + Rect("b", 0, 0, 10, 10) + "]";
  const Case cases[] = {
      {R"({"name":"A"},{"name":"B",)" + shapesB + R"(},{"name":"C"})", 3, {"辅助线", "A", "B"}},
      {R"({"name":"B",)" + shapesB + R"(},{"name":"C"},{"name":"D"})", 2, {"辅助线", "B"}},
  };
  for (const Case& c : cases) {
    Open(LayersJson(c.layers, c.active));
    Run();
    EXPECT_EQ(LayerNames(), c.after);
  }

  // Shapes of other layers move onto the target; special layers stop printing.
  Open(LayersJson(R"({"name":"A","shapes":[)" + Rect("a", 0, 0, 10, 10) + R"(]},{"name":"B","shapes":[)" +
                      Rect("b", 20, 0, 30, 10) + "]}",
                  2));
  Run();
  // Layer B goes away once its shape "b" has moved to the active layer A.
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"辅助线", "A"}));
  EXPECT_TRUE(Shape("b").Layer().sameObject(document.ActivePage().ActiveLayer()));
  // AllLayers includes the special layers, and each of them must end up not printable.
  kxhost::Layers all = document.ActivePage().AllLayers();
  for (LONG i = 1; i <= all.Count(); ++i) {
    if (all.Item(i).IsSpecial()) {
      EXPECT_EQ(all.Item(i).Printable(), VARIANT_FALSE);
    }
  }
  EXPECT_TRUE(Logged("找到2个普通物件..."));
}

TEST_F(PreprocessTest, MovesGuidelinesOffTheTargetLayer) {
  // The shape-less page keeps the nested bleed-line run from deleting them.
  Open(PageJson(R"({"type":9,"guide":[10,0,90]},{"type":9,"guide":[0,20,0]},)" + Rect("a", 0, 0, 10, 10)));
  host.faults().failOn("Document.MasterPage");  // the nested bleed-line run fails; the preprocess goes on
  EXPECT_EQ(Run()->status, Actions::kxStatusSuccess);
  // After the run, the work layer keeps only "a", and both guidelines sit on the guides layer.
  EXPECT_EQ(WorkLayer().Shapes().Count(), 1);
  EXPECT_EQ(document.ActivePage().GuidesLayer().Shapes().Count(), 2);
}

// The walk locks the contents of "outer" and of "inner", which is nested in it, but skips "member"
// because it sits inside a type-7 group. The edit depth must return to 0, so every container
// entered is also left.
TEST_F(PreprocessTest, SetsContainerFlagsFromTheInsideOutAndLeavesEveryContainer) {
  const std::string nested =
      R"({"label":"outer","type":1,"box":[0,0,100,100],"container":{"lock":0,"shapes":[)"
      R"({"label":"inner","type":1,"box":[10,10,50,50],"container":{"lock":0,"shapes":[{"type":2,"box":[20,20,30,30]}]}}]}},)"
      R"({"type":7,"members":[{"label":"member","type":1,"box":[120,0,150,30],"container":{"lock":0,"shapes":[{"type":2,"box":[125,5,130,10]}]}}]})";
  // Resets all three flags after opening, so each run starts from the same state.
  const auto open = [&] {
    Open(PageJson(nested));
    // Opening sets the top-level flag; all three start at 0 for the walk.
    for (const char* label : {"outer", "inner", "member"}) Shape(label).PowerClip().SetLockContents(VARIANT_FALSE);
  };
  open();
  EXPECT_EQ(Run()->status, Actions::kxStatusSuccess);
  EXPECT_EQ(Shape("outer").PowerClip().LockContents(), VARIANT_TRUE);
  EXPECT_EQ(Shape("inner").PowerClip().LockContents(), VARIANT_TRUE);
  EXPECT_EQ(Shape("member").PowerClip().LockContents(), VARIANT_FALSE);  // inside a group: not visited
  EXPECT_EQ(host.containerEditDepth(document), 0);

  // A failure deep inside the walk still leaves both containers.
  open();
  host.faults().failOn("Shape.PowerClip", 3);  // inside the innermost container
  const int failed = Run()->status;
  // Faults are reset before the checks, because Shape() and PowerClip() calls below go through the
  // host too.
  host.faults().reset();
  EXPECT_EQ(failed, Actions::kxStatusErrorMessage);
  EXPECT_EQ(host.containerEditDepth(document), 0);
  // The failed run leaves inner's flag at 0 rather than at the value the walk would set.
  EXPECT_EQ(Shape("inner").PowerClip().LockContents(), VARIANT_FALSE);  // rolled back
}

// Opening sets only the top-level container's flag, so the walk's own
// settings are seen.
TEST_F(PreprocessTest, TheWalkSetsTheFlagsOpeningLeftAtZero) {
  Open(PageJson(
      R"({"label":"outer","type":1,"box":[0,0,100,100],"container":{"lock":0,"shapes":[)"
      R"({"label":"inner","type":1,"box":[10,10,50,50],"container":{"lock":0,"shapes":[{"type":2,"box":[20,20,30,30]}]}}]}},)"
      R"({"type":7,"members":[{"label":"member","type":1,"box":[120,0,150,30],"container":{"lock":0,"shapes":[{"type":2,"box":[125,5,130,10]}]}}]})"));
  // Checks the state opening leaves: only the top-level "outer" is locked.
  EXPECT_EQ(Shape("outer").PowerClip().LockContents(), VARIANT_TRUE);
  EXPECT_EQ(Shape("inner").PowerClip().LockContents(), VARIANT_FALSE);
  EXPECT_EQ(Shape("member").PowerClip().LockContents(), VARIANT_FALSE);
  EXPECT_EQ(Run()->status, Actions::kxStatusSuccess);
  EXPECT_EQ(Shape("inner").PowerClip().LockContents(), VARIANT_TRUE);
  EXPECT_EQ(Shape("member").PowerClip().LockContents(), VARIANT_FALSE);  // inside a group: not visited
}

// The smart process must succeed and leave the document's dump byte-for-byte equal.
TEST_F(PreprocessTest, SmartProcessChangesNothing) {
  Open(PageJson(Rect("a", 0, 0, 10, 10)));
  const std::string before = Dump();
  KxActionParameter parameter(context, document, context->smartProcessAction->GetName(), 0);
  context->smartProcessAction->Execute(parameter, 0);
  EXPECT_EQ(parameter.status, Actions::kxStatusSuccess);
  EXPECT_EQ(Dump(), before);
}

}  // namespace
