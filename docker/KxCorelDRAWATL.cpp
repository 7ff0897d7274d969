/*
 * Implements the docker panel as an ActiveX-bindable Qt widget that turns clicks into commands for
 * the core's window. Plain commands go as window messages with fixed parameters. Commands that
 * need the panel's values go as ZaRovavozMessage frames through QCommunicator, named by a type
 * string. onHtmlLoad has to come first: until it stores the host window, every send returns
 * without doing anything. Frames coming back through Handle fill the fields or rebuild the product
 * list. Handle(UINT) maps the core's messages onto the same sends.
 */
#include "KxCorelDRAWATL.h"

#include "KxChannelCommand.h"
#include "KxChannelWindows.h"
#include "KxPanelLimits.h"
#include "KxUtf8ToAnsi.h"
#include "ObjectSafetyImpl.h"
#include "TransparentButtonStyle.h"
#include "QCommunicator.h"
#include "ui_KxCorelDRAWATLForm.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"
#include "ZaRovavoz/ZaRovavozMessage.pb.h"

#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>

#include <cstring>
#include <exception>
#include <memory>

using KxC::Quillmark::Communication::QCommunicator;
using KxC::Quillmark::KxProtoBuf::RawProtoBuf;

namespace {

const char kProductVersion[] = "2.0.0.4";
// Each product item keeps a pointer to its record under this role; values from Qt::UserRole up are
// free for application data.
const int kProductRecordRole = Qt::UserRole + 1;

}  // namespace

KxCorelDRAWATL::KxCorelDRAWATL(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), ui(std::make_unique<Ui::KxCorelDRAWATLClass>()) {
  // A failed setup is reported in a message box, and construction goes on.
  try {
    ui->setupUi(this);
  } catch (...) {
    MessageBoxW(nullptr, L"KxCorelDRAWATL::KxCorelDRAWATL error", L"info", MB_OK);
  }

  ui->pb_verison->setText(QString::fromLocal8Bit("版本：") + QString::fromLocal8Bit(kProductVersion));
  ui->pb_verison->setStyleSheet(
      QStringLiteral("QPushButton{background:transparent;\tfont:9pt}QPushButton:hover{text-decoration: underline;}"
                     "QPushButton:pressed{text-decoration: underline;font:10pt}"));
  TransparentButtonStyle::ApplyTo(ui->pb_verison);
  // Runs after setupUi, because it works on the widgets that setupUi creates.
  LetRowsShrinkEvenly();
  ConnectButtons();
  SetToolTips();
  // ConnectButtons does not connect this button; in this file onStandardBorderClicked is reached
  // only from Handle.
  ui->pb_standardBorder->hide();

  const char* bleedKinds[] = {"镜像 出血", "图片 出血", "矢量 出血", "图片+矢量 出血"};
  // The combo index is sent as bleedtype, so the order of this list is the order of the wire
  // values; the default is index 3, the last kind.
  for (int i = 0; i < 4; ++i) ui->cb_bleed->insertItem(i, QIcon(), QString::fromLocal8Bit(bleedKinds[i]));
  ui->cb_bleed->setCurrentIndex(3);

  // The model has no parent, so the destructor deletes it itself.
  m_pProductItemModel = new QStandardItemModel();
  ui->cb_ProName->setModel(m_pProductItemModel);
  ui->cb_ProName->setMaxVisibleItems(15);
  ui->cb_ProName->view()->setFixedWidth(140);

  m_pCommunicator = new QCommunicator(KxChannelWindows::kDockerTitle, this);
}

KxCorelDRAWATL::~KxCorelDRAWATL() {
  // Reset runs before the delete. ClearProductModels empties the item model before freeing the
  // records, and only then is the model deleted.
  m_pCommunicator->Reset();
  delete m_pCommunicator;
  ClearProductModels();
  delete m_pProductItemModel;
}

// The panel's rows are sized for the host's dialog font. With a taller line
// (the CJK fonts) the grid would squeeze only its tallest item, the bleed
// group, until its fields are cut; a minimum of one text line and a frame
// lets every row give up its share instead.
void KxCorelDRAWATL::LetRowsShrinkEvenly() {
  // Only buttons, spin boxes and combo boxes are touched. Polishing first applies the style-sheet
  // font before measuring, so a 17-pixel line gets a minimum of 23.
  for (QWidget* field : findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(field) && !qobject_cast<QAbstractSpinBox*>(field) &&
        !qobject_cast<QComboBox*>(field))
      continue;
    field->ensurePolished();
    field->setMinimumHeight(field->fontMetrics().height() + 6);
  }
}

