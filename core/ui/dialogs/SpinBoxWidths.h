#pragma once
// Length boxes sized for the style and font in use, which only the running
// dialog knows.

#include <QDoubleSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWidget>

namespace KxForm {

// Length boxes wide enough for any value up to 99999.9 with its suffix, so
// that the value shown is never cut. Call once the texts are set.
inline void WidenSpinBoxes(QWidget* form) {
  for (QDoubleSpinBox* box : form->findChildren<QDoubleSpinBox*>()) {
    box->ensurePolished();
    const QString widest = box->prefix() + box->textFromValue(qMin(box->maximum(), 99999.9)) + box->suffix();
    // As the box measures itself: the text, room for the cursor, then the
    // frame and the arrows as the style draws them.
    const int textWidth = box->fontMetrics().horizontalAdvance(widest) + 2;
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QSize size = box->style()->sizeFromContents(QStyle::CT_SpinBox, &option,
                                                      QSize(textWidth, box->minimumSizeHint().height()), box);
    box->setMinimumWidth(size.width());
  }
}

}  // namespace KxForm
