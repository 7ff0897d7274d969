#include "CoreTestSupport.h"

#include <Communicator.h>
#include <KxChannel.h>
#include <KxChannelCommand.h>
#include <KxCoreExports.h>
#include <KxDockerGuid.h>
#include <kxplatform/HostWindow.h>
#include <standin/Host.h>

#include <gtest/gtest.h>

namespace {

// One page with two shapes: only a, with a 90 by 54 box, starts selected, and b's box spans 100 to
// 110, so it is 10 wide.
const char* const kSelected = R"({"format": "kx-standin-document", "version": 1, "unit": 14,
  "pages": [{"size": [210, 297], "layers": [{"kind": "guides", "name": "辅助线"}, {"name": "图层 1", "shapes": [
    {"label": "a", "type": 1, "box": [0, 0, 90, 54]},
    {"label": "b", "type": 1, "box": [100, 0, 110, 20]}]}]}],
  "selection": ["a"]})";

// The core's message window and the docker's, under one host main window.
class DockerFrames : public ::testing::Test {
 protected:
  // The host is configured with the docker shown so that selection and relay frames go out; the
  // FakeDocker is created last, under the same main window.
  void SetUp() override {
    mainWindow = kx::CreateHostMainWindow();
    standin::HostConfig config;
    config.dockersShown = {KxDocker::kGuid};
    host = std::make_unique<standin::Host>(config);
    context->application = host->application();
    context->mainWindow = mainWindow;
    context->communicator = new Communicator();
    context->communicator->Create(mainWindow);
    docker = std::make_unique<FakeDocker>(mainWindow);
  }
  // The docker goes before the main window, and any UI facade a test stored in the context is
  // deleted here.
  void TearDown() override {
    docker.reset();
    delete context->ui;
    context->ui = nullptr;
    DestroyWindow(mainWindow);
  }

  ContextScope context;
  HWND mainWindow = nullptr;
  std::unique_ptr<standin::Host> host;
  std::unique_ptr<FakeDocker> docker;
};

}  // namespace

// A second change with the same selection sends nothing, and the values not measured are sent as
// -1.
TEST_F(DockerFrames, SelectionSizeIsSentOncePerChange) {
  kxhost::Document document = host->openJson(kSelected);
  OnSelectionChange();
  OnSelectionChange();
  ASSERT_EQ(docker->frames.size(), 1u);
  const ChannelFrame& frame = docker->frames[0];
  EXPECT_EQ(frame.typeName, "SelectSize");
  EXPECT_NEAR(frame.values.standardwidth(), 90, 1e-9);
  EXPECT_NEAR(frame.values.standardheight(), 54, 1e-9);
  EXPECT_EQ(frame.values.bleedwidth(), -1);
  EXPECT_EQ(frame.values.finalheight(), -1);
  EXPECT_EQ(frame.values.bleedtype(), -1);
  EXPECT_EQ(document.Unit(), 14);  // the unit is put back

  // Hidden docker: no frame, and the size is not remembered.
  host->application().FrameWork().HideDocker(KxDocker::kGuid);
  document.byLabel("b").CreateSelection();
  OnSelectionChange();
  host->application().FrameWork().ShowDocker(KxDocker::kGuid);
  // Showing the docker again sends nothing by itself. The next change then sends b's width of 10,
  // because the change made while hidden stored nothing.
  EXPECT_EQ(docker->frames.size(), 1u);
  OnSelectionChange();
  ASSERT_EQ(docker->frames.size(), 2u);
  EXPECT_NEAR(docker->frames[1].values.standardwidth(), 10, 1e-9);
}

TEST_F(DockerFrames, SelectionChangeWithoutDocumentOrAfterShutDown) {
  // Without a document, SendSelectSize returns 0 and sends nothing; with the stopped flag,
  // OnSelectionChange does the same.
  EXPECT_EQ(SendSelectSize(), 0);  // no document: quietly nothing
  host->openJson(kSelected);
  context->stopped = true;
  EXPECT_EQ(OnSelectionChange(), 0);
  EXPECT_TRUE(docker->frames.empty());
}

// ShowData answers with a GetShowData frame that holds the facade's six size options and leaves
// the bleed type unset.
TEST_F(DockerFrames, ShowDataCarriesSixValuesAndNoBleedType) {
  auto* facade = new TestFacade();
  facade->SetSizeOptions(3, 0.5, 90, 54, 92, 56);
  context->ui = facade;
  SendMessageW(context->communicator->Window(), KxChannelCommand::ShowData, 0, 0);
  ASSERT_EQ(docker->frames.size(), 1u);
  const ChannelFrame& frame = docker->frames[0];
  EXPECT_EQ(frame.typeName, "GetShowData");
  EXPECT_EQ(frame.values.bleedwidth(), 3);
  EXPECT_EQ(frame.values.edgefault(), 0.5);
  EXPECT_EQ(frame.values.standardheight(), 56);
  EXPECT_FALSE(frame.values.has_bleedtype());
}

// With no product model file, the ProModelDB frame goes out with no bytes.
TEST_F(DockerFrames, ProductModelsWithoutAFileAreAnEmptyList) {
  context->ui = new TestFacade();
  SendMessageW(context->communicator->Window(), KxChannelCommand::ProductModels, 0, 0);
  ASSERT_EQ(docker->frames.size(), 1u);
  EXPECT_EQ(docker->frames[0].typeName, "ProModelDB");
  EXPECT_TRUE(docker->frames[0].rawData.empty());
}

// The relay code reaches the docker only while it is shown, so only one code is recorded.
TEST_F(DockerFrames, RelayOnlyToAShownDocker) {
  SendMessageW(context->communicator->Window(), KxChannelCommand::Relay, 3, 4);
  host->application().FrameWork().HideDocker(KxDocker::kGuid);
  SendMessageW(context->communicator->Window(), KxChannelCommand::Relay, 3, 4);
  EXPECT_EQ(docker->codes, std::vector<UINT>{KxChannelCommand::Relay});
}
