// Window-channel frames: the bytes of a WM_COPYDATA frame into the core's
// window procedure, with the command layer replaced by a recorder. No value
// the docker's panel or settings dialog could not give may reach a command.
#include "FuzzSupport.h"

#include "Communicator.h"
#include "KxPluginContext.h"

#include <IKxChannelCommands.h>
#include <KxPanelLimits.h>
#include <KxProductModelRanges.h>

#include <windows.h>

#include <cmath>
#include <string>

namespace {

// The bounds come from the shared limit headers, so changing a limit there changes what this
// harness accepts.
constexpr double kPanelLength = KxPanelLimits::kLengthMaximum;
constexpr double kBleed = KxPanelLimits::kBleedWidthMinimum;
constexpr double kModelSize = KxProductModelRanges::kSize.maximum;  // the settings dialog's editors
constexpr double kModelCount = KxProductModelRanges::kCount.maximum;

// A false condition ends the run through kxfuzz::Require with the message. Integer arguments
// convert to double, so In(4, 0, 3, "bleed type") fails with "bleed type outside its range:
// 4.000000"; NaN and infinities fail as well.
void In(double value, double minimum, double maximum, const char* what) {
  kxfuzz::Require(std::isfinite(value) && value >= minimum && value <= maximum,
                  std::string(what) + " outside its range: " + std::to_string(value));
}

// Every value checked against what the docker could send.
class CheckingHandlers : public IKxChannelCommands {
 public:
  // The leading flag is not checked, only the numbers.
  void OnAutoBleedCommand(bool, double bleed, double edge, double width, double height, int type) override {
    Panel(bleed, edge, width, height);
    In(type, 0, 3, "bleed type");
  }
  void OnBleedLineCommand(bool, double bleed, double edge, double width, double height) override {
    Panel(bleed, edge, width, height);
  }
  void OnStandardSizeCommand(bool, double width, double height) override { Sizes(width, height); }
  void OnStandardBorderCommand(bool, double width, double height) override { Sizes(width, height); }
  void OnSameGroupCommand(bool, double width, double height) override { Sizes(width, height); }
  // The bleed is checked like the other bleed widths, and the call then reports success.
  bool OnAutoPagingCommand(double bleed) override {
    In(bleed, kBleed, kPanelLength, "bleed width");
    return true;
  }
  void OnMakeUpCommand(double width, double height, int across, int down, double bleed) override {
    Model(width, height, across, down);
    In(bleed, kBleed, kPanelLength, "bleed width");
  }
  void OnMouthCommand(double width, double height, int across, int down) override {
    Model(width, height, across, down);
  }
  // A frame runs nothing else; a call here means it did. (The frame's own,
  // save and bill commands are out of a frame's reach by their type.)
  void OnPreprocessCommand(const kxhost::Document&, bool, int) override { Unexpected("preprocess"); }
  void OnSmartProcessCommand(bool) override { Unexpected("smart process"); }
  void OnAutoGroupCommand(bool) override { Unexpected("auto group"); }
  void OnDuplicateHoriCommand(bool) override { Unexpected("duplicate"); }
  void OnDuplicateVertCommand(bool) override { Unexpected("duplicate"); }
  void OnAlignmentHoriCommand(bool) override { Unexpected("alignment"); }
  void OnAlignmentVertCommand(bool) override { Unexpected("alignment"); }
  void OnRotateAngleCommand(bool) override { Unexpected("rotate"); }
  // Unexpected never returns, so these overrides with a return type need no return statement.
  int RequestDockerAutoPage() override { Unexpected("auto page request"); }
  bool OnPagingCommand(bool, bool) override { Unexpected("paging"); }
  void OnMakeUVCommand(bool) override { Unexpected("UV"); }
  void TogglePreflightWindow() override { Unexpected("preflight window"); }
  void OnAutoPreflightCommand() override { Unexpected("auto preflight"); }

 private:
  [[noreturn]] static void Unexpected(const char* what) {
    kxfuzz::Fail(std::string("a frame ran the ") + what + " command");
  }
  static void Panel(double bleed, double edge, double width, double height) {
    In(bleed, kBleed, kPanelLength, "bleed width");
    In(edge, KxPanelLimits::kEdgeFaultMinimum, kPanelLength, "edge fault");
    In(width, 0, kPanelLength, "finished width");
    In(height, 0, kPanelLength, "finished height");
  }
  static void Sizes(double width, double height) {
    // This is stricter than In alone: In accepts 0 against a lower bound of 0, but a width of 0
    // fails here.
    kxfuzz::Require(width > 0 && height > 0, "a standard size not above 0");
    In(width, 0, kPanelLength, "standard width");
    In(height, 0, kPanelLength, "standard height");
  }
  // Model sizes and counts start at 1, so a count of 0 fails.
  static void Model(double width, double height, int across, int down) {
    In(width, 1, kModelSize, "model width");
    In(height, 1, kModelSize, "model height");
    In(across, 1, kModelCount, "models across");
    In(down, 1, kModelCount, "models down");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both statics are built on the first input and kept for the whole run, so every input meets the
  // same context, whose handlers point at this recorder.
  static CheckingHandlers handlers;
  static KxPluginContext* context = [] {
    auto* made = new KxPluginContext();
    made->handlers = &handlers;
    g_pluginContext = made;
    return made;
  }();
  (void)context;
  // The frame points straight at the fuzzer's bytes and carries the channel id, as the docker
  // marks each frame it sends, so the input is taken as a frame body.
  COPYDATASTRUCT frame{};
  frame.dwData = KxChannelMessageId();
  frame.cbData = static_cast<DWORD>(size);
  frame.lpData = const_cast<uint8_t*>(data);
  // A null window handle and wParam 0 are passed; the input arrives only through the copy record.
  KxDispatchWindowMessage(nullptr, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&frame));
  return 0;
}
