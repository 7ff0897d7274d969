#pragma once
// The commands on the document that the core's message window starts from a
// channel code or a docker frame. The command layer implements them; the
// actions' own follow-up steps (preprocess, group first, ask the docker for
// the auto paging values) come through them too.
#include <kxhost/Document.h>

class IKxChannelCommands {
 public:
  virtual ~IKxChannelCommands() = default;

  virtual void OnPreprocessCommand(const kxhost::Document& document, bool named, int skipLogin) = 0;
  virtual void OnSmartProcessCommand(bool named) = 0;
  virtual void OnAutoGroupCommand(bool named) = 0;
  virtual void OnSameGroupCommand(bool named, double width, double height) = 0;
  virtual void OnAutoBleedCommand(bool named, double bleedWidth, double edgeFault, double finalWidth,
                                  double finalHeight, int bleedType) = 0;
  virtual void OnBleedLineCommand(bool named, double bleedWidth, double edgeFault, double finalWidth,
                                  double finalHeight) = 0;
  virtual void OnStandardSizeCommand(bool named, double width, double height) = 0;
  virtual void OnStandardBorderCommand(bool named, double width, double height) = 0;
  virtual void OnDuplicateHoriCommand(bool named) = 0;
  virtual void OnDuplicateVertCommand(bool named) = 0;
  virtual void OnAlignmentHoriCommand(bool named) = 0;
  virtual void OnAlignmentVertCommand(bool named) = 0;
  virtual void OnRotateAngleCommand(bool named) = 0;
  virtual int RequestDockerAutoPage() = 0;
  virtual bool OnAutoPagingCommand(double bleedWidth) = 0;
  virtual bool OnPagingCommand(bool named, bool smart) = 0;
  virtual void OnMakeUVCommand(bool named) = 0;
  virtual void OnMouthCommand(double modelWidth, double modelHeight, int countAcross, int countDown) = 0;
  virtual void OnMakeUpCommand(double modelWidth, double modelHeight, int countAcross, int countDown,
                               double bleedWidth) = 0;
  virtual void TogglePreflightWindow() = 0;
  virtual void OnAutoPreflightCommand() = 0;
};
