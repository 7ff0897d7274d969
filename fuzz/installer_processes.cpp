// The process table: the installer looks for a running CorelDRAW before it
// changes its files. Every question is answered No, as a silent run would.
#include "FuzzSupport.h"

#include "ZaRovavozInit.h"

#include <kxplatform/ScriptedDialogs.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const char kExe[] = "C:\\Corel\\Programs64\\CorelDRW.exe";

ZaRovavozInit& Installer() {
  static ZaRovavozInit* window = [] {
    const std::string& scratch = kxfuzz::ScratchFolder();
    std::filesystem::create_directories(scratch + "/c/Corel/Programs64");
    std::ofstream(scratch + "/c/Corel/Programs64/CorelDRW.exe") << "MZ";
    std::ofstream(scratch + "/drives.txt") << "C:\\\t\\Device\\HarddiskVolume2\n";
    ::setenv("KX_DRIVE_C", (scratch + "/c").c_str(), 1);
    ::setenv("KX_DRIVES", (scratch + "/drives.txt").c_str(), 1);
    ::unsetenv("KX_REGISTRY");
    kxfuzz::EnsureQtApplication();
    static kx::test::ScriptedDialogs dialogs;  // every question gets the safe answer
    return new ZaRovavozInit();
  }();
  return *window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZaRovavozInit& installer = Installer();
  const std::string path = kxfuzz::WriteScratchFile("processes.txt", data, size);
  ::setenv("KX_PROCESSES", path.c_str(), 1);
  installer.CloseRunningCorelDRAW(kExe, "CorelDRAW X6");
  return 0;
}
