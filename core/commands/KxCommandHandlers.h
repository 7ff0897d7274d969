#pragma once
// The command layer: each request becomes one action run behind the update
// and login gates, with the run's message in a result box. Value-taking
// commands called without values ask the docker for them.
#include <KxChannelHandlers.h>

class KxCommandHandlers : public KxChannelHandlers {
 public:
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

  // Save, PDF and the processing bill (core/save).
  void OnSaveCommand() override;
  void OnPublishPdfCommand() override;
  int ShowOrderSheetMenu(HWND owner) override;
  void GenerateOrderSheet() override;
  void SaveOrderSheet() override;
  void DeleteOrderSheetPages() override;
};

// The command layer's handlers, installed in the context at start-up.
KxCommandHandlers& KxCommandLayer();
