/*
 * Three delegates follow one pattern: an editor placed over the cell, loaded from and committed to
 * EditRole, then KeepEmptyLastRow. The spin-box editors are limited to kMinimum..kMaximum, so any
 * value beyond the range is clamped by the spin box itself.
 */
#include "KxTableDelegates.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The table always ends in the row where the next entry is typed.
void KeepEmptyLastRow(QAbstractItemModel* model, const QModelIndex& index) {
  // With 3 rows, a commit in row 2 inserts row 3, and a commit in row 1 does nothing. This happens
  // even when the committed value is empty or unchanged.
  const int rows = model->rowCount();
  if (index.row() + 1 == rows) model->insertRow(rows);
}

}  // namespace

QWidget* LineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  return new QLineEdit(parent);
}

void LineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void LineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
  KeepEmptyLastRow(model, index);
}

void LineEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  // The editor covers the cell's own rectangle.
  editor->setGeometry(option.rect);
}

QWidget* SpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QSpinBox(parent);
  editor->setMinimum(kMinimum);
  editor->setMaximum(kMaximum);
  return editor;
}

void SpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // An empty cell reads as 0, which the spin box clamps to kMinimum, so committing a new row
  // writes 1.
  static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void SpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* spinBox = static_cast<QSpinBox*>(editor);
  // Applies text typed but not yet taken into value().
  spinBox->interpretText();
  model->setData(index, spinBox->value(), Qt::EditRole);
  KeepEmptyLastRow(model, index);
}

void SpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

QWidget* DSpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QDoubleSpinBox(parent);
  editor->setMinimum(kMinimum);
  editor->setMaximum(kMaximum);
  return editor;
}

void DSpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // An empty cell reads as 0.0, clamped up to kMinimum.
  static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toDouble());
}

void DSpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* spinBox = static_cast<QDoubleSpinBox*>(editor);
  spinBox->interpretText();
  model->setData(index, spinBox->value(), Qt::EditRole);
  KeepEmptyLastRow(model, index);
}

void DSpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  editor->setGeometry(option.rect);
}
