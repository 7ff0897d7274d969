// Codes and frames that reach the core's message window.
#include "Communicator.h"
#include "KxChannel.h"
#include "IKxFrameCommands.h"
#include "KxPluginContext.h"

#include <IKxChannelCommands.h>
#include <IKxSaveCommands.h>
#include <KxChannelCommand.h>
#include <KxPanelLimits.h>
#include <KxProductModelRanges.h>
#include <KxTextConvert.h>
#include <RawProtoBuf.pb.h>
#include <ZaRovavoz/ZaRovavozMessage.pb.h>
#include <kxhost/Document.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

using KxC::Quillmark::KxProtoBuf::RawProtoBuf;
using KxUI::ProtoBuf::ZaRovavozMessage;

namespace {

// Item ids in the low word of WM_COMMAND; KxDispatchWindowMessage matches them below.
constexpr WORD kMenuGenerateOrderSheet = 111;
constexpr WORD kMenuSaveOrderSheet = 112;

// Checked for every kind, including fields that a kind's range test skips, such as edgefault for
// MakeUp and Mouth.
bool AllFinite(const ZaRovavozMessage& m) {
  return std::isfinite(m.bleedwidth()) && std::isfinite(m.edgefault()) && std::isfinite(m.finalwidth()) &&
         std::isfinite(m.finalheight()) && std::isfinite(m.standardwidth()) && std::isfinite(m.standardheight());
}

// A model count: the value truncated toward zero, when that fits an int.
bool ToCount(double value, int& count) {
  // For example, 3.9 gives 3 and -2.5 gives -2. The negated test also rejects NaN, whose
  // comparisons are all false, and 3e10, which is above INT_MAX.
  const double whole = std::trunc(value);
  if (!(whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX))) return false;
  count = static_cast<int>(whole);
  return true;
}

// The warning names the frame's type and the reason; nothing is logged without a context.
void Drop(const char* typeName, const char* why) {
  if (KxPluginContext* context = KxContext()) context->LogWarn("丢弃通道数据[%s]: %s", typeName, why);
}

void ReceiveFrame(const COPYDATASTRUCT* data, IKxChannelCommands& commands) {
  // Any WM_COPYDATA not marked with the channel message is ignored without a log.
  if (!data || data->dwData != KxChannelMessageId()) return;
  // A size above INT_MAX cannot be passed to the parser, and a nonzero size with a null pointer
  // cannot be read; a zero size with a null pointer parses as an empty frame.
  if (data->cbData > static_cast<DWORD>(INT_MAX) || (data->cbData > 0 && !data->lpData)) {
    Drop("?", "长度无效");
    return;
  }
  RawProtoBuf frame;
  // The parse result is not checked: whatever parsed goes on, and a type name that matches no
  // entry is then ignored.
  frame.ParsePartialFromArray(data->lpData, static_cast<int>(data->cbData));
  DispatchDockerCommand(frame, commands);
}

}  // namespace