void KxCorelDRAWATL::ConnectButtons() {
  connect(ui->pb_setting, &QPushButton::clicked, this, &KxCorelDRAWATL::onSettingClicked);
  connect(ui->pb_preCheck, &QPushButton::clicked, this, &KxCorelDRAWATL::onPreCheckClicked);
  connect(ui->pb_autoGroup, &QPushButton::clicked, this, &KxCorelDRAWATL::onAutoGroupClicked);
  connect(ui->pb_save, &QPushButton::clicked, this, &KxCorelDRAWATL::onSaveClicked);
  connect(ui->pb_createBill, &QPushButton::clicked, this, &KxCorelDRAWATL::onCreateBillClicked);
  connect(ui->pb_saveBill, &QPushButton::clicked, this, &KxCorelDRAWATL::onSaveBillClicked);
  connect(ui->pb_verison, &QPushButton::clicked, this, &KxCorelDRAWATL::onCheckUpdate);
  connect(ui->pb_AlignmentH, &QPushButton::clicked, this, &KxCorelDRAWATL::onAlignmentHClicked);
  connect(ui->pb_AlignmentV, &QPushButton::clicked, this, &KxCorelDRAWATL::onAlignmentVClicked);
  connect(ui->pb_makeUV, &QPushButton::clicked, this, &KxCorelDRAWATL::onMakeUVClicked);
  connect(ui->pb_autoPage, &QPushButton::clicked, this, &KxCorelDRAWATL::onAutoPageClicked);
  connect(ui->pb_smartPage, &QPushButton::clicked, this, &KxCorelDRAWATL::onSmartPageClicked);
  connect(ui->pb_revocationPage, &QPushButton::clicked, this, &KxCorelDRAWATL::onRevocationPageClicked);
  connect(ui->pb_duplicateH, &QPushButton::clicked, this, &KxCorelDRAWATL::onDuplicateHClicked);
  connect(ui->pb_duplicateV, &QPushButton::clicked, this, &KxCorelDRAWATL::onDuplicateVClicked);
  connect(ui->pb_autoBleed, &QPushButton::clicked, this, &KxCorelDRAWATL::onAutoBleedClicked);
  connect(ui->pb_bleedLine, &QPushButton::clicked, this, &KxCorelDRAWATL::onBleedLineClicked);
  connect(ui->pb_standardSize, &QPushButton::clicked, this, &KxCorelDRAWATL::onStandardSizeClicked);
  connect(ui->pb_PDF, &QPushButton::clicked, this, &KxCorelDRAWATL::onPutOutPDFClicked);
  connect(ui->pb_filled, &QPushButton::clicked, this, &KxCorelDRAWATL::onMakeUpClicked);
  connect(ui->pb_bite, &QPushButton::clicked, this, &KxCorelDRAWATL::onMouthClicked);
  connect(ui->pb_sameGroup, &QPushButton::clicked, this, &KxCorelDRAWATL::onSameGroupClicked);
}

// The tooltips only show the keys as text; no shortcut is registered here.
void KxCorelDRAWATL::SetToolTips() {
  ui->pb_setting->setToolTip(QStringLiteral("ALT+T"));
  ui->pb_preCheck->setToolTip(QStringLiteral("ALT+D"));
  ui->pb_autoGroup->setToolTip(QStringLiteral("0"));
  ui->pb_save->setToolTip(QStringLiteral("F11"));
  ui->pb_createBill->setToolTip(QStringLiteral("6"));
  ui->pb_saveBill->setToolTip(QStringLiteral("7"));
  ui->pb_AlignmentH->setToolTip(QStringLiteral("ALT+F7"));
  ui->pb_AlignmentV->setToolTip(QStringLiteral("F7"));
  ui->pb_makeUV->setToolTip(QStringLiteral("8"));
  ui->pb_autoPage->setToolTip(QStringLiteral("F9"));
  ui->pb_smartPage->setToolTip(QStringLiteral("F10"));
  ui->pb_revocationPage->setToolTip(QStringLiteral("Alt+F10"));
  ui->pb_duplicateH->setToolTip(QStringLiteral("4"));
  ui->pb_duplicateV->setToolTip(QStringLiteral("5"));
  ui->pb_autoBleed->setToolTip(QStringLiteral("F6"));
  ui->pb_bleedLine->setToolTip(QStringLiteral("1"));
  ui->pb_standardSize->setToolTip(QStringLiteral("2"));
  ui->pb_sameGroup->setToolTip(QStringLiteral("9"));
}

