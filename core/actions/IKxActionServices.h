#pragma once
// Everything an action reaches beyond its document and its record: the host
// application, the log, the facade, the command layer and the two action
// objects other runs call upon. The plug-in frame implements it and hands it
// to each action and each parameter record; a test may hand its own. Each
// service may be missing (null): a run then goes without it.
#include <IKxLogger.h>
#include <kxhost/Application.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class IKxActionCommands;
class IKxActionFacade;
class KxAlignmentVertAction;
class KxGuideLineAction;

class IKxActionServices {
 public:
  virtual ~IKxActionServices() = default;

  virtual kxhost::Application HostApplication() const = 0;
  virtual IKxLogger* ActionLogger() = 0;
  virtual IKxActionFacade* ActionFacade() = 0;
  virtual IKxActionCommands* ActionCommands() = 0;
  // Bleed lines drawn or removed by paging and preprocess.
  virtual KxGuideLineAction* GuideLineAction() = 0;
  // The vertical split of whole pages into front and back columns.
  virtual KxAlignmentVertAction* AlignmentVertAction() = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
