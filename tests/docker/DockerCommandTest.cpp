// What each button sends to the core's window, and when it sends nothing.
#include "DockerFixture.h"

#include <QtWidgets/QDoubleSpinBox>

namespace kxtest {
namespace {

// Clicks the panel's buttons and calls its slots, then checks through the recording core window
// what reached the core: either a plain user message with a fixed wParam and lParam, or a named
// frame carrying every panel value. Frame buttons check some fields first and send nothing when a
// checked field is 0. Nothing is sent before onHtmlLoad supplies the host. The core window is
// found by a title picked from the host version, and it is looked up at send time, so a core made
// later still receives.
struct ButtonCase {
  const char* button;
  UINT code;  // 0: a frame is expected instead
  WPARAM wParam;
  LPARAM lParam;
  const char* frame;
};

// Rows with code 0 expect a frame whose wParam is the docker's window; the other rows expect that
// exact message.
const ButtonCase kButtons[] = {
    {"pb_setting", WM_USER + 2, 1, 0, nullptr},
    {"pb_preCheck", WM_USER + 4, 1, 0, nullptr},
    {"pb_autoGroup", WM_USER + 5, 1, 0, nullptr},
    {"pb_save", WM_USER + 15, 1, 0, nullptr},
    {"pb_createBill", WM_USER + 19, 0, 0, nullptr},
    {"pb_saveBill", WM_USER + 20, 0, 0, nullptr},
    {"pb_verison", WM_USER + 16, 0, 0, nullptr},
    {"pb_AlignmentH", WM_USER + 11, 1, 0, nullptr},
    {"pb_AlignmentV", WM_USER + 11, 1, 1, nullptr},
    {"pb_makeUV", WM_USER + 14, 1, 0, nullptr},
    {"pb_autoPage", 0, 0, 0, "AutoPage"},
    {"pb_smartPage", WM_USER + 13, 1, 1, nullptr},
    {"pb_revocationPage", WM_USER + 13, 1, 2, nullptr},
    {"pb_duplicateH", WM_USER + 10, 1, 0, nullptr},
    {"pb_duplicateV", WM_USER + 10, 1, 1, nullptr},
    {"pb_autoBleed", 0, 0, 0, "AutoBleed"},
    {"pb_bleedLine", 0, 0, 0, "BleedLine"},
    {"pb_standardSize", 0, 0, 0, "StandardSize"},
    {"pb_PDF", WM_USER + 21, 0, 0, nullptr},
    {"pb_sameGroup", 0, 0, 0, "SameGroup"},
};

// FillPanel's values; bleed type 1 is the combo's index, and IsInitialized shows that every
// required field was set.
void ExpectPanelValues(const ReceivedMessage& got) {
  EXPECT_DOUBLE_EQ(got.values.bleedwidth(), 3);
  EXPECT_DOUBLE_EQ(got.values.edgefault(), 0.5);
  EXPECT_DOUBLE_EQ(got.values.finalwidth(), 90);
  EXPECT_DOUBLE_EQ(got.values.finalheight(), 54);
  EXPECT_DOUBLE_EQ(got.values.standardwidth(), 210);
  EXPECT_DOUBLE_EQ(got.values.standardheight(), 297);
  EXPECT_EQ(got.values.bleedtype(), 1);
  EXPECT_TRUE(got.values.IsInitialized());
}

TEST_F(DockerTest, EachButtonSendsItsCodeOrFrame) {
  Load();
  FillPanel();
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.button);
    core->Clear();
    Click(c.button);
    // Each click yields exactly one message or frame.
    ASSERT_EQ(core->Received().size(), 1u);
    const ReceivedMessage& got = core->Received()[0];
    if (c.code) {
      EXPECT_EQ(got.message, c.code);
      EXPECT_EQ(got.wParam, c.wParam);
      EXPECT_EQ(got.lParam, c.lParam);
    } else {
      ASSERT_TRUE(got.isFrame);
      EXPECT_EQ(got.typeName, c.frame);
      EXPECT_EQ(reinterpret_cast<HWND>(got.wParam), DockerWindow());  // the sender's window
      ExpectPanelValues(got);
    }
  }
}

TEST_F(DockerTest, StandardBorderHasNoButtonButItsSlotSendsTheFrame) {
  Load();
  FillPanel();
  // The button exists but sends nothing when clicked; only calling the slot produces the frame.
  Click("pb_standardBorder");
  EXPECT_TRUE(core->Received().empty());
  control->onStandardBorderClicked();
  ASSERT_EQ(core->Received().size(), 1u);
  EXPECT_EQ(core->Received()[0].typeName, "StandardBorder");
  ExpectPanelValues(core->Received()[0]);
}

struct CheckCase {
  const char* field;
  double value;
  const char* button;
  bool sends;
};

// Every other field holds a value that passes; one field sits at or just past
// its limit.
const CheckCase kChecks[] = {
    {"dBox_W", 0, "pb_autoBleed", false},         {"dBox_W", 0.01, "pb_autoBleed", true},
    {"dBox_H", 0, "pb_autoBleed", false},         {"dBox_H", 0.01, "pb_autoBleed", true},
    {"dBox_bleedwidth", 1, "pb_autoBleed", true}, {"dBox_edgefault", 0.2, "pb_autoBleed", true},
    {"dBox_W", 0, "pb_bleedLine", true},          {"dBox_bleedwidth", 1, "pb_bleedLine", true},
    {"dBox_sizeW", 0, "pb_standardSize", false},  {"dBox_sizeW", 0.01, "pb_standardSize", true},
    {"dBox_sizeH", 0, "pb_standardSize", false},  {"dBox_sizeH", 0.01, "pb_standardSize", true},
    {"dBox_sizeW", 0, "pb_sameGroup", false},     {"dBox_sizeW", 0.01, "pb_sameGroup", true},
    {"dBox_sizeH", 0, "pb_sameGroup", false},     {"dBox_sizeH", 0.01, "pb_sameGroup", true},
    {"dBox_W", 0, "pb_autoPage", true},           {"dBox_sizeW", 0, "pb_autoPage", true},
};

