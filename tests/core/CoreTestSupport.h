/*
 * Declares the shared fixtures of the core tests. ContextScope makes a new KxPluginContext the
 * global one for a scope. CommonAppData points the common application data variable at a temporary
 * folder. RecordingHandlers implements every command interface by appending one text line per
 * call. Tests route the handlers into a context, drive the core, and compare the recorded calls
 * against expected lines.
 */
#pragma once
// Fixtures of the core's tests: a fresh context per test, a temporary common
// application data folder, recording handlers and the shared stand-in docker.
#include <IKxChannelCommands.h>
#include <IKxFacadeCommands.h>
#include <IKxFrameCommands.h>
#include <IKxPreflightWindowCommands.h>
#include <IKxSaveCommands.h>
#include <IKxJobSheetServices.h>
#include <KxPluginContext.h>
#include <FakeDocker.h>
#include <TestFacade.h>
#include <kxhost/Document.h>
#include <windows.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// The host version the core's build setting reports in these tests.
extern int g_testHostVersion;

// Installs a fresh context as the process-wide one for the test's lifetime.
class ContextScope {
 public:
  ContextScope();
  ~ContextScope();
  KxPluginContext& operator*() { return *context_; }
  KxPluginContext* operator->() { return context_.get(); }
  KxPluginContext* get() { return context_.get(); }

 private:
  // Owned here; the destructor releases any communicator a test stores in it.
  std::unique_ptr<KxPluginContext> context_;
  // The global context that was current before construction, put back on destruction.
  KxPluginContext* previous_;
};

// KX_COMMON_APPDATA pointing at a fresh temporary folder.
class CommonAppData {
 public:
  CommonAppData();
  ~CommonAppData();
  std::string path() const { return dir_.path().toStdString(); }

 private:
  // QTemporaryDir creates the folder on construction and removes it, with its contents, on
  // destruction.
  QTemporaryDir dir_;
};

// Reads a whole file; empty when it does not exist.
std::string ReadFile(const std::string& path);

