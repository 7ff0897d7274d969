#pragma once
// The save layer's entry points: the message window's save, PDF and bill
// commands and the facade's job-sheet services. No gates of their own (the
// save command runs the update gate itself), one error boundary each.
#include "IKxSaveCommands.h"

#include <IKxJobSheetServices.h>

class KxCommandContext;

class KxSaveHandlers : public IKxSaveCommands, public IKxJobSheetServices {
 public:
  // The plug-in context hands itself over; it outlives the layer.
  explicit KxSaveHandlers(KxCommandContext& context);
  KxSaveHandlers(const KxSaveHandlers&) = delete;
  KxSaveHandlers& operator=(const KxSaveHandlers&) = delete;

  void OnSaveCommand() override;
  void OnPublishPdfCommand() override;
  int ShowOrderSheetMenu(HWND owner) override;
  void GenerateOrderSheet() override;
  void SaveOrderSheet() override;
  void DeleteOrderSheetPages() override;

 private:
  template <class Body>
  void WithServices(const char* where, Body&& body);

  KxCommandContext& context_;
};
