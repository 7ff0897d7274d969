#pragma once
// Order documents for the check before save: contract-data files in both
// schemas and stand-in host documents (JSON) with named pages of given sizes.

#include "CraftItem.pb.h"
#include "QVD/ShareOderInfo.pb.h"
#include "ShareOderInfo.pb.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace UiTest {

namespace Tools = KxC::Tools::ProtoBuf;
namespace QVD = KxC::Quillmark::ProtoBuf::proto::QVD;

// The order fields both schemas share.
struct Order {
  std::string orderNo = "KX-2024-0001";
  int pieces = 2;
  int modules = 1;
  bool doubleSide = false;
  int uvType = 0;
  double moduleWidth = 92;
  double moduleHeight = 55;
  std::string mainColor = "FFFF0000";
  std::string remark = "加急";
  std::string fileName = "KX-2024-0001_名片";
  bool isAlbum = false;
  int pageNumberLimit = 0;
  // Crafts: name and print flag.
  std::vector<std::pair<std::string, bool>> crafts;
};

Tools::ShareOderInfo ToolsOrder(const Order& order);
QVD::ShareOderInfo QvdOrder(const Order& order);

// Writes "契约数据.kxd" (the order software's schema) into the folder.
std::string WriteOrderSoftwareContract(const QString& folder, const Order& order);
// Writes "<document without extension>.kxd" (the QVD schema).
std::string WriteQvdContract(const std::string& documentPath, const Order& order);

// A stand-in document file with one page per (name, width, height), in mm.
struct PageSpec {
  std::string name;
  double width;
  double height;
};
// unit: the document's unit code (page sizes are given in mm all the same).
void WriteDocument(const std::string& path, const std::vector<PageSpec>& pages, int unit = 3);

}  // namespace UiTest
