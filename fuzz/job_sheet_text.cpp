// The job sheet's field texts: the production number as a Code 39 barcode
// (checked, then drawn with the barcode font), the upload date's slice and
// the file name shown.
#include "FuzzSupport.h"

#include "DocumentFile.h"
#include "KxBarcodeText.h"
#include "KxOrderSheet.h"
#include "KxSaveText.h"
#include "standin/Host.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The characters a Code 39 barcode can show, start and stop excluded.
bool Code39Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c != '\0' && std::strchr("-. $/+%", c) != nullptr);
}

const char* const kSheet =
    R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [210, 297], "layers": [
        {"kind": "guides", "name": "g"}, {"name": "L"}]}]})";

void DrawBarcode(const std::string& orderNo) {
  static standin::Host* host = [] {
    ::setenv("KX_FONT_DIR", KX_FONT_DIR, 1);
    kxfuzz::EnsureQtApplication();
    return new standin::Host();
  }();
  kxhost::Document sheet = host->openJson(kSheet, L"sheet.cdr");
  const std::wstring code = L"*" + KxWideText(orderNo) + L"*";
  kxhost::Shape barcode = DrawBarcodeText(host->application(), nullptr, code.c_str(), 20, 250);
  kxfuzz::Require(static_cast<bool>(barcode), "no barcode drawn (is the Code 39 font there?)");
  const double width = barcode.SizeWidth(), height = barcode.SizeHeight();
  kxfuzz::Require(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0,
                  "a barcode of no size: " + std::to_string(width) + " x " + std::to_string(height));
  host->discard(sheet);
  host->journal().clear();  // the stand-in's record of calls, not the system's: one input's worth
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = kxfuzz::Bytes(data, size);

  bool code39 = !text.empty();
  for (char c : text) code39 = code39 && Code39Character(c);
  kxfuzz::Require(IsCode39Text(text) == code39, "the Code 39 check disagrees with the symbology: \"" + text + "\"");
  if (code39) DrawBarcode(text);

  const std::wstring date = KxWideText(text);
  const std::wstring shown = KxUploadDate(date);
  kxfuzz::Require(shown.size() <= 5 && date.find(shown) != std::wstring::npos, "the date slice is not in the date");

  const std::string name = KxFileNameOf(text);
  kxfuzz::Require(name.find_first_of("\\/") == std::string::npos && text.size() >= name.size() &&
                      text.compare(text.size() - name.size(), name.size(), name) == 0,
                  "the file name is not the path's last part");
  return 0;
}
