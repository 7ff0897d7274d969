/*
 * Builds an order's contract message in two protobuf schemas from one Order and writes it, or a
 * JSON page document, to disk for the tests. FillShared sets the fields both messages share.
 * ToolsOrder and QvdOrder then add the UV type and the craft list, each in its own schema's form.
 * The Write functions serialize or format their data, hand the bytes to WriteBytes and return the
 * path they wrote.
 */
#include "OrderFiles.h"

#include <QDir>
#include <QFile>

#include <fstream>
#include <sstream>

namespace UiTest {

namespace {

// A template, so one body fills both generated message types through their like-named setters; the
// fields Order lacks get fixed values.
template <class Message>
void FillShared(Message* message, const Order& order) {
  message->set_orderno(order.orderNo);
  message->set_pieces(order.pieces);
  message->set_modules(order.modules);
  message->set_isdoubleside(order.doubleSide);
  message->set_standardmodulewidth(order.moduleWidth);
  message->set_standardmoduleheight(order.moduleHeight);
  message->set_maincolor(order.mainColor);
  message->set_remark(order.remark);
  message->set_date("2024-05-01");
  message->set_filename(order.fileName);
  message->set_checkman("李四");
  message->set_paper("300g铜版纸");
  message->set_printcount(1000);
  message->set_ischeck(false);
  message->set_isalbum(order.isAlbum);
  message->set_pagenumberlimit(order.pageNumberLimit);
  message->add_crafttemplatefilefullpathlist("/templates/名片/front.cdr");
}

// Binary mode keeps serialized bytes free of newline translation, and trunc replaces any earlier
// file at the path.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

Tools::ShareOderInfo ToolsOrder(const Order& order) {
  Tools::ShareOderInfo message;
  FillShared(&message, order);
  // This schema takes the UV type as a plain int, while QvdOrder casts it to its enum.
  message.set_uvtype(order.uvType);
  for (const auto& craft : order.crafts) {
    Tools::CraftItem* item = message.add_craftlist();
    item->set_craftname_nvarchar(craft.first);
    // The print flag is stored as the integer 1 or 0 here, whereas the QVD craft takes a bool.
    item->set_isprint_tinyint(craft.second ? 1 : 0);
  }
  return message;
}

QVD::ShareOderInfo QvdOrder(const Order& order) {
  QVD::ShareOderInfo message;
  FillShared(&message, order);
  message.set_uvtype(static_cast<QVD::UVType>(order.uvType));
  for (const auto& craft : order.crafts) {
    QVD::Craft* item = message.add_craftlist();
    item->set_craftname(craft.first);
    item->set_isprint(craft.second);
  }
  return message;
}

std::string WriteOrderSoftwareContract(const QString& folder, const Order& order) {
  const std::string path = (folder + "/契约数据.kxd").toStdString();
  std::string bytes;
  // The partial form serializes even when required fields are unset.
  ToolsOrder(order).SerializePartialToString(&bytes);
  WriteBytes(path, bytes);
  return path;
}

std::string WriteQvdContract(const std::string& documentPath, const Order& order) {
  // Drops the last extension, so "/d/a.cdr" gives "/d/a.kxd"; with no dot, rfind gives npos and
  // the whole path gets ".kxd" appended.
  const std::string path = documentPath.substr(0, documentPath.rfind('.')) + ".kxd";
  std::string bytes;
  QvdOrder(order).SerializePartialToString(&bytes);
  WriteBytes(path, bytes);
  return path;
}

void WriteDocument(const std::string& path, const std::vector<PageSpec>& pages, int unit) {
  std::ostringstream s;
  // The JSON is written by hand, so page names must not contain quotes or backslashes.
  s << R"({"format": "kx-standin-document", "version": 1, "unit": )" << unit << R"(, "pages": [)";
  for (size_t i = 0; i < pages.size(); ++i) {
    // Puts a separator before every page but the first.
    if (i) s << ", ";
    s << R"({"name": ")" << pages[i].name << R"(", "size": [)" << pages[i].width << ", " << pages[i].height
      << R"(], "layers": [{"kind": "guides", "name": "g"}, {"name": "L"}]})";
  }
  s << "]}";
  WriteBytes(path, s.str());
}

}  // namespace UiTest
