#pragma once
// The plug-in's daily log file: rolled as log4cpp's rolling file is (the full
// file becomes "<name>.1", older backups move up one, the last goes), but
// opened only as a regular, writable file of its own at that name: never
// through a link, never a pipe or a device, never a file without its owner's
// write permission (which root would otherwise write all the same). Every
// name is taken relative to the folder opened once, so a link planted at a
// folder of the path later changes nothing.
#include <log4cpp/LayoutAppender.hh>

#include <cstddef>
#include <string>

class KxLogFileAppender : public log4cpp::LayoutAppender {
 public:
  // Opens the log `fileName` in the open folder `folder` (the appender keeps
  // a descriptor of its own); when there is no folder (-1) or nothing at the
  // name can be the log, the appender writes nowhere (as log4cpp's file
  // appenders do with a file they cannot open) and the other appenders go on.
  KxLogFileAppender(const std::string& name, int folder, const std::string& fileName, size_t rollSize,
                    unsigned backups);
  ~KxLogFileAppender() override;

  bool reopen() override;
  void close() override;

 protected:
  void _append(const log4cpp::LoggingEvent& event) override;

 private:
  void RollOver();

  const int folder_;
  const std::string fileName_;
  const size_t rollSize_;
  const unsigned backups_;
  int fd_;
};
