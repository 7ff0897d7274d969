/*
 * Drives the core's message window with Win32 messages and checks, through the recording handlers,
 * which command each message reaches and with what arguments. The fixture gives each test a fresh
 * context, a host main window and a Communicator created under it. Send and Frame clear the
 * record, deliver one message synchronously with SendMessageW, and return the calls it caused. The
 * tests cover numeric commands, WM_COMMAND menu ids, serialized frames and the limits frames are
 * checked against, along with dropped-frame and WM_CLOSE logging, the stopped flag, handler
 * exceptions and the frame layout the sender writes.
 */
#include "CoreTestSupport.h"

#include <Communicator.h>
#include <KxChannel.h>
#include <KxChannelCommand.h>
#include <kxplatform/Clock.h>
#include <kxplatform/HostWindow.h>
#include <kxplatform/MessageLoop.h>

#include <gtest/gtest.h>

#include <log4cpp/Category.hh>

#include <QDateTime>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A context with its message window under a host main window, and handlers
// that record what the window procedure calls.
class Channel : public ::testing::Test {
 protected:
  // The handlers are routed and the main window is stored in the context before the Communicator
  // creates its window, so the first message already finds both; ASSERT_TRUE ends the test early
  // if Create produced no window.
  void SetUp() override {
    mainWindow = kx::CreateHostMainWindow();
    context->mainWindow = mainWindow;
    handlers.RouteFrom(*context);
    // The context owns this Communicator: ContextScope's destructor calls Destroy and deletes it
    // after TearDown has run.
    context->communicator = new Communicator();
    context->communicator->Create(mainWindow);
    window = context->communicator->Window();
    ASSERT_TRUE(window);
  }
  // Destroying the main window also destroys its child windows, including the message window; the
  // context member, destroyed after TearDown, then releases the Communicator.
  void TearDown() override { DestroyWindow(mainWindow); }
  // Clears the record first so the result holds only the calls this one message caused; every
  // message is expected to return 0 from the window procedure.
  std::vector<std::string> Send(UINT code, WPARAM wParam, LPARAM lParam) {
    handlers.calls.clear();
    EXPECT_EQ(SendMessageW(window, code, wParam, lParam), 0);
    return handlers.calls;
  }
  // SerializePartialAsString writes the fields even where a full initialization check would fail;
  // dataWord goes through to SendFrame, and a test passes KxChannelMessageId() + 1 there to send a
  // frame under a foreign id.
  std::vector<std::string> Frame(const std::string& typeName, const KxUI::ProtoBuf::ZaRovavozMessage& values,
                                 ULONG_PTR dataWord = 0) {
    handlers.calls.clear();
    EXPECT_EQ(SendFrame(window, nullptr, typeName, values.SerializePartialAsString(), dataWord), 0);
    return handlers.calls;
  }

  // Declared first, so it is destroyed last, after the handlers and the window handles.
  ContextScope context;
  // Receives calls through every interface that RouteFrom installs in the context.
  RecordingHandlers handlers;
  HWND mainWindow = nullptr;
  HWND window = nullptr;
};

using Calls = std::vector<std::string>;

}  // namespace

// The message window is a hidden child of the main window, found by its class name and a title
// that depends on KxHostVersion. The title is fixed when Create runs, so g_testHostVersion goes
// back to 16 before the check and later tests keep the default title.
TEST_F(Channel, MessageWindowIsAHiddenChildTitledByTheBuild) {
  EXPECT_EQ(GetParent(window), mainWindow);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(FindWindowExW(mainWindow, nullptr, L"KxC_Communicator", L"ZeVuvadaz.EzEveduREVE.D6"), window);

  // Version 14 selects a different title for a second Communicator created now.
  g_testHostVersion = 14;
  Communicator x4;
  x4.Create(mainWindow);
  g_testHostVersion = 16;
  EXPECT_EQ(FindWindowExW(mainWindow, nullptr, L"KxC_Communicator", L"ZaRovavoz.KxCorelDRAW.X4"), x4.Window());
  // After Destroy no window with that title remains under the main window.
  x4.Destroy();
  EXPECT_FALSE(FindWindowExW(mainWindow, nullptr, nullptr, L"ZaRovavoz.KxCorelDRAW.X4"));
}

