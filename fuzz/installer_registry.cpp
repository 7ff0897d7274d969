// The registry file of the installer's machine (regedit text): CorelDRAW's
// automation servers and the executable each names, as discovery reads them.
#include "FuzzSupport.h"

#include "KxCorelDRAWDiscovery.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kxfuzz::WriteScratchFile("registry.reg", data, size);
  ::setenv("KX_REGISTRY", path.c_str(), 1);
  for (const QString& progId : FindCorelDRAWProgIds()) FindCorelDRAWExe(progId);
  return 0;
}
