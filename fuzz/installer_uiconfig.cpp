// A workspace's "DRAWUIConfig.xml": the plug-in's command bars stripped as an
// uninstall does. A file that is rewritten must still parse.
#include "FuzzSupport.h"

#include "KxWorkspaceFiles.h"

#include <QString>

#include <tinyxml.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kxfuzz::WriteScratchFile("DRAWUIConfig.xml", data, size);
  const KxStripOutcome outcome = StripPluginBars(QString::fromStdString(path));
  // The scratch folder has room: a save that fails there is a fault.
  kxfuzz::Require(outcome.kind != KxStripOutcome::kSaveFailed, "not saved: " + outcome.note.toStdString());
  if (outcome.kind == KxStripOutcome::kRewritten) {
    TiXmlDocument written;
    kxfuzz::Require(written.LoadFile(path.c_str()), "the rewritten file does not parse");
  }
  return 0;
}
