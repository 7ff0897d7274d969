/*
 * Binds the command layer to the plug-in context and forwards its readiness check and frame
 * services to it.
 */
#include "KxCommandHandlers.h"
#include "KxCommandSupport.h"

#include <KxCommandContext.h>

KxCommandHandlers::KxCommandHandlers(KxCommandContext& context) : context_(context) {}

KxCommandContext* KxCommandHandlers::ReadyContext() const { return KxCommands::ReadyContext(context_); }

IKxFrameServices& KxCommandHandlers::Services() const { return *context_.frameServices; }
