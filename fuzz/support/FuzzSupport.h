#pragma once
// What every fuzz target shares: a scratch folder for inputs that the system
// reads from files, a check that stops the run with its reason, and the Qt
// application the targets that draw or show widgets need.
#include <cstddef>
#include <cstdint>
#include <string>

// libFuzzer's entry points; the replay program calls them the same way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace kxfuzz {

// A folder of this process, removed when the process ends.
const std::string& ScratchFolder();
// Writes the bytes to a file of the scratch folder and gives its path.
std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);
// The input as a byte string.
inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
// A finding: prints what was wrong and aborts, which both the fuzzer and the
// replay test report as a failure.
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}
// An offscreen QApplication for the whole run (made on first use).
void EnsureQtApplication();

}  // namespace kxfuzz
