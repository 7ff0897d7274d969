// The docker's message window: value requests from the core, frames it shows,
// and the window's life across controls.
#include "DockerFixture.h"
#include "KxUtf8ToAnsi.h"
#include "QCommunicator.h"
#include "RawProtoBuf.pb.h"

#include <memory>

namespace kxtest {
namespace {

// Drives the docker's hidden window from the core's side. Certain user codes ask the docker to
// reply with a named frame of panel values, WM_COPYDATA frames carrying the channel id set panel
// fields, and any other code goes to DefWindowProcW. Each test calls Load so the window exists and
// the core's record starts empty. Later tests destroy and replace controls to show the window
// stays with the host, follows the newest control and drops messages while none is attached.
struct RequestCase {
  UINT code;
  const char* answerWithSizes;     // standard and finished sizes filled
  const char* answerWithoutSizes;  // every size field 0
};

// Each request code with the frame type it should produce; nullptr means no frame. With all four
// size fields at 0, the SameGroup, StandardSize and StandardBorder requests send nothing, while
// the other three still answer.
const RequestCase kRequests[] = {
    {WM_USER + 5, "SameGroup", nullptr},      {WM_USER + 6, "AutoBleed", "AutoBleed"},
    {WM_USER + 7, "BleedLine", "BleedLine"},  {WM_USER + 8, "StandardSize", nullptr},
    {WM_USER + 9, "StandardBorder", nullptr}, {WM_USER + 13, "AutoPage", "AutoPage"},
};

TEST_F(DockerTest, ValueRequestsAreAnsweredWithPanelFrames) {
  Load();
  // Two passes over the same window: FillPanel restores the fields each time, and the second pass
  // then zeroes both the finished and the standard sizes.
  for (bool withSizes : {true, false}) {
    FillPanel();
    if (!withSizes)
      for (const char* field : {"dBox_W", "dBox_H", "dBox_sizeW", "dBox_sizeH"}) SetValue(field, 0);
    for (const RequestCase& c : kRequests) {
      SCOPED_TRACE(std::to_string(c.code) + (withSizes ? " with sizes" : " without sizes"));
      core->Clear();
      // The core's wParam and lParam, which the docker ignores.
      WPARAM wParam = c.code == WM_USER + 13 ? 1 : 0;
      LPARAM lParam = c.code == WM_USER + 5 ? 1 : 0;
      // The record is read straight after this call without pumping messages, so any reply reaches
      // the core before SendMessageW returns.
      EXPECT_EQ(SendMessageW(DockerWindow(), c.code, wParam, lParam), 0);
      const char* expected = withSizes ? c.answerWithSizes : c.answerWithoutSizes;
      if (!expected) {
        EXPECT_TRUE(core->Received().empty());
        continue;
      }
      ASSERT_EQ(core->Received().size(), 1u);
      const ReceivedMessage& got = core->Received()[0];
      EXPECT_EQ(got.typeName, expected);
      // These are FillPanel's values: bleed width 3, edge tolerance 0.5, finished width 90,
      // standard height 297, and bleed type 1 from the combo's index.
      EXPECT_DOUBLE_EQ(got.values.bleedwidth(), 3);
      EXPECT_DOUBLE_EQ(got.values.edgefault(), 0.5);
      EXPECT_DOUBLE_EQ(got.values.finalwidth(), withSizes ? 90 : 0);
      EXPECT_DOUBLE_EQ(got.values.standardheight(), withSizes ? 297 : 0);
      EXPECT_EQ(got.values.bleedtype(), 1);
    }
  }
}

// Includes codes the docker itself sends to the core; each must return exactly what DefWindowProcW
// returns for the same arguments.
TEST_F(DockerTest, OtherCodesGoToTheDefaultProcedureAndReachNoHandler) {
  Load();
  FillPanel();
  const UINT codes[] = {WM_USER + 1,  WM_USER + 2,  WM_USER + 4,  WM_USER + 10, WM_USER + 11, WM_USER + 12,
                        WM_USER + 14, WM_USER + 22, WM_USER + 23, 2024,         WM_COMMAND};
  for (UINT code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(SendMessageW(DockerWindow(), code, 1, 1), DefWindowProcW(DockerWindow(), code, 1, 1));
  }
  EXPECT_TRUE(core->Received().empty());
}

TEST_F(DockerTest, FramesWithAForeignDataWordAreIgnored) {
  Load();
  FillPanel();
  std::string payload;
  // The values run bleed width, edge tolerance, finished width and height, standard width and
  // height; SelectSize takes only the last two, here 11 and 22.
  Values(-1, -1, -1, -1, 11, 22).SerializePartialToString(&payload);
  KxC::Quillmark::KxProtoBuf::RawProtoBuf frame;
  frame.set_typename_("SelectSize");
  frame.set_rawdata(payload);
  std::string bytes;
  frame.SerializePartialToString(&bytes);
  // dwData is one past the channel id, so the frame is dropped and dBox_sizeW keeps FillPanel's
  // 210.
  COPYDATASTRUCT record{ChannelId() + 1, static_cast<DWORD>(bytes.size()), bytes.data()};
  EXPECT_EQ(SendMessageW(DockerWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 210);
  record.dwData = ChannelId();
  EXPECT_EQ(SendMessageW(DockerWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 11);
  EXPECT_DOUBLE_EQ(Value("dBox_sizeH"), 22);
}

// SerializePartialToString writes the message even if required fields are unset, so frames with
// missing values can still be built.
std::string Payload(const KxUI::ProtoBuf::ZaRovavozMessage& values) {
  std::string bytes;
  values.SerializePartialToString(&bytes);
  return bytes;
}

TEST_F(DockerTest, CoreFramesFillTheirFields) {
  Load();
  FillPanel();  // bleed width 3
  HWND docker = DockerWindow();

  // "FinalSize" from auto group: bleed -1, nothing taken off.
  SendFrame(docker, core->Window(), "FinalSize", Payload(Values(-1, -1, 100, 60, -1, -1)));
  EXPECT_DOUBLE_EQ(Value("dBox_W"), 100);
  EXPECT_DOUBLE_EQ(Value("dBox_H"), 60);
  // With a bleed in the frame, twice the panel's bleed width comes off.
  SendFrame(docker, core->Window(), "FinalSize", Payload(Values(2, -1, 100, 60, -1, -1)));
  // The subtracted bleed is the panel's 3, not the frame's 2: 100 - 2*3 = 94 and 60 - 2*3 = 54.
  EXPECT_DOUBLE_EQ(Value("dBox_W"), 94);
  EXPECT_DOUBLE_EQ(Value("dBox_H"), 54);

  SendFrame(docker, core->Window(), "SelectSize", Payload(Values(-1, -1, -1, -1, 48.5, 12.25)));
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 48.5);
  EXPECT_DOUBLE_EQ(Value("dBox_sizeH"), 12.25);
  EXPECT_DOUBLE_EQ(Value("dBox_W"), 94);

  // "GetShowData" carries no bleed type; only the first two values are used,
  // each held to its field's range.
  SendFrame(docker, core->Window(), "GetShowData", Payload(Values(0.5, 0.75, 1, 2, 3, 4)));
  // 0.5 is below the bleed-width minimum of 1 and is raised to it; 0.75 is above the edge minimum
  // 0.2 and is kept.
  EXPECT_DOUBLE_EQ(Value("dBox_bleedwidth"), 1);
  EXPECT_DOUBLE_EQ(Value("dBox_edgefault"), 0.75);
  // The frame's 1, 2, 3 and 4 reach neither the finished nor the standard sizes.
  EXPECT_DOUBLE_EQ(Value("dBox_W"), 94);
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 48.5);

  // Unknown names, wrong case and garbage change nothing.
  SendFrame(docker, core->Window(), "selectsize", Payload(Values(-1, -1, -1, -1, 1, 1)));
  SendFrame(docker, core->Window(), "AutoBleed", Payload(Values(9, 9, 9, 9, 9, 9)));
  SendFrame(docker, core->Window(), "", "");
  const char garbage[] = "\xff\xff\xff\xff";
  COPYDATASTRUCT record{ChannelId(), 4, const_cast<char*>(garbage)};
  SendMessageW(docker, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
  // A null data pointer with a nonzero size must be dropped without being read.
  COPYDATASTRUCT empty{ChannelId(), 16, nullptr};
  SendMessageW(docker, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty));
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 48.5);
  EXPECT_DOUBLE_EQ(Value("dBox_bleedwidth"), 1);
  EXPECT_TRUE(core->Received().empty());
}

TEST_F(DockerTest, SecondControlTakesOverTheWindow) {
  Load();
  HWND first = DockerWindow();
  auto second = std::make_unique<KxCorelDRAWATL>();
  second->onHtmlLoad(HostAsInt(), 16);
  kx::PumpPostedMessages();
  // One window, the same one, now naming the second control.
  EXPECT_EQ(DockerWindow(), first);
  EXPECT_EQ(FindWindowExW(host, first, nullptr, L"KxC_ATLQT_1"), nullptr);

  SendFrame(first, core->Window(), "SelectSize", Payload(Values(-1, -1, -1, -1, 31, 41)));
  EXPECT_DOUBLE_EQ(second->findChild<QDoubleSpinBox*>("dBox_sizeW")->value(), 31);
  // The first control was never filled and keeps 0, so the frame went only to the second.
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 0);

