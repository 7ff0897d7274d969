#pragma once
// The editors of the settings dialog's product-model table: a product name,
// whole counts from 1 and lengths in millimetres, up to the product-model
// ranges' maxima. A commit in the table's last row appends one empty row, so
// that a new product model is typed straight into the foot of the table.

#include <KxProductModelRanges.h>

#include <QItemDelegate>

class LineEditDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  using QItemDelegate::QItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

class SpinBoxDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  using QItemDelegate::QItemDelegate;

  static constexpr int kMinimum = 1;
  static constexpr int kMaximum = static_cast<int>(KxProductModelRanges::kCount.maximum);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

class DSpinBoxDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  using QItemDelegate::QItemDelegate;

  static constexpr double kMinimum = KxProductModelRanges::kSize.minimum;
  static constexpr double kMaximum = KxProductModelRanges::kSize.maximum;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};
