#pragma once
// A full disk of a test's own: a small file system mounted in a user
// namespace of the run's own, filled up (or made read-only), with a program
// run on it. Where no
// user namespace can be made, tests skip (GTEST_SKIP) on CanMakeFullDisk().
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kxtest {

struct KxFullDiskRun {
  int exitCode = -1;  // -1 when the program did not end normally
  QString out;
  QString err;
};

bool CanMakeFullDisk();

// Runs `program` while `folder` (an existing folder) is a small file system
// that holds a copy of what `seed` holds and is otherwise full. Afterwards
// what the folder holds, the filler left out, is copied to `afterwards`.
KxFullDiskRun RunOnFullDisk(const QString& folder, const QString& seed, const QString& afterwards,
                            const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment);

// The same, with the small file system mounted read-only instead of full.
KxFullDiskRun RunOnReadOnlyDisk(const QString& folder, const QString& seed, const QString& afterwards,
                                const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& environment);

}  // namespace kxtest
