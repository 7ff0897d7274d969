// The drive table (drive roots and their device names): device paths of
// running programs turned into drive-letter paths.
#include "FuzzSupport.h"

#include "KxDevicePaths.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kxfuzz::WriteScratchFile("drives.txt", data, size);
  ::setenv("KX_DRIVES", path.c_str(), 1);
  const char* const devices[] = {"\\Device\\HarddiskVolume2\\Program Files\\Corel\\CorelDRW.exe",
                                 "\\Device\\HarddiskVolume2", "\\Device\\HarddiskVolume20\\x", "", "\\"};
  for (const char* device : devices) {
    for (size_t room : {size_t(1), size_t(8), size_t(260)}) {
      char dosPath[260];
      std::memset(dosPath, 'x', sizeof dosPath);
      DevicePathToDosPath(device, dosPath, room);
      kxfuzz::Require(std::memchr(dosPath, '\0', room) != nullptr, "the drive-letter path is not terminated");
    }
  }
  return 0;
}
