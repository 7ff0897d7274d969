#include "KxCheckSaveDialog.h"

#include "DialogForm.h"
#include "widgets/CRemarkItem.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>

namespace {

const QSize kFormSize(410, 517);
constexpr int kMessageWidth = 340;
constexpr int kMessageMinimumHeight = 61;

QString Tr(const char* text) {
  return QCoreApplication::translate("KxCheckSaveDialog", text);
}

// One colour mark: its widgets' names and places, its swatch and its code.
struct ColorMark {
  const char* radio;
  const char* label;
  const char* cover;
  int x, y;  // the radio button; the swatch and the cover lie beside it
  const char* text;
  const char* style;
  const char* code;
};

const ColorMark kColorMarks[KxCheckSaveDialog::kColors] = {
    {"rb_LightGray", "l_LightGray", "pb_LightGray", 20, 35, "浅灰",
     "color: rgb(26, 26, 26);\nbackground-color: rgb(226, 226, 226);", "FFECECEC"},
    {"rb_red", "l_red", "pb_red", 120, 35, "红",
     "background-color: rgb(255, 0, 0);\ncolor: rgb(67, 252, 255);", "FFFF0000"},
    {"rb_green", "l_green", "pb_green", 220, 35, "绿",
     "color: rgb(255, 35, 244);\nbackground-color: rgb(0, 255, 0);", "FF00FF00"},
    {"rb_blue", "l_blue", "pb_blue", 320, 35, "蓝",
     "background-color: rgb(0, 0, 255);\ncolor: rgb(255, 255, 0);", "FF0000FF"},
    {"rb_black", "l_black", "pb_black", 20, 85, "黑",
     "color: rgb(236, 236, 236);\nbackground-color: rgb(0, 0, 0);", "FF000000"},
    {"rb_cyan", "l_cyan", "pb_cyan", 120, 85, "青",
     "color: rgb(255, 0, 0);\nbackground-color: rgb(49, 255, 242);", "FF00FFFF"},
    {"rb_pink", "l_pink", "pb_pink", 220, 85, "品",
     "color: rgb(0, 255, 0);\nbackground-color: rgb(255, 0, 252);", "FFFF00FF"},
    {"rb_yellow", "l_yellow", "pb_yellow", 320, 85, "黄",
     "color: rgb(0, 0, 255);\nbackground-color: rgb(255, 255, 0);", "FFFFFF00"},
};

}  // namespace

KxCheckSaveDialog::KxCheckSaveDialog(HWND host, IKxCorelDRAWUI* owner,
                                     QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  SetupUi();
  setWindowModality(Qt::ApplicationModal);
  AdjustDialogFlags();

  colorGroup_ = new QButtonGroup(this);
  colorGroup_->setExclusive(true);
  for (int id = 0; id < kColors; ++id) {
    colorGroup_->addButton(colorRadios_[id], id);
    colorCodes_[id] = QString::fromLatin1(kColorMarks[id].code);
  }
  l_FileName->setWordWrap(true);

  void (KxCheckSaveDialog::*const colorSlots[kColors])() = {
      &KxCheckSaveDialog::LightGrayChecked, &KxCheckSaveDialog::RedChecked,
      &KxCheckSaveDialog::GreenChecked,     &KxCheckSaveDialog::BlueChecked,
      &KxCheckSaveDialog::BlackChecked,     &KxCheckSaveDialog::CyanChecked,
      &KxCheckSaveDialog::PinkChecked,      &KxCheckSaveDialog::YellowChecked};
  for (int id = 0; id < kColors; ++id)
    connect(colorCovers_[id], &QPushButton::clicked, this, colorSlots[id]);
  connect(btn_save, &QPushButton::clicked, this, &KxCheckSaveDialog::OnSave);
  connect(pb_modify, &QPushButton::clicked, this, &KxCheckSaveDialog::OnModify);
  connect(pb_AddRemark, &QPushButton::clicked, this,
          &KxCheckSaveDialog::OnAddRemark);
  pb_AddRemark->setShortcut(QKeySequence(Qt::Key_Return));

  box_Remarks->setStyleSheet("QComboBox QAbstractItemView::item{height:30px}");
  box_Remarks->setEditable(true);
  remarkList_ = new QListWidget(this);
  box_Remarks->setModel(remarkList_->model());
  box_Remarks->setView(remarkList_);
}

KxCheckSaveDialog::~KxCheckSaveDialog() = default;

void KxCheckSaveDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxCheckSaveDialog");

  l_FileName = Named(new QLabel(this), "l_FileName");
  l_FileName->setGeometry(9, 9, 390, 41);
  l_FileName->setMaximumWidth(390);
  l_FileName->setFont(QFont(QStringLiteral("黑体"), 10));
  l_FileName->setStyleSheet("font: 75 10pt \"黑体\";\ncolor: rgb(60, 181, 0);");
  l_FileName->setAlignment(Qt::AlignCenter);

  groupBox_2 = Named(new QGroupBox(this), "groupBox_2");
  groupBox_2->setGeometry(10, 50, 391, 121);
  for (int id = 0; id < kColors; ++id) {
    const ColorMark& mark = kColorMarks[id];
    colorRadios_[id] = Named(new QRadioButton(groupBox_2), mark.radio);
    colorRadios_[id]->setGeometry(mark.x, mark.y, 16, 16);
    colorLabels_[id] = Named(new QLabel(groupBox_2), mark.label);
    colorLabels_[id]->setGeometry(mark.x + 20, mark.y - 7, 30, 30);
    colorLabels_[id]->setAlignment(Qt::AlignCenter);
    colorLabels_[id]->setStyleSheet(mark.style);
  }
  // The covers lie over each swatch and its radio button.
  for (int id = 0; id < kColors; ++id) {
    const ColorMark& mark = kColorMarks[id];
    colorCovers_[id] = Named(new QPushButton(groupBox_2), mark.cover);
    colorCovers_[id]->setGeometry(mark.x - 2, mark.y - 15, 60, 50);
    colorCovers_[id]->setFlat(true);
    colorCovers_[id]->setStyleSheet("background:transparent;");
  }
  colorRadios_[0]->setChecked(true);

  groupBox_3 = Named(new QGroupBox(this), "groupBox_3");
  groupBox_3->setGeometry(10, 180, 391, 101);
  box_Remarks = Named(new QComboBox(groupBox_3), "box_Remarks");
  box_Remarks->setGeometry(10, 21, 290, 23);
  pb_AddRemark = Named(new QPushButton(groupBox_3), "pb_AddRemark");
  pb_AddRemark->setGeometry(310, 20, 71, 25);
  pb_AddRemark->setAutoDefault(false);
  pb_AddRemark->setDefault(false);
  edit_remark = Named(new QTextEdit(groupBox_3), "edit_remark");
  edit_remark->setGeometry(10, 50, 371, 41);
  edit_remark->setAcceptRichText(false);

  groupBox = Named(new QGroupBox(this), "groupBox");
  groupBox->setGeometry(10, 290, 391, 131);
  gridLayout = Spaced(Named(new QGridLayout(groupBox), "gridLayout"));
  scrollArea = Named(new QScrollArea(groupBox), "scrollArea");
  scrollArea->setWidgetResizable(false);
  scrollAreaWidgetContents = Named(new QWidget(), "scrollAreaWidgetContents");
  scrollAreaWidgetContents->setGeometry(0, 0, 369, 97);
  l_FinalSize = Named(new QLabel(scrollAreaWidgetContents), "l_FinalSize");
  l_FinalSize->setGeometry(0, 0, kMessageWidth, 91);
  l_FinalSize->setMinimumSize(261, kMessageMinimumHeight);
  l_FinalSize->setStyleSheet("font: 16pt \"宋体\";\ncolor: rgb(255, 0, 0);");
  l_FinalSize->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l_FinalSize->setWordWrap(true);
  scrollArea->setWidget(scrollAreaWidgetContents);
  gridLayout->addWidget(scrollArea, 0, 0);

  gb_Size = Named(new QGroupBox(this), "gb_Size");
  gb_Size->setGeometry(10, 430, 241, 78);
  label = Named(new QLabel(gb_Size), "label");
  label->setGeometry(10, 22, 36, 16);
  doubleSpinBox_W = Named(new QDoubleSpinBox(gb_Size), "doubleSpinBox_W");
  doubleSpinBox_W->setGeometry(45, 22, 101, 20);
  doubleSpinBox_W->setRange(0, 16777200);
  doubleSpinBox_W->setDecimals(2);
  label_2 = Named(new QLabel(gb_Size), "label_2");
  label_2->setGeometry(10, 48, 36, 16);
  doubleSpinBox_H = Named(new QDoubleSpinBox(gb_Size), "doubleSpinBox_H");
  doubleSpinBox_H->setGeometry(45, 48, 101, 20);
  doubleSpinBox_H->setRange(0, 11112000000.0);
  doubleSpinBox_H->setDecimals(2);
  pb_modify = Named(new QPushButton(gb_Size), "pb_modify");
  pb_modify->setGeometry(160, 10, 75, 61);

  btn_save = Named(new QPushButton(this), "btn_save");
  btn_save->setGeometry(260, 440, 141, 61);

  RetranslateUi();
  FixFormSize(kFormSize);
}