// FillPanel on each case resets the panel, so only the named field differs. A finished or standard
// size of 0 blocks AutoBleed, StandardSize and SameGroup, while 0.01 passes; BleedLine and
// AutoPage send even with a width of 0.
TEST_F(DockerTest, ValueButtonsCheckTheirFieldsAtTheLimits) {
  Load();
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(std::string(c.button) + " " + c.field + "=" + std::to_string(c.value));
    FillPanel();
    Child<QDoubleSpinBox>(c.field)->setValue(c.value);
    core->Clear();
    Click(c.button);
    EXPECT_EQ(core->Received().size(), c.sends ? 1u : 0u);
  }
}

// Runs without Load; setValue clamps to the field's minimum and rounds to two decimals.
TEST_F(DockerTest, FieldsBelowTheirMinimumAreRaisedToIt) {
  // The bleed-width and edge-tolerance checks can never fail from the panel.
  auto* bleed = Child<QDoubleSpinBox>("dBox_bleedwidth");
  auto* edge = Child<QDoubleSpinBox>("dBox_edgefault");
  bleed->setValue(0.99);
  edge->setValue(0.19);
  EXPECT_DOUBLE_EQ(bleed->value(), 1);
  EXPECT_DOUBLE_EQ(edge->value(), 0.2);
  auto* width = Child<QDoubleSpinBox>("dBox_W");
  width->setValue(-5);
  EXPECT_DOUBLE_EQ(width->value(), 0);
  width->setValue(12.345);
  // 12.345 rounds to two decimals, giving 12.35.
  EXPECT_DOUBLE_EQ(width->value(), 12.35);
}

// No Load, so the control never learns a host: the buttons, the border slot and direct Handle
// calls with two request codes all send nothing, and no docker window exists.
TEST_F(DockerTest, NothingIsSentBeforeTheHostWindowIsKnown) {
  FillPanel();
  for (const ButtonCase& c : kButtons) Click(c.button);
  control->onStandardBorderClicked();
  control->Handle(static_cast<UINT>(WM_USER + 6));
  control->Handle(static_cast<UINT>(WM_USER + 13));
  EXPECT_TRUE(core->Received().empty());
  EXPECT_EQ(DockerWindow(), nullptr);
}

// Version 16 targets the core with the first title; 14 and 17 target the other.
TEST_F(DockerTest, HostVersionPicksTheCoreTitle) {
  RecordingCoreWindow coreX4(host, kCoreTitleX4);
  struct {
    int version;
    RecordingCoreWindow* target;
    RecordingCoreWindow* other;
  } cases[] = {{16, core.get(), &coreX4}, {14, &coreX4, core.get()}, {17, &coreX4, core.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    core->Clear();
    coreX4.Clear();
    // Loading again posts a new product-model request, and the record is not cleared after
    // pumping, so that request is counted.
    control->onHtmlLoad(HostAsInt(), c.version);
    kx::PumpPostedMessages();
    Click("pb_setting");
    // First the pumped WM_USER + 22 request, then the click's WM_USER + 2, both at the target
    // only.
    ASSERT_EQ(c.target->Received().size(), 2u);
    EXPECT_EQ(c.target->Received()[0].message, static_cast<UINT>(WM_USER + 22));
    EXPECT_EQ(c.target->Received()[1].message, static_cast<UINT>(WM_USER + 2));
    EXPECT_TRUE(c.other->Received().empty());
  }
}

TEST_F(DockerTest, ProductModelRequestIsPostedOnceLoaded) {
  control->onHtmlLoad(HostAsInt(), 16);
  // Posted, not sent: nothing arrives until the message loop runs.
  EXPECT_TRUE(core->Received().empty());
  ASSERT_NE(DockerWindow(), nullptr);
  // Exactly one posted message is pending and delivered.
  EXPECT_EQ(kx::PumpPostedMessages(), 1);
  ASSERT_EQ(core->Received().size(), 1u);
  EXPECT_EQ(core->Received()[0].message, static_cast<UINT>(WM_USER + 22));
  EXPECT_EQ(core->Received()[0].wParam, 0u);
  EXPECT_EQ(core->Received()[0].lParam, 0);
}

TEST_F(DockerTest, WithoutTheCoreWindowButtonsSendNothingAndNothingIsPosted) {
  // With the core window gone before load, no request is posted.
  core.reset();
  control->onHtmlLoad(HostAsInt(), 16);
  EXPECT_EQ(kx::PendingMessageCount(), 0);
  FillPanel();
  for (const ButtonCase& c : kButtons) Click(c.button);  // must not crash or reach anything
  RecordingCoreWindow late(host, kCoreTitleX6);          // the core appears later
  Click("pb_save");
  // The late core gets the click, so the core window is found at send time, not at load.
  ASSERT_EQ(late.Received().size(), 1u);
  EXPECT_EQ(late.Received()[0].message, static_cast<UINT>(WM_USER + 15));
}

}  // namespace
}  // namespace kxtest
