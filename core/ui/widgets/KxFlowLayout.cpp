/*
 * A QLayout that keeps and owns its items in items_. Qt calls setGeometry to place them and
 * heightForWidth to learn the height a width needs; both go through DoLayout, which places in the
 * first case and only measures in the second. A negative spacing falls back to the parent widget's
 * style or the parent layout. Failing that, DoLayout asks each widget's style.
 */
#include "KxFlowLayout.h"

#include <QWidget>

KxFlowLayout::KxFlowLayout(int margin, int hSpacing, int vSpacing) : hSpacing_(hSpacing), vSpacing_(vSpacing) {
  setContentsMargins(margin, margin, margin, margin);
}

// takeAt returns null once the list is empty, which ends the loop. Each layout item is deleted.
KxFlowLayout::~KxFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void KxFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* KxFlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* KxFlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int KxFlowLayout::count() const { return items_.size(); }

// The hint is the largest single item plus margins, not a row. Items 80×20 and 50×30 with margin 5
// give 90×40.
QSize KxFlowLayout::sizeHint() const { return minimumSize(); }

QSize KxFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

Qt::Orientations KxFlowLayout::expandingDirections() const { return {}; }

void KxFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  DoLayout(rect, false);
}

bool KxFlowLayout::hasHeightForWidth() const { return true; }

// Measures from y 0 with a zero-height rect; only the width matters.
int KxFlowLayout::heightForWidth(int width) const { return DoLayout(QRect(0, 0, width, 0), true); }

int KxFlowLayout::horizontalSpacing() const {
  return hSpacing_ >= 0 ? hSpacing_ : SmartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int KxFlowLayout::verticalSpacing() const {
  return vSpacing_ >= 0 ? vSpacing_ : SmartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

// With no parent this gives -1, which DoLayout replaces with per-widget style spacing.
int KxFlowLayout::SmartSpacing(QStyle::PixelMetric metric) const {
  QObject* parentObject = parent();
  if (!parentObject) return -1;
  if (parentObject->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(parentObject);
    return widget->style()->pixelMetric(metric, nullptr, widget);
  }
  return static_cast<QLayout*>(parentObject)->spacing();
}

int KxFlowLayout::DoLayout(const QRect& rect, bool testOnly) const {
  const QMargins margins = contentsMargins();
  const QRect area = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem* item : items_) {
    const QWidget* widget = item->widget();
    int spaceX = horizontalSpacing();
    if (spaceX == -1 && widget)
      spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
    int spaceY = verticalSpacing();
    if (spaceY == -1 && widget)
      spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
    const QSize hint = item->sizeHint();
    int nextX = x + hint.width() + spaceX;
    // An item wraps when its right edge passes area.right() and the row already has height, so an
    // item wider than the area sits alone on its row. With area x 0..99, width 60 and spacing 10,
    // the second item's edge is 130 > 99, so it wraps.
    if (nextX - spaceX > area.right() && rowHeight > 0) {
      x = area.x();
      y = y + rowHeight + spaceY;
      nextX = x + hint.width() + spaceX;
      rowHeight = 0;
    }
    if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
    x = nextX;
    rowHeight = qMax(rowHeight, hint.height());
  }
  // Height from rect's top to the last row's bottom, plus the bottom margin. With margin 5, two
  // rows of 20 and spacing 6, the second row starts at 31, giving 31+20+5 = 56.
  return y + rowHeight - rect.y() + margins.bottom();
}