// The named flag is wParam == 1, so 1027 with wParam 2 passes 0. lParam picks the variant: 0 and 1
// on 1034 choose horizontal and vertical, 0 to 2 on 1037 choose docker paging or smart and plain
// paging, and a value past the known variants calls nothing. An argument of -1 means the message
// carried no value.
TEST_F(Channel, CommandCodesReachTheirHandlersWithTheNamedFlag) {
  struct Case {
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
    Calls expected;
  };
  // The numbers the docker and outside windows send.
  const Case cases[] = {
      {1025, 0, 0, {}},  // no application: nothing to preprocess
      {1026, 1, 0, {"OnSettingsCommand()"}},
      {1027, 1, 0, {"OnSmartProcessCommand(1)"}},
      {1027, 2, 0, {"OnSmartProcessCommand(0)"}},
      {1028, 1, 0, {"TogglePreflightWindow()"}},
      {1028, 1, 1, {}},
      {1029, 1, 0, {"OnAutoGroupCommand(1)"}},
      {1029, 0, 1, {"OnSameGroupCommand(0,-1,-1)"}},
      {1029, 1, 2, {}},
      {1030, 1, 7, {"OnAutoBleedCommand(1,-1,-1,-1,-1,-1)"}},
      {1031, 0, 0, {"OnBleedLineCommand(0,-1,-1,-1,-1)"}},
      {1032, 1, 0, {"OnStandardSizeCommand(1,-1,-1)"}},
      {1033, 1, 0, {"OnStandardBorderCommand(1,-1,-1)"}},
      {1034, 1, 0, {"OnDuplicateHoriCommand(1)"}},
      {1034, 1, 1, {"OnDuplicateVertCommand(1)"}},
      {1034, 1, 2, {}},
      {1035, 0, 0, {"OnAlignmentHoriCommand(0)"}},
      {1035, 1, 1, {"OnAlignmentVertCommand(1)"}},
      {1036, 1, 0, {"OnRotateAngleCommand(1)"}},
      {1037, 1, 0, {"RequestDockerAutoPage()"}},
      {1037, 1, 1, {"OnPagingCommand(1,1)"}},
      {1037, 0, 2, {"OnPagingCommand(0,0)"}},
      {1037, 1, 3, {}},
      {1038, 1, 0, {"OnMakeUVCommand(1)"}},
      {1039, 1, 0, {"OnSaveCommand()"}},
      {1040, 0, 0, {"OnCheckUpdateCommand()"}},
      {1041, 0, 0, {"OnAutoPreflightCommand()"}},
      {1042, 0, 0, {"ShowOrderSheetMenu(window)"}},
      {1043, 0, 0, {"GenerateOrderSheet()"}},
      {1044, 0, 0, {"SaveOrderSheet()"}},
      {1045, 0, 0, {"OnPublishPdfCommand()"}},
      {1046, 0, 0, {"SendProductModels()"}},
      {1047, 5, 6, {"RelayToDocker(5,6)"}},
      {2024, 0, 0, {"SendShowData()"}},
      {1048, 1, 0, {}},  // no command
      {2023, 0, 0, {}},
  };
  // The streamed code, wParam and lParam identify the failing row.
  for (const Case& c : cases) {
    EXPECT_EQ(Send(c.code, c.wParam, c.lParam), c.expected) << c.code << " " << c.wParam << " " << c.lParam;
  }
}

// Menu ids 111 and 112 run the order sheet commands, and 113 runs nothing. Only the low word of
// wParam is read, so (1 << 16) | 111 still generates the sheet.
TEST_F(Channel, MenuCommandsOfTheOrderSheet) {
  EXPECT_EQ(Send(WM_COMMAND, 111, 0), Calls{"GenerateOrderSheet()"});
  EXPECT_EQ(Send(WM_COMMAND, 112, 0), Calls{"SaveOrderSheet()"});
  EXPECT_EQ(Send(WM_COMMAND, 113, 0), Calls{});
  EXPECT_EQ(Send(WM_COMMAND, (1u << 16) | 111, 0), Calls{"GenerateOrderSheet()"});  // low word only
}

