#pragma once
// The core's side of the UI facade: the user interface's calls into the
// command layer, the preflight commands and the log.
#include <IKxCorelDRAWUI.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace UI {

class KxCorelDRAWUI : public IKxCorelDRAWUI {
  Q_OBJECT

 public:
  KxCorelDRAWUI(HWND hostWindow, HINSTANCE module);
  ~KxCorelDRAWUI() override;

  void AutoGroup(bool named) override;
  void SameGroup(bool named) override;
  void AutoBleed() override;
  void StandardSize() override;
  void Preflight(const wchar_t* pageSelector) override;
  int LocatePreflightObject(KxTrapObject* object) override;
  int PreflightFix(KxPreflightReport* report) override;
  int FixPreflightObject(KxTrapItem* item, KxTrapObject* object) override;

  void LogDebug(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogDebug(const char* format, ...) override;
  void LogInfo(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogInfo(const char* format, ...) override;
  void LogNotice(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogNotice(const char* format, ...) override;
  void LogWarn(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogWarn(const char* format, ...) override;
  void LogError(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogError(const char* format, ...) override;
  void LogCrit(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogCrit(const char* format, ...) override;
  void LogAlert(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogAlert(const char* format, ...) override;
  void LogEmerg(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogEmerg(const char* format, ...) override;
  void LogFatal(const wchar_t* text) override;
  [[gnu::format(printf, 2, 3)]] void LogFatal(const char* format, ...) override;

  // The host's main window, set by the creator; kept, not read.
  HWND hostWindow = nullptr;
};

}  // namespace UI
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
