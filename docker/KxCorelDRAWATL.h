#pragma once
// The docker control: the panel of buttons and fields in the host's docker,
// the user's way to start the core's commands. It talks to the core only
// through window messages (QCommunicator).
#include "KxProductModelRecord.h"
#include "MessageHandler.h"
#include "RawProtoBuf.pb.h"

#include <ActiveQt/QAxBindable>

#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

class QStandardItemModel;

namespace Ui {
class KxCorelDRAWATLClass;
}

namespace KxC::Quillmark::Communication {
class QCommunicator;
}

using KxC::Quillmark::Communication::MessageHandler;

class KxCorelDRAWATL : public QWidget, public QAxBindable, public MessageHandler {
  Q_OBJECT
  Q_CLASSINFO("ClassID", "{D0E2324B-4DFD-419B-A216-980EC6480334}")
  Q_CLASSINFO("InterfaceID", "{5FAB19FA-E2E4-4D9F-AD40-E71BED02FD66}")
  Q_CLASSINFO("EventsID", "{5D809C2A-1014-487D-8AB3-8E6DC145CA12}")

 public:
  explicit KxCorelDRAWATL(QWidget* parent = nullptr);
  ~KxCorelDRAWATL() override;

 public slots:
  void onSettingClicked();
  void onPreCheckClicked();
  void onAutoGroupClicked();
  void onSaveClicked();
  void onCreateBillClicked();
  void onSaveBillClicked();
  void onCheckUpdate();
  void onAlignmentHClicked();
  void onAlignmentVClicked();
  void onMakeUVClicked();
  void onAutoPageClicked();
  void onSmartPageClicked();
  void onRevocationPageClicked();
  void onDuplicateHClicked();
  void onDuplicateVClicked();
  void onAutoBleedClicked();
  void onBleedLineClicked();
  void onStandardSizeClicked();
  void onStandardBorderClicked();
  void onPutOutPDFClicked();
  void onMakeUpClicked();
  void onMouthClicked();
  void onSameGroupClicked();
  // Called by the host's add-on page once loaded: the host's main window and
  // the host's major version (16 for X6).
  void onHtmlLoad(int hwnd, int lVersion);
  void Handle(KxC::Quillmark::KxProtoBuf::RawProtoBuf& frame) override;
  void Handle(UINT message) override;
  QAxAggregated* createAggregate() override;

 private:
  void LetRowsShrinkEvenly();
  void ConnectButtons();
  void SetToolTips();
  HWND FindCoreWindow() const;
  void SendCommand(UINT code, WPARAM wParam, LPARAM lParam);
  void SendNamedCommand(const char* typeName);
  void SendProductModelFrame(const char* typeName, bool isMakeUp);
  void ClearProductModels();
  void FillProductModels();

  // The panel's widgets, from KxCorelDRAWATLForm.ui.
  std::unique_ptr<Ui::KxCorelDRAWATLClass> ui;
  HWND m_hCoreWnd = nullptr;
  HWND m_hHostWnd = nullptr;
  KxC::Quillmark::Communication::QCommunicator* m_pCommunicator = nullptr;
  std::wstring m_szCoreTitle;
  std::vector<KxProductModelRecord*> m_productModels;
  QStandardItemModel* m_pProductItemModel = nullptr;
};