// Records each call as one line, such as "OnAutoGroupCommand(1)".
class RecordingHandlers : public IKxFrameCommands,
                          public IKxChannelCommands,
                          public IKxFacadeCommands,
                          public IKxPreflightWindowCommands,
                          public IKxSaveCommands,
                          public IKxJobSheetServices {
 public:
  // One entry per call, in call order; the fixtures clear it before each message.
  std::vector<std::string> calls;

  // Routes the context's message window and facade calls here.
  void RouteFrom(KxPluginContext& context);

  void OnSettingsCommand() override { calls.push_back("OnSettingsCommand()"); }
  void OnCheckUpdateCommand() override { calls.push_back("OnCheckUpdateCommand()"); }
  void SendProductModels() override { calls.push_back("SendProductModels()"); }
  void SendShowData() override { calls.push_back("SendShowData()"); }
  // wParam and lParam are converted to double for formatting, so small values print exactly, as in
  // RelayToDocker(5,6).
  void RelayToDocker(WPARAM w, LPARAM l) override { Add("RelayToDocker", {double(w), double(l)}); }
  // The document itself is not recorded, only the flag and the skip-login value.
  void OnPreprocessCommand(const kxhost::Document&, bool named, int skipLogin) override {
    Add("OnPreprocessCommand", {double(named), double(skipLogin)});
  }
  // Flags are recorded as 1 or 0 through the conversion to double.
  void OnSmartProcessCommand(bool named) override { Add("OnSmartProcessCommand", {double(named)}); }
  void OnAutoGroupCommand(bool named) override { Add("OnAutoGroupCommand", {double(named)}); }
  void OnSameGroupCommand(bool named, double w, double h) override { Add("OnSameGroupCommand", {double(named), w, h}); }
  void OnAutoBleedDialogCommand() override { calls.push_back("OnAutoBleedDialogCommand()"); }
  void OnAutoBleedCommand(bool named, double b, double e, double fw, double fh, int type) override {
    Add("OnAutoBleedCommand", {double(named), b, e, fw, fh, double(type)});
  }
  void OnBleedLineCommand(bool named, double b, double e, double fw, double fh) override {
    Add("OnBleedLineCommand", {double(named), b, e, fw, fh});
  }
  void OnStandardSizeDialogCommand() override { calls.push_back("OnStandardSizeDialogCommand()"); }
  void OnStandardSizeCommand(bool named, double w, double h) override {
    Add("OnStandardSizeCommand", {double(named), w, h});
  }
  void OnStandardBorderCommand(bool named, double w, double h) override {
    Add("OnStandardBorderCommand", {double(named), w, h});
  }
  void OnDuplicateHoriCommand(bool named) override { Add("OnDuplicateHoriCommand", {double(named)}); }
  void OnDuplicateVertCommand(bool named) override { Add("OnDuplicateVertCommand", {double(named)}); }
  void OnAlignmentHoriCommand(bool named) override { Add("OnAlignmentHoriCommand", {double(named)}); }
  void OnAlignmentVertCommand(bool named) override { Add("OnAlignmentVertCommand", {double(named)}); }
  void OnRotateAngleCommand(bool named) override { Add("OnRotateAngleCommand", {double(named)}); }
  int RequestDockerAutoPage() override {
    calls.push_back("RequestDockerAutoPage()");
    return 0;
  }
  bool OnAutoPagingCommand(double b) override {
    Add("OnAutoPagingCommand", {b});
    return true;
  }
  bool OnPagingCommand(bool named, bool smart) override {
    Add("OnPagingCommand", {double(named), double(smart)});
    return true;
  }
  void OnMakeUVCommand(bool named) override { Add("OnMakeUVCommand", {double(named)}); }
  void OnMouthCommand(double w, double h, int across, int down) override {
    Add("OnMouthCommand", {w, h, double(across), double(down)});
  }
  void OnMakeUpCommand(double w, double h, int across, int down, double b) override {
    Add("OnMakeUpCommand", {w, h, double(across), double(down), b});
  }
  void TogglePreflightWindow() override { calls.push_back("TogglePreflightWindow()"); }
  void RunPreflightCheck(const wchar_t*) override { calls.push_back("RunPreflightCheck()"); }
  // The single-object locate and fix calls return 0 and are not recorded.
  int LocatePreflightObject(KxTrapObject*) override { return 0; }
  int FixPreflightObject(KxTrapItem*, KxTrapObject*) override { return 0; }
  // Records only the option and reports success with 1, which the facade test expects back.
  int PreflightFix(KxPreflightReport*, int option) override {
    Add("PreflightFix", {double(option)});
    return 1;
  }
  void OnAutoPreflightCommand() override { calls.push_back("OnAutoPreflightCommand()"); }
  void OnSaveCommand() override { calls.push_back("OnSaveCommand()"); }
  void OnPublishPdfCommand() override { calls.push_back("OnPublishPdfCommand()"); }
  // Records only whether an owner window was given; the numeric order-sheet command passes one,
  // which gives ShowOrderSheetMenu(window).
  int ShowOrderSheetMenu(HWND owner) override {
    calls.push_back(owner ? "ShowOrderSheetMenu(window)" : "ShowOrderSheetMenu(null)");
    return 1;
  }
  void GenerateOrderSheet() override { calls.push_back("GenerateOrderSheet()"); }
  void SaveOrderSheet() override { calls.push_back("SaveOrderSheet()"); }
  void DeleteOrderSheetPages() override { calls.push_back("DeleteOrderSheetPages()"); }

 private:
  // Builds one line from the name and the %g-formatted arguments.
  void Add(const char* name, std::vector<double> args);
};

// The shared doubles: the stand-in docker, the channel's frames and the
// core's facade with options set by the test.
using kxtest::ChannelFrame;
using kxtest::FakeDocker;
using kxtest::PanelValues;
using kxtest::SendFrame;
using kxtest::TestFacade;