void KxCheckSaveDialog::RetranslateUi() {
  setWindowTitle(Tr("KxCheckSaveDialog"));
  l_FileName->setText(Tr("文件名"));
  groupBox_2->setTitle(Tr("颜色"));
  for (int id = 0; id < kColors; ++id)
    colorLabels_[id]->setText(Tr(kColorMarks[id].text));
  groupBox_3->setTitle(Tr("备注"));
  pb_AddRemark->setText(Tr("添加"));
  groupBox->setTitle(Tr("完稿尺寸"));
  l_FinalSize->setText(Tr("1"));
  gb_Size->setTitle(Tr("模尺寸修改"));
  label->setText(Tr("模宽："));
  doubleSpinBox_W->setSuffix(Tr(" mm"));
  label_2->setText(Tr("模高："));
  doubleSpinBox_H->setSuffix(Tr(" mm"));
  pb_modify->setText(Tr("确认修改"));
  btn_save->setText(Tr("保存"));
}

void KxCheckSaveDialog::SetData(const QString& documentName,
                                const QString& colorCode, const QString& remark,
                                const std::vector<QString>& remarks,
                                const QString& checkMessage, bool saveAllowed,
                                bool isAlbum, double modelWidth,
                                double modelHeight, bool refreshOnly) {
  if (!refreshOnly) {
    for (int id = 0; id < kColors; ++id) {
      if (colorCodes_[id] == colorCode) {
        colorRadios_[id]->setChecked(true);
        break;
      }
    }
    l_FileName->setText(documentName);
    edit_remark->setPlainText(remark);
    box_Remarks->clear();
    remarks_ = remarks;
    for (const QString& phrase : remarks_) AddRemarkItem(phrase);
  }

  l_FinalSize->setText(checkMessage);
  const int height = std::max(kMessageMinimumHeight,
                              l_FinalSize->heightForWidth(kMessageWidth));
  l_FinalSize->resize(kMessageWidth, height);
  scrollAreaWidgetContents->resize(kMessageWidth, height);

  btn_save->setEnabled(saveAllowed);

  gb_Size->setVisible(isAlbum);
  if (isAlbum) {
    doubleSpinBox_W->setValue(modelWidth);
    doubleSpinBox_H->setValue(modelHeight);
  }
}

void KxCheckSaveDialog::AddRemarkItem(const QString& text) {
  auto* item = new CRemarkItem();
  item->SetText(text);
  connect(item, &CRemarkItem::deleteRemark, this, &KxCheckSaveDialog::deleteRemark);
  connect(item, &CRemarkItem::showRemark, this, &KxCheckSaveDialog::showRemark);
  auto* row = new QListWidgetItem(remarkList_);
  row->setSizeHint(item->sizeHint());
  remarkList_->setItemWidget(row, item);
}

void KxCheckSaveDialog::AppendToRemark(const QString& text) {
  const QString remark = edit_remark->toPlainText();
  edit_remark->setPlainText(remark.isEmpty() ? text : remark + "," + text);
}

void KxCheckSaveDialog::OnAddRemark() {
  const QString text = box_Remarks->currentText();
  if (text.isEmpty()) return;
  if (std::find(remarks_.begin(), remarks_.end(), text) == remarks_.end()) {
    remarks_.push_back(text);
    AddRemarkItem(text);
    emit OnChangeRemark(text, true);
  }
  AppendToRemark(text);
}

void KxCheckSaveDialog::showRemark(QString str) {
  box_Remarks->setEditText(str);
  box_Remarks->hidePopup();
  AppendToRemark(str);
}

void KxCheckSaveDialog::deleteRemark(QString str) {
  box_Remarks->hidePopup();
  const auto phrase = std::find(remarks_.begin(), remarks_.end(), str);
  if (phrase != remarks_.end()) remarks_.erase(phrase);
  for (int row = 0; row < remarkList_->count(); ++row) {
    auto* item = qobject_cast<CRemarkItem*>(remarkList_->itemWidget(remarkList_->item(row)));
    if (item && item->GetText() == str) {
      delete remarkList_->takeItem(row);
      break;
    }
  }
  emit OnChangeRemark(str, false);
}

void KxCheckSaveDialog::OnSave() {
  Result = Accepted;
  const int id = colorGroup_->checkedId();
  emit OnCompleted(id >= 0 ? colorCodes_[id] : QString(), edit_remark->toPlainText());
  close();
}

void KxCheckSaveDialog::OnModify() {
  emit OnModifyed(doubleSpinBox_W->value(), doubleSpinBox_H->value());
}

void KxCheckSaveDialog::CheckColor(int id) { colorRadios_[id]->setChecked(true); }
void KxCheckSaveDialog::LightGrayChecked() { CheckColor(0); }
void KxCheckSaveDialog::RedChecked() { CheckColor(1); }
void KxCheckSaveDialog::GreenChecked() { CheckColor(2); }
void KxCheckSaveDialog::BlueChecked() { CheckColor(3); }
void KxCheckSaveDialog::BlackChecked() { CheckColor(4); }
void KxCheckSaveDialog::CyanChecked() { CheckColor(5); }
void KxCheckSaveDialog::PinkChecked() { CheckColor(6); }
void KxCheckSaveDialog::YellowChecked() { CheckColor(7); }