// --- plain commands -------------------------------------------------------

void KxCorelDRAWATL::onSettingClicked() { SendCommand(KxChannelCommand::Settings, 1, 0); }
void KxCorelDRAWATL::onPreCheckClicked() { SendCommand(KxChannelCommand::PreflightWindow, 1, 0); }
void KxCorelDRAWATL::onAutoGroupClicked() { SendCommand(KxChannelCommand::Group, 1, 0); }
void KxCorelDRAWATL::onSaveClicked() { SendCommand(KxChannelCommand::Save, 1, 0); }
void KxCorelDRAWATL::onCreateBillClicked() { SendCommand(KxChannelCommand::GenerateOrderSheet, 0, 0); }
void KxCorelDRAWATL::onSaveBillClicked() { SendCommand(KxChannelCommand::SaveOrderSheet, 0, 0); }
void KxCorelDRAWATL::onCheckUpdate() { SendCommand(KxChannelCommand::CheckUpdate, 0, 0); }
// Alignment and Duplicate each use one code for both directions and differ only by lParam (0 or
// 1). Paging uses lParam 1 and 2, while automatic paging goes as a named frame.
void KxCorelDRAWATL::onAlignmentHClicked() { SendCommand(KxChannelCommand::Alignment, 1, 0); }
void KxCorelDRAWATL::onAlignmentVClicked() { SendCommand(KxChannelCommand::Alignment, 1, 1); }
void KxCorelDRAWATL::onMakeUVClicked() { SendCommand(KxChannelCommand::MakeUV, 1, 0); }
void KxCorelDRAWATL::onSmartPageClicked() { SendCommand(KxChannelCommand::Paging, 1, 1); }
void KxCorelDRAWATL::onRevocationPageClicked() { SendCommand(KxChannelCommand::Paging, 1, 2); }
void KxCorelDRAWATL::onDuplicateHClicked() { SendCommand(KxChannelCommand::Duplicate, 1, 0); }
void KxCorelDRAWATL::onDuplicateVClicked() { SendCommand(KxChannelCommand::Duplicate, 1, 1); }
void KxCorelDRAWATL::onPutOutPDFClicked() { SendCommand(KxChannelCommand::PublishPdf, 0, 0); }

// --- value frames ---------------------------------------------------------

void KxCorelDRAWATL::onAutoPageClicked() { SendNamedCommand("AutoPage"); }

// All four values must pass before anything is sent; otherwise the click is ignored without a
// message.
void KxCorelDRAWATL::onAutoBleedClicked() {
  if (ui->dBox_bleedwidth->value() >= KxPanelLimits::kBleedWidthMinimum &&
      ui->dBox_edgefault->value() >= KxPanelLimits::kEdgeFaultMinimum && ui->dBox_W->value() > 0 &&
      ui->dBox_H->value() > 0)
    SendNamedCommand("AutoBleed");
}

void KxCorelDRAWATL::onBleedLineClicked() {
  if (ui->dBox_bleedwidth->value() >= KxPanelLimits::kBleedWidthMinimum) SendNamedCommand("BleedLine");
}

// StandardSize, StandardBorder and SameGroup share this check on the standard size fields.
void KxCorelDRAWATL::onStandardSizeClicked() {
  if (ui->dBox_sizeW->value() > 0 && ui->dBox_sizeH->value() > 0) SendNamedCommand("StandardSize");
}

void KxCorelDRAWATL::onStandardBorderClicked() {
  if (ui->dBox_sizeW->value() > 0 && ui->dBox_sizeH->value() > 0) SendNamedCommand("StandardBorder");
}

