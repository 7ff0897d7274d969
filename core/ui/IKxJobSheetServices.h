#pragma once
// What the check before save asks of the save layer: make, save or remove
// the document's job sheet. The core hands the save layer to the facade at
// start-up (the user interface cannot link the save layer); until it does,
// these requests do nothing.

class IKxJobSheetServices {
 public:
  virtual ~IKxJobSheetServices() = default;

  virtual void GenerateOrderSheet() = 0;
  virtual void SaveOrderSheet() = 0;
  virtual void DeleteOrderSheetPages() = 0;
};
