#include "AutoBleedFixture.h"

#include <log4cpp/Category.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/StringQueueAppender.hh>

#include <sstream>

namespace {
const char* const kLogCategory = "KxAutoBleedTest";
}

// Reads the box in the same left, bottom, right, top order that BleedBox and ExpectBox use, so
// expected boxes are written as {left, bottom, right, top}.
BleedBox BoxOf(const kxhost::Shape& shape) { return {shape.LeftX(), shape.BottomY(), shape.RightX(), shape.TopY()}; }

void ExpectBox(const kxhost::Shape& shape, const BleedBox& expected, double tolerance) {
  const BleedBox box = BoxOf(shape);
  EXPECT_NEAR(box.left, expected.left, tolerance);
  EXPECT_NEAR(box.bottom, expected.bottom, tolerance);
  EXPECT_NEAR(box.right, expected.right, tolerance);
  EXPECT_NEAR(box.top, expected.top, tolerance);
}

// The guides layer is always written first, so the first caller layer is the page's second layer,
// the one "activeLayer": 2 names; an empty list gives a page with guides only.
std::string BleedPageJson(const std::vector<std::pair<std::string, std::string>>& layers) {
  std::ostringstream json;
  json << R"({"format": "kx-standin-document", "version": 1, "unit": 3, "referencePoint": 9,)"
       << R"( "pages": [{"size": [300, 300], "activeLayer": 2, "layers": [{"kind": "guides", "name": "辅助线"})";
  for (const auto& layer : layers)
    json << R"(, {"name": ")" << layer.first << R"(", "shapes": [)" << layer.second << "]}";
  json << "]}]}";
  return json.str();
}

// extra is spliced in verbatim as further JSON members, with a comma only when non-empty;
// RectJson("a", 10, 10, 100, 64) gives {"label": "a", "type": 1, "box": [10, 10, 100, 64]}.
std::string RectJson(const std::string& label, double l, double b, double r, double t, const std::string& extra) {
  std::ostringstream json;
  json << R"({"label": ")" << label << R"(", "type": 1, "box": [)" << l << ", " << b << ", " << r << ", " << t << "]"
       << (extra.empty() ? "" : ", ") << extra << "}";
  return json.str();
}

// Members initialise in declaration order, so context exists before action is built from
// context.get(). The named category outlives each test, so its earlier appenders are removed
// first. The "%m%n" pattern makes each queue entry one message plus a newline, which TakeLog
// strips. log4cpp's addAppender with a pointer hands the appender to the category, so the fixture
// never deletes log.
AutoBleedFixture::AutoBleedFixture() : context(std::make_unique<KxPluginContext>()) {
  context->application = host.application();
  log = new log4cpp::StringQueueAppender("bleed");
  auto* layout = new log4cpp::PatternLayout();
  layout->setConversionPattern("%m%n");
  log->setLayout(layout);
  log4cpp::Category& category = log4cpp::Category::getInstance(kLogCategory);
  category.removeAllAppenders();
  category.addAppender(log);
  category.setPriority(log4cpp::Priority::DEBUG);
  context->category = &category;
  previousContext = g_pluginContext;
  g_pluginContext = context.get();
}

// Puts back the context that was active before this test. Removing the appenders also frees log,
// so TakeLog is only usable while the fixture lives.
AutoBleedFixture::~AutoBleedFixture() {
  g_pluginContext = previousContext;
  log4cpp::Category::getInstance(kLogCategory).removeAllAppenders();
}

// Replaces doc without closing the previous document; callers that reopen in a loop close it
// themselves.
kxhost::Document AutoBleedFixture::Open(const std::string& json) {
  doc = host.openJson(json);
  return doc;
}

// With named false the record gets a null name instead of the action's own; LogsStartAndEnd runs
// such a record.
std::unique_ptr<AutoBleedFixture::Parameter> AutoBleedFixture::MakeParameter(int bleedType, double bleedWidth,
                                                                             double finalWidth, double finalHeight,
                                                                             double edgeFault, bool named) {
  auto parameter = std::make_unique<Parameter>(context.get(), doc, named ? action.GetName() : nullptr, 0);
  parameter->nBleedType = bleedType;
  parameter->dBleedWidth = bleedWidth;
  parameter->dFinalWidth = finalWidth;
  parameter->dFinalHeight = finalHeight;
  parameter->dEdgeFault = edgeFault;
  return parameter;
}

std::unique_ptr<AutoBleedFixture::Parameter> AutoBleedFixture::Execute(int bleedType, double bleedWidth,
                                                                       double finalWidth, double finalHeight,
                                                                       double edgeFault) {
  auto parameter = MakeParameter(bleedType, bleedWidth, finalWidth, finalHeight, edgeFault);
  action.Execute(*parameter, 0);
  return parameter;
}

// Draining the queue makes each call return only what was logged since the previous one. Trailing
// newlines and carriage returns are stripped so lines compare equal to plain message strings.
std::vector<std::string> AutoBleedFixture::TakeLog() {
  std::vector<std::string> lines;
  auto& queue = log->getQueue();
  while (!queue.empty()) {
    std::string line = queue.front();
    queue.pop();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Host collections are indexed from 1. The first layer with the name wins, and a default Layer,
// false in a boolean test, means none matched.
kxhost::Layer AutoBleedFixture::FindLayer(const std::wstring& name) const {
  kxhost::Layers layers = doc.ActivePage().Layers();
  for (LONG i = 1; i <= layers.Count(); ++i) {
    if (layers.Item(i).Name() == name) return layers.Item(i);
  }
  return {};
}

std::vector<kxhost::Shape> AutoBleedFixture::LayerShapes(const std::wstring& layerName) const {
  std::vector<kxhost::Shape> shapes;
  kxhost::Layer layer = FindLayer(layerName);
  if (!layer) return shapes;
  kxhost::Shapes all = layer.Shapes();
  for (LONG i = 1; i <= all.Count(); ++i) shapes.push_back(all.Item(i));
  return shapes;
}

std::vector<kxhost::Shape> AutoBleedFixture::Members(const kxhost::Shape& group) const {
  std::vector<kxhost::Shape> members;
  kxhost::Shapes all = group.Shapes();
  for (LONG i = 1; i <= all.Count(); ++i) members.push_back(all.Item(i));
  return members;
}
