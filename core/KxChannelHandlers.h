#pragma once
// Everything the core's message window and the UI facade can start. The
// window procedure decodes codes and frames into these calls; the command
// layer overrides them. A call the command layer does not provide does
// nothing.
#include <windows.h>

namespace kxhost {
class Document;
}
class KxTrapObject;
class KxTrapItem;
class KxPreflightReport;

class KxChannelHandlers {
 public:
  virtual ~KxChannelHandlers() = default;

  // Commands of the core's own frame: settings, update check and the
  // frames it sends to the docker.
  virtual void OnSettingsCommand();
  virtual void OnCheckUpdateCommand();
  virtual void SendProductModels();
  virtual void SendShowData();
  virtual void RelayToDocker(WPARAM wParam, LPARAM lParam);

  // Command handlers.
  virtual void OnPreprocessCommand(const kxhost::Document& document, bool named, int skipLogin);
  virtual void OnSmartProcessCommand(bool named);
  virtual void OnAutoGroupCommand(bool named);
  virtual void OnSameGroupCommand(bool named, double width, double height);
  virtual void OnAutoBleedDialogCommand();
  virtual void OnAutoBleedCommand(bool named, double bleedWidth, double edgeFault,
                                  double finalWidth, double finalHeight, int bleedType);
  virtual void OnBleedLineCommand(bool named, double bleedWidth, double edgeFault,
                                  double finalWidth, double finalHeight);
  virtual void OnStandardSizeDialogCommand();
  virtual void OnStandardSizeCommand(bool named, double width, double height);
  virtual void OnStandardBorderCommand(bool named, double width, double height);
  virtual void OnDuplicateHoriCommand(bool named);
  virtual void OnDuplicateVertCommand(bool named);
  virtual void OnAlignmentHoriCommand(bool named);
  virtual void OnAlignmentVertCommand(bool named);
  virtual void OnRotateAngleCommand(bool named);
  virtual int RequestDockerAutoPage();
  virtual bool OnAutoPagingCommand(double bleedWidth);
  virtual bool OnPagingCommand(bool named, bool smart);
  virtual void OnMakeUVCommand(bool named);
  virtual void OnMouthCommand(double modelWidth, double modelHeight, int countAcross, int countDown);
  virtual void OnMakeUpCommand(double modelWidth, double modelHeight, int countAcross, int countDown,
                               double bleedWidth);

  // Preflight commands.
  virtual void TogglePreflightWindow();
  virtual void RunPreflightCheck(const wchar_t* pageSelector);
  virtual int LocatePreflightObject(KxTrapObject* object);
  virtual int FixPreflightObject(KxTrapItem* item, KxTrapObject* object);
  virtual int PreflightFix(KxPreflightReport* report, int option);
  virtual void OnAutoPreflightCommand();

  // Save, PDF and the processing bill.
  virtual void OnSaveCommand();
  virtual void OnPublishPdfCommand();
  virtual int ShowOrderSheetMenu(HWND owner);
  virtual void GenerateOrderSheet();
  virtual void SaveOrderSheet();
  virtual void DeleteOrderSheetPages();
};

// The handlers the core's window and facade use: the command layer.
KxChannelHandlers& KxDefaultHandlers();
