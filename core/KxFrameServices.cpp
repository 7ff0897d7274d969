/*
 * Puts the docker channel and the owning context's log behind the frame-services interface. Docker
 * calls forward to the global channel functions, and logging goes to the context held by
 * reference.
 */
#include "KxFrameServices.h"

#include "KxChannel.h"
#include "KxErrorBoundary.h"
#include "KxPluginContext.h"

bool KxFrameServices::IsDockerShown() { return ::IsDockerShown(); }

HWND KxFrameServices::FindDockerWindow() { return ::FindDockerWindow(); }

void KxFrameServices::SendFrameToDocker(const char* typeName, const google::protobuf::MessageLite& payload) {
  ::SendFrameToDocker(typeName, payload);
}

void KxFrameServices::LogCurrentException(const char* where) noexcept { KxLogException(context_, where); }

void KxFrameServices::LogV(int priority, const char* format, va_list args) { context_.LogV(priority, format, args); }
