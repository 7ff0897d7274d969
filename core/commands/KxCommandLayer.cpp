#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxPluginContext.h>

KxCommandHandlers::KxCommandHandlers(KxPluginContext& context) : context_(context) {}

KxPluginContext* KxCommandHandlers::ReadyContext() const { return KxCommands::ReadyContext(context_); }

IKxFrameServices& KxCommandHandlers::Services() const { return *context_.frameServices; }
