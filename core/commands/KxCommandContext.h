#pragma once
// What the command and save layers read of the plug-in: the host, its main
// window, the facade, the action objects and the frame's services. The plug-in
// frame's context is one (KxPluginContext derives from it) and implements the
// logger and the actions' services; these layers never reach the frame itself.
#include <IKxActionCommands.h>
#include <IKxActionFacade.h>
#include <IKxActionServices.h>
#include <IKxLogger.h>

#include <kxhost/Application.h>
#include <windows.h>

class IKxChannelCommands;
class IKxCorelDRAWUI;
class IKxFrameServices;
class IKxPagingCommand;

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
class KxPreprocessAction;
class KxSmartProcessAction;
class KxPreflightAction;
class KxAutoGroupAction;
class KxSameGroupAction;
class KxAutoBleedAction;
class KxGuideLineAction;
class KxStandardSizeAction;
class KxStandardBorderAction;
class KxDuplicateHoriAction;
class KxDuplicateVertAction;
class KxAlignmentHoriAction;
class KxAlignmentVertAction;
class KxRotateAngleAction;
class KxAutoPagingAction;
class KxSmartPagingAction;
class KxReversePagingAction;
class KxMakeUVAction;
class KxMouthAction;
class KxMakeUpAction;
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz

class KxCommandContext : public IKxLogger,
                         public ZaRovavoz::KxCorelDRAW::Actions::IKxActionServices,
                         public ZaRovavoz::KxCorelDRAW::Actions::IKxActionFacade,
                         public ZaRovavoz::KxCorelDRAW::Actions::IKxActionCommands {
 public:
  // The actions' services (the frame's KxActionServices.cpp): the facade's and the
  // handlers' calls go to whatever `ui` and `handlers` are at the time.
  kxhost::Application HostApplication() const override { return application; }
  IKxLogger* ActionLogger() override { return this; }
  ZaRovavoz::KxCorelDRAW::Actions::IKxActionFacade* ActionFacade() override { return this; }
  ZaRovavoz::KxCorelDRAW::Actions::IKxActionCommands* ActionCommands() override { return this; }
  ZaRovavoz::KxCorelDRAW::Actions::KxGuideLineAction* GuideLineAction() override { return guideLineAction; }
  ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentVertAction* AlignmentVertAction() override { return alignmentVertAction; }

  // Events and channel messages are ignored once shut-down has begun.
  bool IsStopped() const { return stopped; }

  kxhost::Application application;
  HWND mainWindow = nullptr;
  IKxCorelDRAWUI* ui = nullptr;

  ZaRovavoz::KxCorelDRAW::Actions::KxPreprocessAction* preprocessAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxSmartProcessAction* smartProcessAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxPreflightAction* preflightAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoGroupAction* autoGroupAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxSameGroupAction* sameGroupAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedAction* autoBleedAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxGuideLineAction* guideLineAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxStandardSizeAction* standardSizeAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxStandardBorderAction* standardBorderAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxDuplicateHoriAction* duplicateHoriAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxDuplicateVertAction* duplicateVertAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentHoriAction* alignmentHoriAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAlignmentVertAction* alignmentVertAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxRotateAngleAction* rotateAngleAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxAutoPagingAction* autoPagingAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxSmartPagingAction* smartPagingAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxReversePagingAction* reversePagingAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxMakeUVAction* makeUVAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxMouthAction* mouthAction = nullptr;
  ZaRovavoz::KxCorelDRAW::Actions::KxMakeUpAction* makeUpAction = nullptr;

  HMENU orderSheetMenu = nullptr;
  // What the command and save layers call of the frame; never null.
  IKxFrameServices* frameServices = nullptr;
  // Where channel commands go (the command layer unless a test routes them
  // elsewhere) and the paging command the save pre-check runs.
  IKxChannelCommands* handlers = nullptr;
  IKxPagingCommand* pagingCommand = nullptr;
  bool stopped = false;
};
