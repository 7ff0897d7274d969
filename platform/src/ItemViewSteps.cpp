// Tables, trees and lists: rows numbered as `show` lists them (parents before
// children), cells edited through the view's delegate, real clicks on rows.
#include "WidgetSteps.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

namespace kx::detail {
namespace {

// Depth-first, parents before children, column 0 only; only a tree recurses, and collapsed
// branches are included. Example: A with children A1 and A2, then B, numbers A 0, A1 1, A2 2, B 3.
void CollectRows(const QAbstractItemView* view, const QModelIndex& parent, std::vector<QModelIndex>* rows) {
  const QAbstractItemModel* model = view->model();
  const bool tree = qobject_cast<const QTreeView*>(view) != nullptr;
  for (int r = 0; r < model->rowCount(parent); ++r) {
    const QModelIndex index = model->index(r, 0, parent);
    rows->push_back(index);
    if (tree) CollectRows(view, index, rows);
  }
}

std::vector<QModelIndex> Rows(const QAbstractItemView* view) {
  std::vector<QModelIndex> rows;
  if (view->model()) CollectRows(view, view->rootIndex(), &rows);
  return rows;
}

// Views other than tables and trees show every column.
bool ColumnHidden(const QAbstractItemView* view, int column) {
  if (auto* table = qobject_cast<const QTableView*>(view)) return table->isColumnHidden(column);
  if (auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isColumnHidden(column);
  return false;
}

// Counts parents up to the view's root, so a child of a top-level row has depth 1.
int Depth(const QAbstractItemView* view, QModelIndex index) {
  int depth = 0;
  while (index.parent().isValid() && index.parent() != view->rootIndex()) {
    index = index.parent();
    ++depth;
  }
  return depth;
}

// Empty display text falls back to the value of a widget placed in the cell.
QString CellText(const QAbstractItemView* view, const QModelIndex& index) {
  QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty())
    if (QWidget* widget = view->indexWidget(index)) WidgetValue(widget, &text);
  return text;
}

// The cell, or NotReady while the row is still missing.
StepResult CellAt(const QAbstractItemView* view, const std::string& name, int row, int column, QModelIndex* cell) {
  // A missing row is NotReady because it may still be added, while a missing column fails at once.
  // Columns are counted under the row's own parent.
  const std::vector<QModelIndex> rows = Rows(view);
  if (row < 0 || static_cast<size_t>(row) >= rows.size())
    return StepNotReady(name + " has no row " + std::to_string(row) + " (it has " + std::to_string(rows.size()) + ")");
  const QModelIndex first = rows[static_cast<size_t>(row)];
  const int columns = view->model()->columnCount(first.parent());
  if (column < 0 || column >= columns)
    return StepFailed(name + " has no column " + std::to_string(column) + " (it has " + std::to_string(columns) + ")");
  *cell = first.sibling(first.row(), column);
  return StepDone();
}

// A left click on the cell where it is drawn, as a person's; a view not
// drawn (hidden) gets the click's effect directly.
void ClickAt(QAbstractItemView* view, const QModelIndex& index) {
  // Ancestors are expanded first so that the row has a place to be drawn.
  if (auto* tree = qobject_cast<QTreeView*>(view))
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tree->expand(p);
  view->scrollTo(index);
  const QRect rect = view->visualRect(index);
  // A hidden view, an invalid rectangle, or one outside the viewport gets the current index and
  // the clicked signal directly, with no mouse events.
  if (!view->isVisible() || !rect.isValid() || !view->viewport()->rect().intersects(rect)) {
    view->setCurrentIndex(index);
    QMetaObject::invokeMethod(view, "clicked", Q_ARG(QModelIndex, index));
    return;
  }
  // Press and release happen at the rectangle's centre in viewport coordinates, with the global
  // point mapped from it.
  const QPoint at = rect.center();
  QWidget* viewport = view->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

}  // namespace

StepResult SetViewRow(QAbstractItemView* view, const std::string& name, const std::string& value) {
  long long row = 0;
  // The value names a row in Rows order, not a model row.
  if (!ParseIndex(value, &row) || row < 0) return StepFailed(name + " takes a row number from 0, not '" + value + "'");
  QModelIndex cell;
  StepResult found = CellAt(view, name, static_cast<int>(row), 0, &cell);
  if (found.outcome != StepOutcome::Done) return found;
  // The row is clicked in its column 0 cell.
  ClickAt(view, cell);
  return StepDone();
}

StepResult SetCell(QAbstractItemView* view, const std::string& name, int row, int column, const std::string& value) {
  QModelIndex cell;
  StepResult found = CellAt(view, name, row, column, &cell);
  if (found.outcome != StepOutcome::Done) return found;
  // Cells without the editable flag fail rather than wait.
  if (!(cell.flags() & Qt::ItemIsEditable)) return StepFailed(name + " cannot be edited");
  // What typing and Enter do: the delegate's editor, its data, back to the model.
  QAbstractItemDelegate* delegate = view->itemDelegate(cell);
  view->setCurrentIndex(cell);
  QStyleOptionViewItem option;
  option.rect = view->visualRect(cell);
  // The editor is parented to the viewport and placed at the cell's rectangle; a delegate that
  // offers none fails.
  QWidget* editor = delegate->createEditor(view->viewport(), option, cell);
  if (!editor) return StepFailed(name + " has no editor");
  delegate->setEditorData(editor, cell);
  StepResult result = SetWidgetValue(editor, name, value);
  // The model changes only when setting the editor's value succeeded; the editor is deleted either
  // way.
  if (result.outcome == StepOutcome::Done) delegate->setModelData(editor, view->model(), cell);
  delete editor;
  return result;
}

StepResult ClickCell(QAbstractItemView* view, const std::string& name, int row, int column) {
  QModelIndex cell;
  StepResult found = CellAt(view, name, row, column, &cell);
  if (found.outcome != StepOutcome::Done) return found;
  // A button in the cell, whether the widget itself or a child, is clicked instead. A disabled one
  // is NotReady, as it may become enabled.
  if (QWidget* widget = view->indexWidget(cell)) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button) button = widget->findChild<QAbstractButton*>();
    if (button) {
      if (!button->isEnabled()) return StepNotReady(name + " is disabled");
      button->click();
      return StepDone();
    }
  }
  ClickAt(view, cell);
  return StepDone();
}

StepResult ShowCell(QAbstractItemView* view, const std::string& name, int row, int column) {
  QModelIndex cell;
  StepResult result = CellAt(view, name, row, column, &cell);
  // Shown as the name, a space and the cell text.
  if (result.outcome == StepOutcome::Done) result.shown.push_back(name + " " + CellText(view, cell).toStdString());
  return result;
}

// One line per row in Rows order: name, depth, then the text of each visible column, separated by
// tabs. Hidden columns are left out, not emptied.
StepResult ShowRows(QAbstractItemView* view, const std::string& name) {
  StepResult result;
  for (const QModelIndex& row : Rows(view)) {
    std::string line = name + "\t" + std::to_string(Depth(view, row));
    const int columns = view->model()->columnCount(row.parent());
    for (int c = 0; c < columns; ++c)
      if (!ColumnHidden(view, c)) line += "\t" + CellText(view, row.sibling(row.row(), c)).toStdString();
    result.shown.push_back(line);
  }
  return result;
}

}  // namespace kx::detail
