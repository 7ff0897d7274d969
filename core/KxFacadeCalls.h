#pragma once
// Calls into the UI facade for operations that the facade is still gaining:
// each forwards when the facade offers the operation and does nothing (or
// reports "not confirmed") until then.
#include <IKxCorelDRAWUI.h>
#include <kxhost/KxHost.h>
#include <shlwapi.h>

#include <string>

namespace kxfacade {

template <class UI>
auto ShowOptionsDialog(UI* ui, int) -> decltype(int(ui->ShowOptionsDialog(nullptr))) {
  return ui->ShowOptionsDialog(nullptr);
}
template <class UI>
int ShowOptionsDialog(UI*, long) {
  return 2;
}

// Until the order-driven save-as dialog is there, a user who must pick an
// order cannot save.
template <class UI>
auto ShowSaveAsDialog(UI* ui, const char* name, int) -> decltype(int(ui->ShowSaveAsDialog(name, nullptr))) {
  return ui->ShowSaveAsDialog(name, nullptr);
}
template <class UI>
int ShowSaveAsDialog(UI*, const char*, long) {
  return 2;
}

// Where a document's path ends its folder and its extension.
inline size_t FolderEnd(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? 0 : cut + 1;
}
inline std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  return dot == std::string::npos || dot < FolderEnd(path) ? path : path.substr(0, dot);
}

// Until the check before save is there: nothing is published unchecked.
template <class UI>
auto ShowCheckSaveDialog(UI* ui, const kxhost::Document& document, const kxhost::Application& application, int)
    -> decltype(int(ui->ShowCheckSaveDialog(document, application))) {
  return ui->ShowCheckSaveDialog(document, application);
}
template <class UI>
int ShowCheckSaveDialog(UI*, const kxhost::Document& document, const kxhost::Application&, long) {
  const QString full = QString::fromStdWString(document.FullFileName());
  const std::string path = full.toStdString();
  if (path.empty()) return 4;
  const std::string named = path.substr(0, FolderEnd(path)) + "契约数据.kxd";
  const std::string own = WithoutExtension(path) + ".kxd";
  return PathFileExistsA(named.c_str()) || PathFileExistsA(own.c_str()) ? 2 : 4;
}

template <class UI>
auto GetPdfPath(UI* ui, char* out, int size, const char* path, bool read, int)
    -> decltype(ui->GetPdfPath(out, size, path, read), void()) {
  ui->GetPdfPath(out, size, path, read);
}
template <class UI>
void GetPdfPath(UI*, char* out, int size, const char* path, bool, long) {
  const std::string pdf = WithoutExtension(path) + ".pdf";
  if (size > 0 && pdf.size() < static_cast<size_t>(size)) std::copy(pdf.c_str(), pdf.c_str() + pdf.size() + 1, out);
}

template <class UI>
auto GetOrderSheetPath(UI* ui, char* out, int size, const char* path, int)
    -> decltype(ui->GetOrderSheetPath(out, size, path), void()) {
  ui->GetOrderSheetPath(out, size, path);
}
template <class UI>
void GetOrderSheetPath(UI*, char* out, int size, const char* path, long) {
  const std::string p(path);
  if (p.empty()) return;
  const std::string stem = WithoutExtension(p).substr(FolderEnd(p));
  const std::string pdf = p.substr(0, FolderEnd(p)) + "加工单_" + stem + ".pdf";
  if (size > 0 && pdf.size() < static_cast<size_t>(size)) std::copy(pdf.c_str(), pdf.c_str() + pdf.size() + 1, out);
}

template <class UI>
auto SaveCheckResult(UI* ui, const char* path, int) -> decltype(ui->SaveCheckResult(path), void()) {
  ui->SaveCheckResult(path);
}
template <class UI>
void SaveCheckResult(UI*, const char*, long) {}

}  // namespace kxfacade

inline int KxShowOptionsDialog(IKxCorelDRAWUI* ui) { return kxfacade::ShowOptionsDialog(ui, 0); }