// PanelValues takes bleed, edge, final width and height, standard width and height, and bleed
// type, in that order, and these frames pass named as 1. For MakeUp and Mouth the standard sizes
// carry the across and down counts, truncated rather than rounded: 3.9 and 2.2 become 3 and 2, and
// 2.999 becomes 2.
TEST_F(Channel, ValueFramesRunNamedWithTheirValues) {
  const auto v = PanelValues(3, 0.5, 90, 54, 92, 56, 2);
  EXPECT_EQ(Frame("AutoBleed", v), Calls{"OnAutoBleedCommand(1,3,0.5,90,54,2)"});
  EXPECT_EQ(Frame("BleedLine", v), Calls{"OnBleedLineCommand(1,3,0.5,90,54)"});
  EXPECT_EQ(Frame("StandardSize", v), Calls{"OnStandardSizeCommand(1,92,56)"});
  EXPECT_EQ(Frame("StandardBorder", v), Calls{"OnStandardBorderCommand(1,92,56)"});
  EXPECT_EQ(Frame("SameGroup", v), Calls{"OnSameGroupCommand(1,92,56)"});
  // AutoPage passes only the bleed value, here 3.
  EXPECT_EQ(Frame("AutoPage", v), Calls{"OnAutoPagingCommand(3)"});
  EXPECT_EQ(Frame("MakeUp", PanelValues(3, 0, 90, 54, 3.9, 2.2, 0)), Calls{"OnMakeUpCommand(90,54,3,2,3)"});
  EXPECT_EQ(Frame("Mouth", PanelValues(0, 0, 90, 54, 4, 2.999, 0)), Calls{"OnMouthCommand(90,54,4,2)"});
  // -1 (a value request between core and docker) is no value the panel sends.
  EXPECT_EQ(Frame("AutoBleed", PanelValues(-1, -1, 90, 54, -1, -1, 0)), Calls{});
}

// Type names must match exactly, so a change of case or a trailing space drops the frame.
// SelectSize and ProModelDB are names the core sends to the docker, and they run nothing when
// received here. A frame under any other data id is also ignored.
TEST_F(Channel, FramesThatAreIgnored) {
  const auto v = PanelValues(3, 0.5, 90, 54, 92, 56, 2);
  EXPECT_EQ(Frame("autobleed", v), Calls{});
  EXPECT_EQ(Frame("AutoBleed ", v), Calls{});
  EXPECT_EQ(Frame("SelectSize", v), Calls{});
  EXPECT_EQ(Frame("ProModelDB", v), Calls{});
  EXPECT_EQ(Frame("AutoBleed", v, KxChannelMessageId() + 1), Calls{});

  // A record with no bytes, and bytes that are no frame at all.
  COPYDATASTRUCT empty{KxChannelMessageId(), 0, nullptr};
  // A zero-length record is dropped without a call, and the window still returns 0.
  EXPECT_EQ(SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty)), 0);
  char junk[] = "\xff\xff\xff\xff";
  // Four bytes that do not parse as a frame are dropped the same way.
  COPYDATASTRUCT damaged{KxChannelMessageId(), 4, junk};
  EXPECT_EQ(SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&damaged)), 0);
  // The last Frame call cleared the record, so any call here could only come from one of the two
  // raw records.
  EXPECT_TRUE(handlers.calls.empty());
}

// Each of these frames runs nothing: NaN, infinity, across or down counts of 3e9 or -3e9 that lie
// outside an int, and 2147483647.5, half past the largest int.
TEST_F(Channel, FramesWithUnusableNumbersAreDropped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Frame("AutoBleed", PanelValues(nan, 0.5, 90, 54, 0, 0, 2)), Calls{});
  EXPECT_EQ(Frame("StandardSize", PanelValues(0, 0, 0, 0, inf, 56, 0)), Calls{});
  EXPECT_EQ(Frame("MakeUp", PanelValues(3, 0, 90, 54, 3e9, 2, 0)), Calls{});
  EXPECT_EQ(Frame("Mouth", PanelValues(0, 0, 90, 54, 2, -3e9, 0)), Calls{});
  EXPECT_EQ(Frame("MakeUp", PanelValues(3, 0, 90, 54, 2147483647.5, 1, 0)), Calls{});
}

