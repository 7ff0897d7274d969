/*
 * A test double for KxSaveServices whose answers come from public fields a test sets before
 * running a save command. The dialog, path and check-result calls append one line each to calls,
 * so tests compare the sequence of calls. The plain queries (IsPlainUser, IsUpToDate,
 * GetPdfOptions, GetSaveFile, GetOrderSheetPath) return their fields without recording anything.
 */
#pragma once
// The save services as a test sets them, recording each call as one line.
#include <save/KxSaveServices.h>

#include <string>
#include <vector>

class SaveServicesDouble : public KxSaveServices {
 public:
  bool plain = true;
  bool upToDate = true;
  int saveAsResult = 1;
  // The default 4 is the answer the SaveFlow rows treat as "no contract".
  int checkSaveResult = 4;
  KxPdfOptions options;
  std::string pdfPath;  // empty: the document path with ".pdf"
  std::string saveFile;
  std::string orderSheetPath;
  bool hasOrderData = false;
  KxOrderSheetData orderData;
  std::vector<std::string> calls;

  bool IsPlainUser() override { return plain; }
  bool IsUpToDate() override { return upToDate; }
  int ShowCheckUpdateDialog() override {
    calls.push_back("ShowCheckUpdateDialog");
    // Always answers 2, whatever the test sets.
    return 2;
  }
  int ShowSaveAsDialog(const std::string& name) override {
    calls.push_back("ShowSaveAsDialog " + name);
    return saveAsResult;
  }
  KxPdfOptions GetPdfOptions() override { return options; }
  int ShowCheckSaveDialog(const kxhost::Document&, const kxhost::Application&) override {
    calls.push_back("ShowCheckSaveDialog");
    return checkSaveResult;
  }
  std::string GetPdfPath(const std::string& documentPath, bool readContract) override {
    // The flag is recorded as "read" or "kept", and GetPdfPath is the only call whose line depends
    // on an argument's value besides the names.
    calls.push_back(std::string("GetPdfPath ") + (readContract ? "read" : "kept"));
    if (!pdfPath.empty()) return pdfPath;
    // The last dot is searched over the whole path, not just the file name. "/d/card.cdr" gives
    // "/d/card.pdf", but "/v1.2/doc" would give "/v1.pdf".
    const size_t dot = documentPath.find_last_of('.');
    return (dot == std::string::npos ? documentPath : documentPath.substr(0, dot)) + ".pdf";
  }
  void SaveCheckResult(const std::string& documentPath) override { calls.push_back("SaveCheckResult " + documentPath); }
  std::string GetSaveFile() override { return saveFile; }
  std::string GetOrderSheetPath(const std::string&) override { return orderSheetPath; }
  void GetOrderSheetData(const kxhost::Document&, KxOrderSheetData& data) override {
    // Without hasOrderData, the caller's data is left as it was.
    if (hasOrderData) data = orderData;
  }
};
