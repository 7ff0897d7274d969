/*
 * Runs a program in a new user and mount namespace made by unshare, with the caller's folder
 * covered by a 256 KiB tmpfs that holds a copy of the seed. A single shell script does the steps
 * in order: mount, copy the seed, run a variant step, run the program, drop the filler, then copy
 * the folder out to `afterwards`, because the tmpfs goes away with the namespace.
 */
#include "KxFullDisk.h"

#include <QProcess>

namespace kxtest {

bool CanMakeFullDisk() {
  QProcess probe;
  probe.start("unshare", {"-r", "-m", "true"});
  return probe.waitForFinished(-1) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

namespace {

// `prepare` runs in the mounted folder "$folder" once the seed is copied in.
KxFullDiskRun RunOnSmallDisk(const QString& prepare, const QString& folder, const QString& seed,
                             const QString& afterwards, const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment) {
  // The script gets the folder as $0, so after shift 2 removes seed and afterwards, "$@" is the
  // program and its arguments. Exit 99 or 98 marks a failed mount or copy, and the program's own
  // status is passed through as $s.
  const QString shell =
      "folder=$0 seed=$1 afterwards=$2; shift 2; "
      "mount -t tmpfs -o size=256k tmpfs \"$folder\" || exit 99; "
      "cp -R \"$seed\"/. \"$folder\"/ || exit 98; " +
      prepare +
      "\"$@\"; s=$?; "
      "rm -f \"$folder/.kxfill\"; mkdir -p \"$afterwards\" && cp -R \"$folder\"/. \"$afterwards\"/; "
      "exit $s";
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start("unshare", QStringList{"-r", "-m", "sh", "-c", shell, folder, seed, afterwards, program} + arguments);
  KxFullDiskRun run;
  process.waitForFinished(-1);  // a hang is left to ctest
  // A crash leaves exitCode at its default of -1.
  if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace

KxFullDiskRun RunOnFullDisk(const QString& folder, const QString& seed, const QString& afterwards,
                            const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment) {
  // dd writes zeros until the tmpfs has no room left. Its error is silenced and ignored because
  // ";" follows.
  return RunOnSmallDisk("dd if=/dev/zero of=\"$folder/.kxfill\" bs=4k 2>/dev/null; ", folder, seed, afterwards, program,
                        arguments, environment);
}

KxFullDiskRun RunOnReadOnlyDisk(const QString& folder, const QString& seed, const QString& afterwards,
                                const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& environment) {
  // Remounts after the seed is copied, so the files are there but writes fail. Exit 97 marks a
  // failed remount.
  return RunOnSmallDisk("mount -o remount,ro \"$folder\" || exit 97; ", folder, seed, afterwards, program, arguments,
                        environment);
}

}  // namespace kxtest
