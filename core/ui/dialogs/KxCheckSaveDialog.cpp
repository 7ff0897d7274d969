/*
 * Sets up the check-before-save form: eight exclusive colour radios tied to fixed colour codes by
 * id, a remark editor, and an editable combo whose popup is a list of phrase rows, each with its
 * own widget. SetData fills the form, or on a refresh updates only the check message, the save
 * button and the album size group. Adding or deleting a phrase keeps remarks_ and the list in step
 * and reports the change through OnChangeRemark. Save reports the checked colour code and the
 * remark; Modify reports the model size.
 */
#include "KxCheckSaveDialog.h"

#include "ui_KxCheckSaveDialog.h"
#include "widgets/CRemarkItem.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>
#include <iterator>

namespace {

// The fixed form size, plus the layout width of the message label; a message never gets less than
// the minimum height.
const QSize kFormSize(410, 517);
constexpr int kMessageWidth = 340;
constexpr int kMessageMinimumHeight = 61;

// The colour marks' codes, in the order of their ids.
const char* const kColorCodes[KxCheckSaveDialog::kColors] = {
    "FFECECEC", "FFFF0000", "FF00FF00", "FF0000FF", "FF000000", "FF00FFFF", "FFFF00FF", "FFFFFF00",
};

}  // namespace

KxCheckSaveDialog::KxCheckSaveDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui(new Ui::KxCheckSaveDialog) {
  // SetupUi must run first, because it fills colorRadios_, which the group below reads.
  SetupUi();
  setWindowModality(Qt::ApplicationModal);
  AdjustDialogFlags();

  // The button ids are the indexes into colorRadios_ and colorCodes_, so checkedId maps straight
  // to a colour code.
  colorGroup_ = new QButtonGroup(this);
  colorGroup_->setExclusive(true);
  for (int id = 0; id < kColors; ++id) {
    colorGroup_->addButton(colorRadios_[id], id);
    colorCodes_[id] = QString::fromLatin1(kColorCodes[id]);
  }
  ui->l_FileName->setWordWrap(true);

  // Each colour's push button checks the radio with the same index; both arrays follow the id
  // order of kColorCodes.
  void (KxCheckSaveDialog::*const colorSlots[kColors])() = {
      &KxCheckSaveDialog::LightGrayChecked, &KxCheckSaveDialog::RedChecked,   &KxCheckSaveDialog::GreenChecked,
      &KxCheckSaveDialog::BlueChecked,      &KxCheckSaveDialog::BlackChecked, &KxCheckSaveDialog::CyanChecked,
      &KxCheckSaveDialog::PinkChecked,      &KxCheckSaveDialog::YellowChecked};
  QPushButton* const colorCovers[kColors] = {ui->pb_LightGray, ui->pb_red,  ui->pb_green, ui->pb_blue,
                                             ui->pb_black,     ui->pb_cyan, ui->pb_pink,  ui->pb_yellow};
  for (int id = 0; id < kColors; ++id) connect(colorCovers[id], &QPushButton::clicked, this, colorSlots[id]);
  connect(ui->btn_save, &QPushButton::clicked, this, &KxCheckSaveDialog::OnSave);
  connect(ui->pb_modify, &QPushButton::clicked, this, &KxCheckSaveDialog::OnModify);
  connect(ui->pb_AddRemark, &QPushButton::clicked, this, &KxCheckSaveDialog::OnAddRemark);
  // Return clicks the add button, so a typed phrase can be added with Enter.
  ui->pb_AddRemark->setShortcut(QKeySequence(Qt::Key_Return));

  ui->box_Remarks->setStyleSheet("QComboBox QAbstractItemView::item{height:30px}");
  ui->box_Remarks->setEditable(true);
  // The list widget serves as both the model and the view of the combo, so each popup row can
  // carry a CRemarkItem widget.
  remarkList_ = new QListWidget(this);
  ui->box_Remarks->setModel(remarkList_->model());
  ui->box_Remarks->setView(remarkList_);
}

KxCheckSaveDialog::~KxCheckSaveDialog() = default;

void KxCheckSaveDialog::SetupUi() {
  ui->setupUi(this);
  QRadioButton* const radios[kColors] = {ui->rb_LightGray, ui->rb_red,  ui->rb_green, ui->rb_blue,
                                         ui->rb_black,     ui->rb_cyan, ui->rb_pink,  ui->rb_yellow};
  std::copy(std::begin(radios), std::end(radios), colorRadios_);
  FixFormSize(kFormSize);
}