namespace {

// What the docker can send in a frame: its panel's spin-box values, or a
// product model of the settings dialog. Anything else comes from no docker
// and would run a command with values no user could give.
enum class FrameValues {
  Panel,         // the panel as it is
  PanelSizes,    // the panel, sent only with both standard sizes above 0
  ProductModel,  // "MakeUp": the panel's bleed width, a product model's size and counts
  ProductMouth,  // "Mouth": the same with bleed width 0
};

constexpr double kPanelLengthMaximum = KxPanelLimits::kLengthMaximum;
constexpr double kModelSizeMaximum = KxProductModelRanges::kSize.maximum;  // the settings dialog's editors
constexpr double kModelCountMaximum = KxProductModelRanges::kCount.maximum;

// Both ends are inclusive; NaN is never within.
bool Within(double value, double minimum, double maximum) { return value >= minimum && value <= maximum; }

bool DockerCouldSend(FrameValues kind, const ZaRovavozMessage& m) {
  // Every kind requires a bleed type from 0 to 3, even the kinds whose command does not take it.
  if (!Within(m.bleedtype(), 0, 3)) return false;
  if (kind == FrameValues::ProductModel || kind == FrameValues::ProductMouth) {
    // MakeUp needs a bleed width of at least 1, while Mouth allows 0; the sizes must lie from 1 to
    // the dialog's size maximum, and the counts carried in the standard fields from 1 to its count
    // maximum.
    const double minimumBleed = kind == FrameValues::ProductModel ? KxPanelLimits::kBleedWidthMinimum : 0;
    return Within(m.bleedwidth(), minimumBleed, kPanelLengthMaximum) && Within(m.finalwidth(), 1, kModelSizeMaximum) &&
           Within(m.finalheight(), 1, kModelSizeMaximum) && Within(m.standardwidth(), 1, kModelCountMaximum) &&
           Within(m.standardheight(), 1, kModelCountMaximum);
  }
  // The smallest positive double, so PanelSizes rejects a standard size of 0 but accepts any
  // positive one; for example, standardwidth 0 drops SameGroup yet passes AutoBleed.
  const double minimumStandard = kind == FrameValues::PanelSizes ? std::nextafter(0.0, 1.0) : 0;
  return Within(m.bleedwidth(), KxPanelLimits::kBleedWidthMinimum, kPanelLengthMaximum) &&
         Within(m.edgefault(), KxPanelLimits::kEdgeFaultMinimum, kPanelLengthMaximum) &&
         Within(m.finalwidth(), 0, kPanelLengthMaximum) && Within(m.finalheight(), 0, kPanelLengthMaximum) &&
         Within(m.standardwidth(), minimumStandard, kPanelLengthMaximum) &&
         Within(m.standardheight(), minimumStandard, kPanelLengthMaximum);
}

// A frame of values the docker sends by name, and the command it runs.
struct ValueFrame {
  const char* name;
  FrameValues values;
  // across and down are the truncated counts, filled only when TakesCounts is true; other kinds
  // receive 0 and ignore them.
  void (*run)(IKxChannelCommands& h, const ZaRovavozMessage& m, int across, int down);
  // The standard width and height carry model counts across and down.
  bool TakesCounts() const { return values == FrameValues::ProductModel || values == FrameValues::ProductMouth; }
};

// Looked up by exact name.
const ValueFrame kValueFrames[] = {
    {"AutoBleed", FrameValues::Panel,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int, int) {
       // Frames always pass true as the first argument, where code messages pass whether wParam is
       // 1.
       h.OnAutoBleedCommand(true, m.bleedwidth(), m.edgefault(), m.finalwidth(), m.finalheight(), m.bleedtype());
     }},
    {"BleedLine", FrameValues::Panel,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int, int) {
       h.OnBleedLineCommand(true, m.bleedwidth(), m.edgefault(), m.finalwidth(), m.finalheight());
     }},
    {"StandardSize", FrameValues::PanelSizes,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int, int) {
       h.OnStandardSizeCommand(true, m.standardwidth(), m.standardheight());
     }},
    {"StandardBorder", FrameValues::PanelSizes,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int, int) {
       h.OnStandardBorderCommand(true, m.standardwidth(), m.standardheight());
     }},
    {"AutoPage", FrameValues::Panel,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int, int) { h.OnAutoPagingCommand(m.bleedwidth()); }},
    {"MakeUp", FrameValues::ProductModel,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int across, int down) {
       // The model's size comes from the final width and height, its counts from the standard
       // width and height.
       h.OnMakeUpCommand(m.finalwidth(), m.finalheight(), across, down, m.bleedwidth());
     }},
    {"Mouth", FrameValues::ProductMouth,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int across, int down) {
       // The bleed width is checked to be at least 0 but is not passed on.
       h.OnMouthCommand(m.finalwidth(), m.finalheight(), across, down);
     }},
    {"SameGroup", FrameValues::PanelSizes,
     [](IKxChannelCommands& h, const ZaRovavozMessage& m, int, int) {
       h.OnSameGroupCommand(true, m.standardwidth(), m.standardheight());
     }},
};

}  // namespace

void DispatchDockerCommand(const RawProtoBuf& frame, IKxChannelCommands& commands) {
  // The type name goes through the ANSI conversion before it is compared; unique_ptr<char[]> frees
  // the buffer with delete[], as Utf8ToAnsi requires.
  std::unique_ptr<char[]> converted(Utf8ToAnsi(frame.typename_().c_str()));
  // c_str never gives null, so the empty fallback only covers a null conversion result.
  const char* name = converted ? converted.get() : "";
  const ValueFrame* kind = nullptr;
  for (const ValueFrame& candidate : kValueFrames) {
    // The loop has no break, so the last matching entry would win.
    if (std::strcmp(name, candidate.name) == 0) kind = &candidate;
  }
  // Unknown names are ignored without a log, unlike invalid values.
  if (!kind) return;
  ZaRovavozMessage m;
  // Fields missing from the payload keep their defaults and are then range-checked like any other
  // value.
  m.ParsePartialFromString(frame.rawdata());
  if (!AllFinite(m) || !DockerCouldSend(kind->values, m)) {
    Drop(name, "数值无效");
    return;
  }
  int across = 0;
  int down = 0;
  // The counts must also fit an int after truncation, or the frame is dropped.
  if (kind->TakesCounts() && !(ToCount(m.standardwidth(), across) && ToCount(m.standardheight(), down))) {
    Drop(name, "数量超出范围");
    return;
  }
  kind->run(commands, m, across, down);
}

// Dereferences all three pointers; the header's rule that they are all set while the context lives
// is what makes this valid.
KxChannelTargets KxChannelTargetsOf(KxPluginContext& context) {
  return {*context.frameCommands, *context.handlers, *context.saveCommands};
}