void KxCorelDRAWATL::onSameGroupClicked() {
  if (ui->dBox_sizeW->value() > 0 && ui->dBox_sizeH->value() > 0) SendNamedCommand("SameGroup");
}

// MakeUp sends the panel's bleed width, while Mouth sends zero bleed.
void KxCorelDRAWATL::onMakeUpClicked() { SendProductModelFrame("MakeUp", true); }

void KxCorelDRAWATL::onMouthClicked() { SendProductModelFrame("Mouth", false); }

// --- loading and the channel ------------------------------------------------

void KxCorelDRAWATL::onHtmlLoad(int hwnd, int lVersion) {
  // The int is widened through INT_PTR, so a negative value is sign-extended to pointer size.
  m_hHostWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(hwnd));
  m_szCoreTitle = KxChannelWindows::CoreTitleFor(lVersion);
  m_pCommunicator->Open(false, m_hHostWnd);
  m_hCoreWnd = FindCoreWindow();
  // Posted rather than sent, so onHtmlLoad returns without waiting for the core.
  if (m_hCoreWnd) PostMessageW(m_hCoreWnd, KxChannelCommand::ProductModels, 0, 0);
}

HWND KxCorelDRAWATL::FindCoreWindow() const {
  // Without the host window a search would cover every top-level window.
  if (!m_hHostWnd) return nullptr;
  // Only the host's direct children are searched, matched by title alone; the first match wins.
  return FindWindowExW(m_hHostWnd, nullptr, nullptr, m_szCoreTitle.c_str());
}

void KxCorelDRAWATL::SendCommand(UINT code, WPARAM wParam, LPARAM lParam) {
  if (!m_hHostWnd) return;
  // The core window is looked up again on every send, so a window made after loading is found;
  // when none is found, the message is dropped.
  m_hCoreWnd = FindCoreWindow();
  if (m_hCoreWnd) SendMessageW(m_hCoreWnd, code, wParam, lParam);
}

void KxCorelDRAWATL::SendNamedCommand(const char* typeName) {
  if (!m_hHostWnd) return;
  m_hCoreWnd = FindCoreWindow();
  // Every frame carries all the panel's values, whatever the command.
  KxUI::ProtoBuf::ZaRovavozMessage message;
  message.set_bleedwidth(ui->dBox_bleedwidth->value());
  message.set_edgefault(ui->dBox_edgefault->value());
  message.set_finalwidth(ui->dBox_W->value());
  message.set_finalheight(ui->dBox_H->value());
  message.set_standardwidth(ui->dBox_sizeW->value());
  message.set_standardheight(ui->dBox_sizeH->value());
  message.set_bleedtype(ui->cb_bleed->currentIndex());
  m_pCommunicator->SendTypedMessage(m_hCoreWnd, typeName, message);
}

void KxCorelDRAWATL::SendProductModelFrame(const char* typeName, bool isMakeUp) {
  int index = ui->cb_ProName->currentIndex();
  // An empty or unselected combo gives -1, and nothing is sent.
  if (index < 0 || index >= static_cast<int>(m_productModels.size())) return;
  const KxProductModelRecord* model = m_productModels[index];
  // For example, a record with a name, a size of 90 by 54 and a count of 2 by 5 passes; a count of
  // 0 does not.
  bool complete = !model->ProductName.empty() && model->ModelWidth >= 1 && model->ModelHeight >= 1 &&
                  model->ModelNumH >= 1 && model->ModelNumV >= 1;
  if (!complete) {
    MessageBoxW(nullptr, L"选择的产品数据不完整", L"info", MB_OK);
    return;
  }
  // MakeUp needs a bleed width of at least 1; below that the click is ignored.
  if (isMakeUp && ui->dBox_bleedwidth->value() < 1) return;
  if (!m_hHostWnd) return;
  m_hCoreWnd = FindCoreWindow();
  KxUI::ProtoBuf::ZaRovavozMessage message;
  message.set_bleedwidth(isMakeUp ? ui->dBox_bleedwidth->value() : 0);
  message.set_edgefault(0);
  message.set_finalwidth(model->ModelWidth);
  message.set_finalheight(model->ModelHeight);
  // The standard width and height fields carry the model's counts across and down, not a size.
  message.set_standardwidth(model->ModelNumH);
  message.set_standardheight(model->ModelNumV);
  message.set_bleedtype(0);
  m_pCommunicator->SendTypedMessage(m_hCoreWnd, typeName, message);
}