void KxCheckSaveDialog::RetranslateUi() { ui->retranslateUi(this); }

void KxCheckSaveDialog::SetData(const QString& documentName, const QString& colorCode, const QString& remark,
                                const std::vector<QString>& remarks, const QString& checkMessage, bool saveAllowed,
                                bool isAlbum, double modelWidth, double modelHeight, bool refreshOnly) {
  if (!refreshOnly) {
    for (int id = 0; id < kColors; ++id) {
      // A colour code that matches no entry leaves the earlier check as it was.
      if (colorCodes_[id] == colorCode) {
        colorRadios_[id]->setChecked(true);
        break;
      }
    }
    ui->l_FileName->setText(documentName);
    ui->edit_remark->setPlainText(remark);
    // The combo is cleared before the stored phrases are rebuilt, so a repeated SetData does not
    // double the list.
    ui->box_Remarks->clear();
    remarks_ = remarks;
    for (const QString& phrase : remarks_) AddRemarkItem(phrase);
  }

  ui->l_FinalSize->setText(checkMessage);
  // Example: a message that needs 40 pixels at width 340 still gets 61; one that needs 120 gets
  // 120, and the scroll area's contents are given the same size.
  const int height = std::max(kMessageMinimumHeight, ui->l_FinalSize->heightForWidth(kMessageWidth));
  ui->l_FinalSize->resize(kMessageWidth, height);
  ui->scrollAreaWidgetContents->resize(kMessageWidth, height);

  ui->btn_save->setEnabled(saveAllowed);

  ui->gb_Size->setVisible(isAlbum);
  if (isAlbum) {
    ui->doubleSpinBox_W->setValue(modelWidth);
    ui->doubleSpinBox_H->setValue(modelHeight);
  }
}

// Adds only the row, with its height taken from the item widget's size hint; the callers keep
// remarks_.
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
  const QString remark = ui->edit_remark->toPlainText();
  ui->edit_remark->setPlainText(remark.isEmpty() ? text : remark + "," + text);
}

void KxCheckSaveDialog::OnAddRemark() {
  const QString text = ui->box_Remarks->currentText();
  if (text.isEmpty()) return;
  // A phrase that is already known is not added or reported again, but it is still appended to the
  // remark.
  if (std::find(remarks_.begin(), remarks_.end(), text) == remarks_.end()) {
    remarks_.push_back(text);
    AddRemarkItem(text);
    emit OnChangeRemark(text, true);
  }
  AppendToRemark(text);
}

// Unlike OnAddRemark, picking a row never adds a phrase to the list.
void KxCheckSaveDialog::showRemark(QString str) {
  ui->box_Remarks->setEditText(str);
  ui->box_Remarks->hidePopup();
  AppendToRemark(str);
}

void KxCheckSaveDialog::deleteRemark(QString str) {
  ui->box_Remarks->hidePopup();
  // Only the first matching phrase and row are removed; the removal is reported even when nothing
  // matched.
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
  // checkedId is -1 when no radio is checked, which gives an empty colour code.
  const int id = colorGroup_->checkedId();
  emit OnCompleted(id >= 0 ? colorCodes_[id] : QString(), ui->edit_remark->toPlainText());
  close();
}

// Reports the size without closing the dialog.
void KxCheckSaveDialog::OnModify() { emit OnModifyed(ui->doubleSpinBox_W->value(), ui->doubleSpinBox_H->value()); }

// Each slot passes a fixed index from 0 to 7, in the order of colorRadios_.
void KxCheckSaveDialog::CheckColor(int id) { colorRadios_[id]->setChecked(true); }
void KxCheckSaveDialog::LightGrayChecked() { CheckColor(0); }
void KxCheckSaveDialog::RedChecked() { CheckColor(1); }
void KxCheckSaveDialog::GreenChecked() { CheckColor(2); }
void KxCheckSaveDialog::BlueChecked() { CheckColor(3); }
void KxCheckSaveDialog::BlackChecked() { CheckColor(4); }
void KxCheckSaveDialog::CyanChecked() { CheckColor(5); }
void KxCheckSaveDialog::PinkChecked() { CheckColor(6); }
void KxCheckSaveDialog::YellowChecked() { CheckColor(7); }
