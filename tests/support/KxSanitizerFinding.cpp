/*
 * Turns a sanitizer exit code into a non-fatal gtest failure that shows the report. Any other code
 * passes.
 */
#include "KxSanitizerFinding.h"

#include <gtest/gtest.h>

namespace kxtest {

void ExpectNoSanitizerFinding(const QString& program, int exitCode, const QString& report) {
  EXPECT_NE(exitCode, kSanitizerExitCode) << program.toStdString() << " ended with a sanitizer finding:\n"
                                          << report.toStdString();
}

}  // namespace kxtest
