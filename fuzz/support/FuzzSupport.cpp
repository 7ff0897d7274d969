/*
 * Gives each process one scratch folder, made on first use and removed when statics are destroyed
 * (an abort skips that), plus input writing, the abort that reports findings and one offscreen Qt
 * application.
 */
#include "FuzzSupport.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kxfuzz {

namespace {

struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxfuzz-XXXXXX").string();
    // mkdtemp fills the trailing XXXXXX in place, so the pattern string becomes the folder's path.
    if (!::mkdtemp(pattern.data())) Fail("no scratch folder can be made");
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& ScratchFolder() {
  static Scratch scratch;
  return scratch.path;
}

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // Closing first flushes, so a failed write or flush shows in the state checked here.
  Require(static_cast<bool>(out), "the input cannot be written to " + path);
  return path;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "kxfuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void EnsureQtApplication() {
  if (QCoreApplication::instance()) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "kxfuzz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process
}

}  // namespace kxfuzz
