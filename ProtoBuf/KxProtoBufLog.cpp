#include "KxProtoBufLog.h"

#include <google/protobuf/stubs/logging.h>

#include <mutex>
#include <utility>

namespace KxUI {
namespace ProtoBuf {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

ProtoBufLogSink& Sink() {
  static ProtoBufLogSink sink;
  return sink;
}

const char* LevelName(google::protobuf::LogLevel level) {
  switch (level) {
    case google::protobuf::LOGLEVEL_INFO: return "INFO";
    case google::protobuf::LOGLEVEL_WARNING: return "WARNING";
    case google::protobuf::LOGLEVEL_ERROR: return "ERROR";
    case google::protobuf::LOGLEVEL_FATAL: return "FATAL";
  }
  return "?";
}

// Parsing runs on worker threads too, so the sink is read under a lock.
void ForwardToSink(google::protobuf::LogLevel level, const char* file, int line, const std::string& message) {
  std::string text = std::string("protobuf ") + LevelName(level) + " " + (file ? file : "") + ":" +
                     std::to_string(line) + ": " + message;
  std::lock_guard<std::mutex> lock(SinkMutex());
  if (Sink()) Sink()(text);
}

// Installed when the library loads, so no runtime line is ever printed raw.
struct HandlerInstaller {
  HandlerInstaller() { google::protobuf::SetLogHandler(&ForwardToSink); }
};
const HandlerInstaller installer;

}  // namespace

void SetProtoBufLogSink(ProtoBufLogSink sink) {
  google::protobuf::SetLogHandler(&ForwardToSink);
  std::lock_guard<std::mutex> lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace ProtoBuf
}  // namespace KxUI
