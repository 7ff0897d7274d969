#pragma once
// The installer program itself, run as a process on a fake machine with its
// own copy of the program and package: a 64-bit X6 registered, the user's X6
// workspace folder made.
#include "InstallerTestSupport.h"
#include "KxFullDisk.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace kxinst {

struct Outcome {
  int exitCode = -1;
  std::string boxes;  // the message-box record
  std::string shell;  // what was opened
};

class Program {
 public:
  explicit Program(FakeMachine& machine);

  // A run answering message boxes from `answers` (the stand-in's script).
  Outcome Run(const QStringList& arguments, const std::string& answers = "");

  // A run while `folder` is a full disk holding what `seed` holds; what it
  // holds afterwards is copied to `afterwards`.
  kxtest::KxFullDiskRun RunOnFullDisk(const QStringList& arguments, const QString& folder, const QString& seed,
                                      const QString& afterwards);

 private:
  QProcessEnvironment Environment() const;

  FakeMachine& machine_;
  std::string program_;
};

}  // namespace kxinst