// Each value at the limit the docker lets a user send runs; just past it the
// frame is dropped.
TEST_F(Channel, FramesOutsideWhatTheDockerSendsAreDropped) {
  // runs says whether exactly one handler call is expected.
  struct Case {
    const char* frame;
    double bleed, edge, finalWidth, finalHeight, standardWidth, standardHeight;
    int bleedType;
    bool runs;
  };
  // big is the highest value the panel's spin boxes allow, and past is one hundredth above it.
  const double big = 16777200, past = 16777200.01;
  // For AutoBleed, bleed starts at 1 (0.99 drops), edge starts at 0.2 (0.19 drops), final sizes
  // start at 0 and bleed type runs from 0 to 3. StandardSize needs both standard sizes above 0.
  // For MakeUp, across and down run from 1 to 100 before truncation, so 0.5 drops. Mouth accepts a
  // bleed of 0 but not -1.
  const Case cases[] = {
      {"AutoBleed", 1, 0.2, 0, 0, 0, 0, 0, true},
      {"AutoBleed", big, big, big, big, big, big, 3, true},
      {"AutoBleed", 0.99, 0.5, 90, 54, 0, 0, 0, false},
      {"AutoBleed", -50, 0.5, -90, -54, 0, 0, 0, false},
      {"AutoBleed", past, 0.5, 90, 54, 0, 0, 0, false},
      {"AutoBleed", 3, 0.19, 90, 54, 0, 0, 0, false},
      {"AutoBleed", 3, 0.5, past, 54, 0, 0, 0, false},
      {"AutoBleed", 3, 0.5, 90, -0.01, 0, 0, 0, false},
      {"AutoBleed", 3, 0.5, 90, 54, 0, 0, 4, false},
      {"AutoBleed", 3, 0.5, 90, 54, 0, 0, -1, false},
      {"BleedLine", 3, 0.5, 90, 54, past, 0, 0, false},
      {"StandardSize", 1, 0.2, 0, 0, 0.01, 0.01, 0, true},
      {"StandardSize", 1, 0.2, 0, 0, 0, 56, 0, false},
      {"StandardSize", 1, 0.2, 0, 0, 1e300, 56, 0, false},
      {"StandardBorder", 1, 0.2, 0, 0, 92, 0, 0, false},
      {"SameGroup", 1, 0.2, 0, 0, 92, -1, 0, false},
      {"AutoPage", 0, 0.2, 0, 0, 0, 0, 0, false},
      {"MakeUp", 1, 0, 1, 1, 1, 1, 0, true},
      {"MakeUp", 3, 0, 99999999.99, 90, 100, 100, 0, true},
      {"MakeUp", 0.5, 0, 90, 54, 2, 2, 0, false},
      {"MakeUp", 3, 0, 0.9, 54, 2, 2, 0, false},
      {"MakeUp", 3, 0, 90, 54, 101, 2, 0, false},
      {"MakeUp", 3, 0, 90, 54, 2, 0.5, 0, false},
      {"Mouth", 0, 0, 90, 54, 2, 2, 0, true},
      {"Mouth", -1, 0, 90, 54, 2, 2, 0, false},
      {"Mouth", 0, 0, 1e9, 54, 2, 2, 0, false},
  };
  for (const Case& c : cases) {
    const auto values =
        PanelValues(c.bleed, c.edge, c.finalWidth, c.finalHeight, c.standardWidth, c.standardHeight, c.bleedType);
    // Only the number of calls is compared: one when the row should run, none when it is dropped.
    EXPECT_EQ(Frame(c.frame, values).size(), c.runs ? 1u : 0u)
        << c.frame << " " << c.bleed << " " << c.edge << " " << c.finalWidth << " " << c.finalHeight << " "
        << c.standardWidth << " " << c.standardHeight << " " << c.bleedType;
  }
}

