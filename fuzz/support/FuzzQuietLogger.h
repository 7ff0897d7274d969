#pragma once
// A logger for the stored-file targets: every line is dropped.
#include "IKxLogger.h"

class FuzzQuietLogger : public IKxLogger {
 public:
  void LogText(int, const char*) override {}
};
