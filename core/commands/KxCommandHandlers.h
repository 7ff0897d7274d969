#pragma once
// The command layer: each request becomes one action run behind the update
// and login gates, with the run's message in a result box. Value-taking
// commands called without values ask the docker for them.
#include "IKxChannelCommands.h"
#include "IKxFacadeCommands.h"
#include "IKxPagingCommand.h"
#include "IKxPreflightWindowCommands.h"
#include "KxCommandGuard.h"

class KxCommandContext;

class KxCommandHandlers : public IKxChannelCommands,
                          public IKxFacadeCommands,
                          public IKxPreflightWindowCommands,
                          public IKxPagingCommand {
 public:
  // The plug-in context hands itself over; it outlives the layer.
  explicit KxCommandHandlers(KxCommandContext& context);
  KxCommandHandlers(const KxCommandHandlers&) = delete;
  KxCommandHandlers& operator=(const KxCommandHandlers&) = delete;

  void OnPreprocessCommand(const kxhost::Document& document, bool named, int skipLogin) override;
  void OnSmartProcessCommand(bool named) override;
  void OnAutoGroupCommand(bool named) override;
  void OnSameGroupCommand(bool named, double width, double height) override;
  void OnAutoBleedDialogCommand() override;
  void OnAutoBleedCommand(bool named, double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                          int bleedType) override;
  void OnBleedLineCommand(bool named, double bleedWidth, double edgeFault, double finalWidth,
                          double finalHeight) override;
  void OnStandardSizeDialogCommand() override;
  void OnStandardSizeCommand(bool named, double width, double height) override;
  void OnStandardBorderCommand(bool named, double width, double height) override;
  void OnDuplicateHoriCommand(bool named) override;
  void OnDuplicateVertCommand(bool named) override;
  void OnAlignmentHoriCommand(bool named) override;
  void OnAlignmentVertCommand(bool named) override;
  void OnRotateAngleCommand(bool named) override;
  int RequestDockerAutoPage() override;
  bool OnAutoPagingCommand(double bleedWidth) override;
  bool OnPagingCommand(bool named, bool smart) override;
  void OnMakeUVCommand(bool named) override;
  void OnMouthCommand(double modelWidth, double modelHeight, int countAcross, int countDown) override;
  void OnMakeUpCommand(double modelWidth, double modelHeight, int countAcross, int countDown,
                       double bleedWidth) override;

  void TogglePreflightWindow() override;
  void RunPreflightCheck(const wchar_t* pageSelector) override;
  int LocatePreflightObject(KxTrapObject* object) override;
  int FixPreflightObject(KxTrapItem* item, KxTrapObject* object) override;
  int PreflightFix(KxPreflightReport* report, int option) override;
  void OnAutoPreflightCommand() override;

  // The context with its UI facade, or null (after shut-down has begun, or
  // before the facade exists).
  KxCommandContext* ReadyContext() const;
  // The running plug-in's channel and log.
  IKxFrameServices& Services() const;
  // One error boundary per command; it logs through the context handed in
  // (within the layer it stands for the frame's boundary of the same name).
  template <class Body>
  bool KxGuard(const char* where, Body&& body) const noexcept {
    return KxCommandGuard(Services(), where, std::forward<Body>(body));
  }

 private:
  KxCommandContext& context_;
};