  // The first control going away leaves the second in place.
  control.reset();
  // Destroying the first control does not unhook the window from the second.
  SendFrame(first, core->Window(), "SelectSize", Payload(Values(-1, -1, -1, -1, 5, 6)));
  EXPECT_DOUBLE_EQ(second->findChild<QDoubleSpinBox*>("dBox_sizeW")->value(), 5);
  second.reset();
}

TEST_F(DockerTest, MessagesAfterTheControlIsGoneAreDropped) {
  Load();
  HWND docker = DockerWindow();
  control.reset();
  ASSERT_TRUE(IsWindow(docker));  // the window stays with the host
  // The window's user data is zeroed when the control is destroyed.
  EXPECT_EQ(GetWindowLongPtrW(docker, GWLP_USERDATA), 0);
  // Under AddressSanitizer a frame reaching the freed object would abort.
  EXPECT_EQ(SendFrame(docker, core->Window(), "SelectSize", Payload(Values(-1, -1, -1, -1, 5, 6))), 0);
  // A request code is answered with 0 and sends nothing once no control is attached.
  EXPECT_EQ(SendMessageW(docker, WM_USER + 6, 0, 0), 0);
  EXPECT_TRUE(core->Received().empty());

  // A new control opens it again.
  control = std::make_unique<KxCorelDRAWATL>();
  control->onHtmlLoad(HostAsInt(), 16);
  EXPECT_EQ(DockerWindow(), docker);
  SendFrame(docker, core->Window(), "SelectSize", Payload(Values(-1, -1, -1, -1, 5, 6)));
  EXPECT_DOUBLE_EQ(Value("dBox_sizeW"), 5);
}

