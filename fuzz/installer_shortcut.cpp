// A shortcut file dropped on the installer's window, resolved to its target.
#include "FuzzSupport.h"

#include "KxUsefullLabel.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kxfuzz::WriteScratchFile("CorelDRW.lnk", data, size);
  ResolveShortcut(QString::fromStdString(path));
  return 0;
}
