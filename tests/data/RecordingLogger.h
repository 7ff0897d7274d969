#pragma once
// A logger for the data tests: records the debug and warning lines the store
// sends it.
#include "IKxLogger.h"

#include <string>
#include <vector>

class RecordingLogger : public IKxLogger {
 public:
  std::vector<std::string> debugLines;
  std::vector<std::string> warnLines;

  void LogText(int priority, const char* text) override {
    if (priority == kDebug)
      debugLines.push_back(text);
    else if (priority == kWarn)
      warnLines.push_back(text);
  }
};
