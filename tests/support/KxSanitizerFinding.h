#pragma once
// The programs a test starts (kxhost, KxPluginInit, kxdemo-config, sample
// scripts) inherit the suite's sanitizer options, leak detection included,
// and end with KX_SANITIZER_EXIT_CODE after a finding. A test that expects a
// failing exit, or looks only at the output, would miss it: every helper
// that starts a program passes its exit code here.
#include <QString>

namespace kxtest {

constexpr int kSanitizerExitCode = KX_SANITIZER_EXIT_CODE;

// Adds a test failure, with the program's report, when it ended with a sanitizer finding.
void ExpectNoSanitizerFinding(const QString& program, int exitCode, const QString& report);

}  // namespace kxtest
