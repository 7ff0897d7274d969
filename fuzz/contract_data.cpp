// The contract data beside a document, read with both schemas: the order
// software's ("契约数据.kxd") and the QVD one (any other name).
#include "FuzzStore.h"
#include "FuzzSupport.h"

#include "KxContractCraft.h"
#include "KxLocalConfig.h"

#include <QString>

#include <string>
#include <vector>

namespace {

void ReadAs(const char* name, const uint8_t* data, size_t size) {
  const std::string path = kxfuzz::WriteScratchFile(name, data, size);
  std::string orderNo, date, fileName, checkMan, paper, templateFolder;
  int pieces = 0, modules = 0, faces = 0, uvType = 0, printCount = 0, pageNumberLimit = 0;
  double width = 0, height = 0;
  QString mainColor, remark;
  bool isAlbum = false;
  std::vector<KxContractCraft*> crafts;
  kxfuzz::Store().ReadContractData(path.c_str(), &orderNo, &pieces, &modules, &faces, &uvType, &width, &height,
                                   &mainColor, &remark, &date, &fileName, &checkMan, &paper, &printCount, &isAlbum,
                                   &pageNumberLimit, &templateFolder, &crafts);
  kxfuzz::Require(faces == 0 || faces == 1 || faces == 2, "faces neither one nor two");
  // A folder ends with its separator; none is empty.
  kxfuzz::Require(templateFolder.empty() || templateFolder.back() == '/' || templateFolder.back() == '\\',
                  "template folder without its separator: " + templateFolder);
  for (KxContractCraft* craft : crafts) {
    kxfuzz::Require(craft != nullptr, "a null craft");
    delete craft;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAs("契约数据.kxd", data, size);
  ReadAs("order.qvd", data, size);
  return 0;
}
