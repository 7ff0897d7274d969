/*
 * Maps each priority to the facade's log call of that level, and logs any other priority as debug;
 * the text goes in through "%s" so that a percent sign in it stays literal.
 */
#include "KxFacadeLogger.h"

#include "IKxCorelDRAWUI.h"

void KxFacadeLogger::LogText(int priority, const char* text) {
  switch (priority) {
    case kFatal: facade_.LogFatal("%s", text); break;
    case kAlert: facade_.LogAlert("%s", text); break;
    case kCrit: facade_.LogCrit("%s", text); break;
    case kError: facade_.LogError("%s", text); break;
    case kWarn: facade_.LogWarn("%s", text); break;
    case kNotice: facade_.LogNotice("%s", text); break;
    case kInfo: facade_.LogInfo("%s", text); break;
    default: facade_.LogDebug("%s", text); break;
  }
}
