#pragma once
// A layout that places its items left to right and wraps them into a new
// row when the width runs out; the first item of a row never wraps.

#include <QLayout>
#include <QList>
#include <QStyle>

class KxFlowLayout : public QLayout {
 public:
  // A negative spacing is taken from the parent (its style or its layout).
  KxFlowLayout(int margin, int hSpacing, int vSpacing);
  ~KxFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;

  QSize sizeHint() const override;
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override;
  void setGeometry(const QRect& rect) override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

  int horizontalSpacing() const;
  int verticalSpacing() const;

 private:
  // Places the items in rect (only measures when testOnly) and gives the
  // height used.
  int DoLayout(const QRect& rect, bool testOnly) const;
  int SmartSpacing(QStyle::PixelMetric metric) const;

  QList<QLayoutItem*> items_;
  int hSpacing_;
  int vSpacing_;
};