void KxCorelDRAWATL::Handle(UINT message) {
  switch (message) {
    case KxChannelCommand::Group: onSameGroupClicked(); break;
    case KxChannelCommand::AutoBleed: SendNamedCommand("AutoBleed"); break;
    case KxChannelCommand::BleedLine: SendNamedCommand("BleedLine"); break;
    case KxChannelCommand::StandardSize: onStandardSizeClicked(); break;
    case KxChannelCommand::StandardBorder: onStandardBorderClicked(); break;
    case KxChannelCommand::Paging: SendNamedCommand("AutoPage"); break;
    default: break;
  }
}

void KxCorelDRAWATL::Handle(RawProtoBuf& frame) {
  // The converted name is a new[] buffer that the unique_ptr frees; a non-null input never gives a
  // null result.
  std::unique_ptr<char[]> name(Utf8ToAnsi(frame.typename_().c_str()));
  const char* typeName = name.get();
  if (!std::strcmp(typeName, "GetShowData") || !std::strcmp(typeName, "SelectSize") ||
      !std::strcmp(typeName, "FinalSize")) {
    KxUI::ProtoBuf::ZaRovavozMessage message;
    // A partial parse accepts frames with unset required fields.
    message.ParsePartialFromString(frame.rawdata());
    if (!std::strcmp(typeName, "GetShowData")) {
      ui->dBox_bleedwidth->setValue(message.bleedwidth());
      ui->dBox_edgefault->setValue(message.edgefault());
    } else if (!std::strcmp(typeName, "SelectSize")) {
      ui->dBox_sizeW->setValue(message.standardwidth());
      ui->dBox_sizeH->setValue(message.standardheight());
    } else {
      // -1 marks a size that carries no bleed to take off.
      double bleed = message.bleedwidth() == -1 ? 0 : ui->dBox_bleedwidth->value();
      ui->dBox_W->setValue(message.finalwidth() - 2 * bleed);
      ui->dBox_H->setValue(message.finalheight() - 2 * bleed);
    }
  } else if (!std::strcmp(typeName, "ProModelDB")) {
    KxUI::ProtoBuf::KxProductModelSize models;
    models.ParsePartialFromString(frame.rawdata());
    // The list is replaced, not appended to, so repeated frames do not pile up entries.
    ClearProductModels();
    for (const auto& entry : models.productmodelsizelist()) {
      auto* record = new KxProductModelRecord();
      record->ProductName = entry.productname();
      record->ModelNumH = entry.modelnumh();
      record->ModelNumV = entry.modelnumv();
      record->ModelWidth = entry.modelwidth();
      record->ModelHeight = entry.modelheight();
      m_productModels.push_back(record);
    }
    FillProductModels();
  }
}

// ActiveQt calls this to add the interfaces of the returned object to the control's COM object.
QAxAggregated* KxCorelDRAWATL::createAggregate() { return new ObjectSafetyImpl(); }

void KxCorelDRAWATL::ClearProductModels() {
  // The item model points at the records: empty it before freeing them.
  if (m_pProductItemModel) m_pProductItemModel->clear();
  for (KxProductModelRecord* record : m_productModels) delete record;
  m_productModels.clear();
}

void KxCorelDRAWATL::FillProductModels() {
  // Row i is record i; SendProductModelFrame relies on this when it uses the combo's current index
  // into m_productModels.
  m_pProductItemModel->clear();
  for (size_t i = 0; i < m_productModels.size(); ++i) {
    KxProductModelRecord* record = m_productModels[i];
    auto* item = new QStandardItem(
        QString::fromLocal8Bit(record->ProductName.data(), static_cast<int>(record->ProductName.size())));
    // The item keeps a pointer it does not own; ClearProductModels frees the record.
    item->setData(QVariant::fromValue(static_cast<void*>(record)), kProductRecordRole);
    m_pProductItemModel->insertRow(static_cast<int>(i), item);
  }
  // The combo widens to fit its longest name.
  ui->cb_ProName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}
