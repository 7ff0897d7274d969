#pragma once
// The auto-bleed tests' fixture: a stand-in host with one open document, a
// process-wide context whose debug log is captured, and the action.
#include <KxPluginContext.h>
#include <bleed/KxAutoBleedAction.h>
#include <bleed/KxAutoBleedActionParameter.h>
#include <kxhost/KxHost.h>
#include <standin/Host.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace log4cpp {
class StringQueueAppender;
}

struct BleedBox {
  double left, bottom, right, top;
};
BleedBox BoxOf(const kxhost::Shape& shape);
void ExpectBox(const kxhost::Shape& shape, const BleedBox& expected, double tolerance = 1e-6);

// One page of 300 x 300 with the guides layer and the layers given as
// {name, shapes JSON}; the first of them is active.
std::string BleedPageJson(const std::vector<std::pair<std::string, std::string>>& layers);
// A rectangle fixture shape with a label.
std::string RectJson(const std::string& label, double l, double b, double r, double t, const std::string& extra = "");

class AutoBleedFixture : public ::testing::Test {
 protected:
  using Parameter = ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;

  AutoBleedFixture();
  ~AutoBleedFixture() override;

  kxhost::Document Open(const std::string& json);
  // A record for the open document as the command layer fills it, without
  // the preprocess and the group question.
  std::unique_ptr<Parameter> MakeParameter(int bleedType, double bleedWidth, double finalWidth, double finalHeight,
                                           double edgeFault = 0.2, bool named = true);
  // Runs the action through the run template.
  std::unique_ptr<Parameter> Execute(int bleedType, double bleedWidth, double finalWidth, double finalHeight,
                                     double edgeFault = 0.2);
  // The debug lines logged since the last call.
  std::vector<std::string> TakeLog();
  // The shapes of a layer of the active page, front first.
  std::vector<kxhost::Shape> LayerShapes(const std::wstring& layerName) const;
  std::vector<kxhost::Shape> Members(const kxhost::Shape& group) const;
  kxhost::Layer FindLayer(const std::wstring& name) const;

  standin::Host host;
  std::unique_ptr<KxPluginContext> context;
  KxPluginContext* previousContext = nullptr;
  log4cpp::StringQueueAppender* log = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedAction action{context.get()};
  kxhost::Document doc;
};
