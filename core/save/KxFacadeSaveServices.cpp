// The UI facade behind the save services.
#include "KxSaveServices.h"

#include <IKxCorelDRAWUI.h>
#include <KxContractPaths.h>

namespace {

// The save-as dialog's file name: up to 259 characters.
constexpr int kFileNameBuffer = IKxCorelDRAWUI::kSaveFileBufferSize;

// Forwards each KxSaveServices call to the UI object, turning its C-string and out-parameter calls
// into std::string and struct results; it keeps a reference, so the UI object must outlive it.
class FacadeSaveServices : public KxSaveServices {
 public:
  explicit FacadeSaveServices(IKxCorelDRAWUI& ui) : ui_(ui) {}

  bool IsPlainUser() override { return ui_.IsPlainUser(); }
  bool IsUpToDate() override { return ui_.IsUpToDate(); }
  int ShowCheckUpdateDialog() override { return ui_.ShowCheckUpdateDialog(); }
  int ShowSaveAsDialog(const std::string& documentName) override { return ui_.ShowSaveAsDialog(documentName.c_str()); }
  // Fills every option of the returned struct through the UI's out parameters in a single call.
  KxPdfOptions GetPdfOptions() override {
    KxPdfOptions o;
    ui_.GetPdfOptions(o.pdfVersion, o.bitmapCompression, o.jpegQuality, o.colorResolution, o.grayResolution,
                      o.monoResolution, o.colorMode, o.isEmbedIccFile, o.isOutputPDF, o.isCloseBySave);
    return o;
  }
  int ShowCheckSaveDialog(const kxhost::Document& document, const kxhost::Application& application) override {
    return ui_.ShowCheckSaveDialog(document, application);
  }
  std::string GetPdfPath(const std::string& documentPath, bool readContract) override {
    // The zero-filled buffer yields an empty string when the UI writes nothing into it.
    char out[kKxPathBufferSize] = "";
    ui_.GetPdfPath(out, kKxPathBufferSize, documentPath.c_str(), readContract);
    return out;
  }
  void SaveCheckResult(const std::string& documentPath) override { ui_.SaveCheckResult(documentPath.c_str()); }
  std::string GetSaveFile() override {
    char out[kFileNameBuffer] = "";
    // A result of kFileNameBuffer or more gives an empty name instead of reading the buffer.
    return ui_.GetSaveFile(out, kFileNameBuffer) < kFileNameBuffer ? std::string(out) : std::string();
  }
  std::string GetOrderSheetPath(const std::string& documentPath) override {
    char out[kKxPathBufferSize] = "";
    ui_.GetOrderSheetPath(out, kKxPathBufferSize, documentPath.c_str());
    return out;
  }
  void GetOrderSheetData(const kxhost::Document& document, KxOrderSheetData& d) override {
    ui_.GetOrderSheetData(document, d.crafts, d.templateFolder, d.orderNo, d.date, d.fileName, d.checkMan, d.paper,
                          d.printCount, d.faces);
    // unreadable takes the UI's contract-read failure text; GenerateOrderSheet shows it when no
    // craft came back.
    d.unreadable = ui_.ContractReadFailure();
  }

 private:
  IKxCorelDRAWUI& ui_;
};

}  // namespace

// The returned services hold a reference to ui, which must stay alive as long as they do.
std::unique_ptr<KxSaveServices> KxFacadeSaveServices(IKxCorelDRAWUI& ui) {
  return std::make_unique<FacadeSaveServices>(ui);
}