// Every frame, every value it carries: at each end of what the docker can put
// in it the frame runs, one hundredth past it the frame is dropped.
TEST_F(Channel, EachValueAtAndPastTheDockersLimits) {
  using Message = KxUI::ProtoBuf::ZaRovavozMessage;
  // Names one value of a frame, says how to write it into a message, and gives the inclusive range
  // the docker can send for it.
  struct Limit {
    const char* value;
    void (*set)(Message&, double);
    double lowest, highest;
  };
  const double big = 16777200;  // the panel's spin boxes
  const Limit bleed{"bleed", [](Message& m, double v) { m.set_bleedwidth(v); }, 1, big};
  const Limit edge{"edge", [](Message& m, double v) { m.set_edgefault(v); }, 0.2, big};
  const Limit finalWidth{"finalWidth", [](Message& m, double v) { m.set_finalwidth(v); }, 0, big};
  const Limit finalHeight{"finalHeight", [](Message& m, double v) { m.set_finalheight(v); }, 0, big};
  const Limit standardWidth{"standardWidth", [](Message& m, double v) { m.set_standardwidth(v); }, 0, big};
  const Limit standardHeight{"standardHeight", [](Message& m, double v) { m.set_standardheight(v); }, 0, big};
  // The bleed type is an integer field, so its setter truncates the double it is given.
  const Limit bleedType{"bleedType", [](Message& m, double v) { m.set_bleedtype(static_cast<int>(v)); }, 0, 3};
  // Sent only with both standard sizes above 0: 0.01 is the least the panel shows.
  const Limit sizedWidth{"standardWidth", standardWidth.set, 0.01, big};
  const Limit sizedHeight{"standardHeight", standardHeight.set, 0.01, big};
  // Product models: the settings dialog's editors, and at least 1 for the docker to send one.
  const Limit modelWidth{"modelWidth", finalWidth.set, 1, 99999999.99};
  const Limit modelHeight{"modelHeight", finalHeight.set, 1, 99999999.99};
  // MakeUp and Mouth reuse the panel's fields: across travels in standardwidth and down in
  // standardheight, while model width and height use the final size fields.
  const Limit across{"across", standardWidth.set, 1, 100};
  const Limit down{"down", standardHeight.set, 1, 100};
  // MakeUp needs a bleed of at least 1, while Mouth accepts 0.
  const Limit makeUpBleed{"bleed", bleed.set, 1, big};
  const Limit mouthBleed{"bleed", bleed.set, 0, big};

  // The panel frames allow zero standard sizes; the sized list replaces those two limits with a
  // floor of 0.01.
  const std::vector<Limit> panel{bleed, edge, finalWidth, finalHeight, standardWidth, standardHeight, bleedType};
  const std::vector<Limit> sized{bleed, edge, finalWidth, finalHeight, sizedWidth, sizedHeight, bleedType};
  const struct {
    const char* frame;
    Message base;
    std::vector<Limit> limits;
  } frames[] = {
      {"AutoBleed", PanelValues(3, 0.5, 90, 54, 92, 56, 2), panel},
      {"BleedLine", PanelValues(3, 0.5, 90, 54, 92, 56, 2), panel},
      {"AutoPage", PanelValues(3, 0.5, 90, 54, 92, 56, 2), panel},
      {"StandardSize", PanelValues(3, 0.5, 90, 54, 92, 56, 2), sized},
      {"StandardBorder", PanelValues(3, 0.5, 90, 54, 92, 56, 2), sized},
      {"SameGroup", PanelValues(3, 0.5, 90, 54, 92, 56, 2), sized},
      {"MakeUp", PanelValues(3, 0, 90, 54, 4, 2, 0), {makeUpBleed, modelWidth, modelHeight, across, down}},
      {"Mouth", PanelValues(0, 0, 90, 54, 4, 2, 0), {mouthBleed, modelWidth, modelHeight, across, down}},
  };
  // Each base message must run on its own first, so any drop in the loop below comes from the one
  // value changed.
  for (const auto& f : frames) {
    ASSERT_EQ(Frame(f.frame, f.base).size(), 1u) << f.frame;
    for (const Limit& limit : f.limits) {
      // The setter pointer identifies the bleed type. Its values are whole numbers, so it steps by
      // 1, giving tries of -1 and 4, while every other value steps by 0.01.
      const double step = limit.set == bleedType.set ? 1 : 0.01;
      const struct {
        double value;
        bool runs;
      } tries[] = {
          {limit.lowest, true}, {limit.highest, true}, {limit.lowest - step, false}, {limit.highest + step, false}};
      for (const auto& t : tries) {
        // Each try starts from a fresh copy of the base, so the other values stay valid.
        Message m = f.base;
        limit.set(m, t.value);
        EXPECT_EQ(Frame(f.frame, m).size(), t.runs ? 1u : 0u) << f.frame << " " << limit.value << " " << t.value;
      }
    }
  }
}

