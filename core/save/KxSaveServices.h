#pragma once
// What saving, PDF publishing and the processing bill need of the UI facade,
// as one small interface: the facade's adapter in the plug-in, a recording
// double in tests. Paths and names are narrow texts in the local code page.
#include "KxPdfSettings.h"

#include <kxhost/KxHost.h>

#include <memory>
#include <string>
#include <vector>

class IKxCorelDRAWUI;
struct KxContractCraft;

// The order data of a document's contract, for its processing bill.
struct KxOrderSheetData {
  std::vector<KxContractCraft*> crafts;  // owned by the facade until its next contract read
  std::string templateFolder;            // ends with its separator
  std::string orderNo, date, fileName, checkMan, paper;
  int printCount = 0;
  int faces = 1;
  // A contract file that is there but could not be read in full: the file and why.
  std::wstring unreadable;
};

class KxSaveServices {
 public:
  virtual ~KxSaveServices() = default;

  virtual bool IsPlainUser() = 0;
  virtual bool IsUpToDate() = 0;
  virtual int ShowCheckUpdateDialog() = 0;
  // 1 accepted (the chosen file name is then kept), 2 cancelled or refused.
  virtual int ShowSaveAsDialog(const std::string& documentName) = 0;
  virtual KxPdfOptions GetPdfOptions() = 0;
  // 1 publish, 2 stop, 4 the document has no contract file.
  virtual int ShowCheckSaveDialog(const kxhost::Document& document, const kxhost::Application& application) = 0;
  virtual std::string GetPdfPath(const std::string& documentPath, bool readContract) = 0;
  virtual void SaveCheckResult(const std::string& documentPath) = 0;
  virtual std::string GetSaveFile() = 0;
  virtual std::string GetOrderSheetPath(const std::string& documentPath) = 0;
  // Without a contract file the data are left as they were.
  virtual void GetOrderSheetData(const kxhost::Document& document, KxOrderSheetData& data) = 0;
};

// The services of the facade; it must outlive the result.
std::unique_ptr<KxSaveServices> KxFacadeSaveServices(IKxCorelDRAWUI& ui);