TEST_F(DockerTest, WindowIsAHiddenChildOfTheHostWithTheChannelClass) {
  Load();
  HWND docker = DockerWindow();
  ASSERT_NE(docker, nullptr);
  EXPECT_EQ(GetParent(docker), host);
  EXPECT_FALSE(IsWindowVisible(docker));
  wchar_t className[64] = {};
  GetClassNameW(docker, className, 64);
  EXPECT_STREQ(className, L"KxC_QCommunicator");
  EXPECT_EQ(KxC::Quillmark::Communication::ChannelMessageId(), ChannelId());
  // A second onHtmlLoad reuses it.
  control->onHtmlLoad(HostAsInt(), 16);
  EXPECT_EQ(DockerWindow(), docker);
  EXPECT_EQ(FindWindowExW(host, docker, nullptr, L"KxC_ATLQT_1"), nullptr);
}

TEST(DockerUtf8ToAnsi, ConvertsAndPassesNull) {
  EXPECT_EQ(Utf8ToAnsi(nullptr), nullptr);
  for (const char* text : {"", "AutoBleed", "自动出血"}) {
    // The caller owns the returned buffer, freed here with delete[]; the empty string still yields
    // a non-null buffer.
    std::unique_ptr<char[]> ansi(Utf8ToAnsi(text));
    ASSERT_NE(ansi, nullptr);
    EXPECT_STREQ(ansi.get(), text);  // the ANSI code page is UTF-8 here
  }
}

}  // namespace
}  // namespace kxtest