// Dropped frames are logged as warnings that name the frame type. The log path comes from the
// common application data folder and the fixed local time: 2024-02-03 gives
// log/2024-02/2024-02-03.log under it.
TEST_F(Channel, DroppedFramesAreLogged) {
  CommonAppData appData;
  kx::test::SetLocalTime(QDateTime(QDate(2024, 2, 3), QTime(10, 0)));
  context->SetupLogging();
  Frame("MakeUp", PanelValues(3, 0, 90, 54, 3e9, 2, 0));
  Frame("AutoBleed", PanelValues(std::nan(""), 0.5, 90, 54, 0, 0, 2));
  // Shutting log4cpp down closes its appenders before the file is read.
  log4cpp::Category::shutdown();
  kx::test::ClearLocalTime();
  const std::string text = ReadFile(appData.path() + "/RaDiza/KxCorelDRAW/log/2024-02/2024-02-03.log");
  EXPECT_NE(text.find("WARN KxP : 丢弃通道数据[MakeUp]"), std::string::npos) << text;
  EXPECT_NE(text.find("WARN KxP : 丢弃通道数据[AutoBleed]"), std::string::npos) << text;
}

// A WM_CLOSE, whether sent or posted to the message window, does not destroy it. The window stays
// alive and keeps dispatching, and the refusal is logged as a warning.
TEST_F(Channel, CloseRequestsAreIgnored) {
  CommonAppData appData;
  kx::test::SetLocalTime(QDateTime(QDate(2024, 2, 3), QTime(10, 0)));
  context->SetupLogging();
  EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
  ASSERT_TRUE(IsWindow(window));
  PostMessageW(window, WM_CLOSE, 0, 0);
  // The posted WM_CLOSE is delivered only once pending messages are pumped.
  kx::PumpPostedMessages();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(Send(KxChannelCommand::Group, 1, 0), Calls{"OnAutoGroupCommand(1)"});
  log4cpp::Category::shutdown();
  kx::test::ClearLocalTime();
  const std::string text = ReadFile(appData.path() + "/RaDiza/KxCorelDRAW/log/2024-02/2024-02-03.log");
  EXPECT_NE(text.find("WARN KxP : 忽略消息窗口收到的WM_CLOSE"), std::string::npos) << text;
}

// With the context's stopped flag set, numeric commands, menu commands and frames all run nothing.
TEST_F(Channel, NothingIsDispatchedOnceStopped) {
  context->stopped = true;
  EXPECT_EQ(Send(KxChannelCommand::Group, 1, 0), Calls{});
  EXPECT_EQ(Send(WM_COMMAND, 111, 0), Calls{});
  EXPECT_EQ(Frame("AutoBleed", PanelValues(3, 0.5, 90, 54, 0, 0, 2)), Calls{});
}

namespace {
// Three handlers throw before anything is recorded: one with a standard exception and two with
// host errors.
struct ThrowingHandlers : RecordingHandlers {
  void OnAutoGroupCommand(bool) override { throw kx::HostError(E_POINTER); }
  void OnSaveCommand() override { throw std::runtime_error("save failed"); }
  void GenerateOrderSheet() override { throw kx::HostError(E_FAIL); }
};
}  // namespace

// Exceptions from handlers end inside the window procedure, and each message still returns 0.
// Routing throwing replaces the fixture's handlers in the context, so the only recorded call is
// the MakeUV that follows.
TEST_F(Channel, ErrorsStopAtTheWindowProcedure) {
  ThrowingHandlers throwing;
  throwing.RouteFrom(*context);
  EXPECT_EQ(SendMessageW(window, KxChannelCommand::Group, 1, 0), 0);
  EXPECT_EQ(SendMessageW(window, KxChannelCommand::Save, 1, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 111, 0), 0);  // a menu item, too
  // The window goes on working.
  EXPECT_EQ(SendMessageW(window, KxChannelCommand::MakeUV, 1, 0), 0);
  EXPECT_EQ(throwing.calls, Calls{"OnMakeUVCommand(1)"});
}

// The fake docker under the main window receives what SendFrameToDocker writes. Under protobuf
// encoding, each of the six doubles takes a one-byte key and eight bytes, 6 × 9 = 54, and the
// bleed type takes a one-byte key plus its varint, 11, for 65 bytes in all.
TEST_F(Channel, SenderWritesTheFrameFormat) {
  FakeDocker docker(mainWindow);
  SendFrameToDocker("FinalSize", PanelValues(-1, -1, 90, 54, -1, -1, -1));
  ASSERT_EQ(docker.frames.size(), 1u);
  EXPECT_EQ(docker.frames[0].typeName, "FinalSize");
  EXPECT_EQ(docker.frames[0].values.finalwidth(), 90);
  // BleedType -1 is written as a ten-byte varint.
  EXPECT_EQ(docker.frames[0].rawData.size(), 6u * 9u + 11u);
}
