// The product-model table's editors: ranges, empty cells, clamping, and the
// empty row kept at the table's foot.

#include "widgets/KxTableDelegates.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <memory>

namespace {

// parent is declared after the delegates, so it is destroyed first and deletes the editors created
// as its children while the delegates still exist.
struct Editors {
  LineEditDelegate names;
  SpinBoxDelegate counts;
  DSpinBoxDelegate sizes;
  QWidget parent;
  QStyleOptionViewItem option;

  // Returns null when the delegate's editor is not of the expected type. The expectation then
  // fails and setEditorData is skipped, so callers must check the pointer.
  template <class Editor>
  Editor* Create(QItemDelegate& delegate, const QModelIndex& index) {
    auto* editor = qobject_cast<Editor*>(delegate.createEditor(&parent, option, index));
    EXPECT_NE(editor, nullptr);
    if (editor) delegate.setEditorData(editor, index);
    return editor;
  }
};

TEST(TableDelegates, EditorsHaveTheirRangesAndOpenEmptyCellsAtTheirFloor) {
  Editors e;
  // The cells are empty; column 0 is the name, columns 1 and 2 are counts, and columns 3 and 4 are
  // sizes.
  QStandardItemModel model(1, 5);
  QLineEdit* name = e.Create<QLineEdit>(e.names, model.index(0, 0));
  QSpinBox* count = e.Create<QSpinBox>(e.counts, model.index(0, 1));
  QDoubleSpinBox* size = e.Create<QDoubleSpinBox>(e.sizes, model.index(0, 3));
  ASSERT_TRUE(name && count && size);
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(count->minimum(), 1);
  EXPECT_EQ(count->maximum(), 100);
  EXPECT_EQ(count->value(), 1) << "an empty count opens at the minimum";
  EXPECT_EQ(size->minimum(), 0);
  EXPECT_EQ(size->maximum(), 99999999.99);
  EXPECT_EQ(size->value(), 0);

  // The editor must take exactly the cell rectangle given in the option.
  const QRect place(5, 6, 70, 20);
  e.option.rect = place;
  e.counts.updateEditorGeometry(count, e.option, model.index(0, 1));
  EXPECT_EQ(count->geometry(), place);
}

TEST(TableDelegates, ValuesAreClampedBeforeTheyAreWritten) {
  struct Case {
    const char* what;
    int column;
    double typed;
    QVariant written;
  };
  const Case cases[] = {
      {"count above 100", 1, 250, 100}, {"count below 1", 2, 0, 1},
      {"count as opened", 1, 1, 1},     {"size above the maximum", 3, 1e12, 99999999.99},
      {"size below 0", 4, -5, 0.0},     {"size as opened", 3, 0, 0.0},
  };
  for (const Case& c : cases) {
    Editors e;
    // Three rows, so row 0 is not the last row and a commit there adds no row.
    QStandardItemModel model(3, 5);
    const QModelIndex index = model.index(0, c.column);
    // Columns 1 and 2 go to the count delegate, columns 3 and 4 to the size delegate. For example,
    // typing 250 into a count writes 100, and -5 into a size writes 0.0.
    if (c.column < 3) {
      QSpinBox* box = e.Create<QSpinBox>(e.counts, index);
      box->setValue(int(c.typed));
      e.counts.setModelData(box, &model, index);
    } else {
      QDoubleSpinBox* box = e.Create<QDoubleSpinBox>(e.sizes, index);
      box->setValue(c.typed);
      e.sizes.setModelData(box, &model, index);
    }
    EXPECT_EQ(index.data(Qt::EditRole), c.written) << c.what;
    // The type is compared too, so a size must be written as a double (0.0) and never as the int
    // 0.
    EXPECT_EQ(index.data(Qt::EditRole).type(), c.written.type()) << c.what;
  }
}

TEST(TableDelegates, ACommitInTheLastRowAppendsOneEmptyRow) {
  Editors e;
  QStandardItemModel model(1, 5);

  // An empty name commits as empty text and still adds the row.
  QLineEdit* name = e.Create<QLineEdit>(e.names, model.index(0, 0));
  // The name commit lands in the last row, so the model grows from one row to two.
  e.names.setModelData(name, &model, model.index(0, 0));
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0, 0).data(Qt::EditRole), QVariant(QString()));

  // The same row, now the last but one: no further row.
  QSpinBox* count = e.Create<QSpinBox>(e.counts, model.index(0, 1));
  e.counts.setModelData(count, &model, model.index(0, 1));
  EXPECT_EQ(model.rowCount(), 2);

  // Each editor kind on the new last row adds exactly one.
  QDoubleSpinBox* size = e.Create<QDoubleSpinBox>(e.sizes, model.index(1, 4));
  e.sizes.setModelData(size, &model, model.index(1, 4));
  EXPECT_EQ(model.rowCount(), 3);
  count = e.Create<QSpinBox>(e.counts, model.index(2, 2));
  e.counts.setModelData(count, &model, model.index(2, 2));
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_FALSE(model.index(3, 0).data(Qt::EditRole).isValid()) << "the new row is empty";
}

}  // namespace
