/*
 * Shows one remark as a label with a × button beside it. Clicking the button emits deleteRemark
 * with the label text. A left-button press on the row followed by a release emits showRemark with
 * the same text. Both signals carry the text rather than the widget, so listeners identify the
 * remark by its text.
 */
#include "CRemarkItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

CRemarkItem::CRemarkItem(QWidget* parent) : QWidget(parent) {
  label_ = new QLabel(this);
  label_->setObjectName("l_Remark");
  deleteButton_ = new QPushButton(QString(QChar(0x00D7)), this);
  deleteButton_->setObjectName("pb_DeleteRemark");
  deleteButton_->setFixedSize(23, 23);
  deleteButton_->setStyleSheet(
      "QPushButton{background:transparent; font:75 16pt;}"
      "QPushButton:pressed{font:75 14pt;}");
  layout_ = new QHBoxLayout(this);
  layout_->setSpacing(5);
  layout_->setContentsMargins(5, 5, 5, 5);
  layout_->addWidget(label_);
  layout_->addStretch();
  layout_->addWidget(deleteButton_);
  // The label is read at click time, so the signal carries whatever text SetText last set.
  connect(deleteButton_, &QPushButton::clicked, this, [this]() { emit deleteRemark(label_->text()); });
}

void CRemarkItem::SetText(const QString& text) { label_->setText(text); }

QString CRemarkItem::GetText() const { return label_->text(); }

void CRemarkItem::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms the row; other buttons leave it unarmed.
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void CRemarkItem::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A release emits only after an armed press, and the flag is cleared so each press yields at
  // most one showRemark.
  if (!pressed_) return;
  pressed_ = false;
  emit showRemark(label_->text());
}