bool DispatchChannelCommand(const KxChannelTargets& targets, HWND window, UINT code, WPARAM wParam, LPARAM lParam) {
  namespace C = KxChannelCommand;
  IKxChannelCommands& h = targets.commands;
  // Only a wParam of exactly 1 counts as named; any other value gives false.
  const bool named = wParam == 1;
  switch (code) {
    // Without a context or an application nothing runs, yet the code still counts as handled.
    case C::Preprocess: {
      KxPluginContext* context = KxContext();
      if (context && context->application) {
        h.OnPreprocessCommand(context->application.ActiveDocument(), true, 0);
      }
      return true;
    }
    case C::Settings: targets.frame.OnSettingsCommand(); return true;
    case C::SmartProcess: h.OnSmartProcessCommand(named); return true;
    case C::PreflightWindow:
      // Any lParam other than 0 is ignored, but the message is still consumed.
      if (lParam == 0) h.TogglePreflightWindow();
      return true;
    case C::Group:
      if (lParam == 0) h.OnAutoGroupCommand(named);
      // Code messages pass -1 for each value, where frames pass the panel's values.
      if (lParam == 1) h.OnSameGroupCommand(named, -1, -1);
      return true;
    case C::AutoBleed: h.OnAutoBleedCommand(named, -1, -1, -1, -1, -1); return true;
    case C::BleedLine: h.OnBleedLineCommand(named, -1, -1, -1, -1); return true;
    case C::StandardSize: h.OnStandardSizeCommand(named, -1, -1); return true;
    case C::StandardBorder: h.OnStandardBorderCommand(named, -1, -1); return true;
    case C::Duplicate:
      if (lParam == 0) h.OnDuplicateHoriCommand(named);
      if (lParam == 1) h.OnDuplicateVertCommand(named);
      return true;
    case C::Alignment:
      if (lParam == 0) h.OnAlignmentHoriCommand(named);
      if (lParam == 1) h.OnAlignmentVertCommand(named);
      return true;
    case C::RotateAngle: h.OnRotateAngleCommand(named); return true;
    case C::Paging:
      // The request's return value is ignored; lParam 1 runs smart paging and 2 reverse paging, as
      // the second argument of OnPagingCommand shows.
      if (lParam == 0) h.RequestDockerAutoPage();
      if (lParam == 1) h.OnPagingCommand(named, true);
      if (lParam == 2) h.OnPagingCommand(named, false);
      return true;
    case C::MakeUV: h.OnMakeUVCommand(named); return true;
    case C::Save: targets.save.OnSaveCommand(); return true;
    case C::CheckUpdate: targets.frame.OnCheckUpdateCommand(); return true;
    case C::AutoPreflight: h.OnAutoPreflightCommand(); return true;
    // The message window is passed to the menu; the WM_COMMAND branch below handles items 111 and
    // 112.
    case C::OrderSheetMenu: targets.save.ShowOrderSheetMenu(window); return true;
    case C::GenerateOrderSheet: targets.save.GenerateOrderSheet(); return true;
    case C::SaveOrderSheet: targets.save.SaveOrderSheet(); return true;
    case C::PublishPdf: targets.save.OnPublishPdfCommand(); return true;
    case C::ProductModels: targets.frame.SendProductModels(); return true;
    // wParam and lParam go on unchanged.
    case C::Relay: targets.frame.RelayToDocker(wParam, lParam); return true;
    case C::ShowData: targets.frame.SendShowData(); return true;
    // Other messages fall through to DefWindowProcW.
    default: return false;
  }
}

LRESULT KxDispatchWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KxPluginContext* context = KxContext();
  // When any of these three conditions fails, frames are dropped, menu items are ignored, and
  // channel codes go to DefWindowProcW.
  const bool live = context && !context->IsStopped() && context->handlers;
  if (message == WM_COPYDATA) {
    // The sender always gets 0, whether or not the frame ran.
    if (live) ReceiveFrame(reinterpret_cast<const COPYDATASTRUCT*>(lParam), *context->handlers);
    return 0;
  }
  if (message == WM_CLOSE) {
    // Another program closing the channel would leave every docker button
    // dead: the window ends only with the core's shut-down.
    if (context) context->LogWarn("忽略消息窗口收到的WM_CLOSE");
    return 0;
  }
  if (message == WM_COMMAND) {
    if (!live) return 0;
    // Item ids other than the two order-sheet ids do nothing.
    const WORD item = LOWORD(wParam);
    if (item == kMenuGenerateOrderSheet) context->saveCommands->GenerateOrderSheet();
    if (item == kMenuSaveOrderSheet) context->saveCommands->SaveOrderSheet();
    return 0;
  }
  // Every known code returns true, even when its lParam matches no branch.
  if (live && DispatchChannelCommand(KxChannelTargetsOf(*context), window, message, wParam, lParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}
