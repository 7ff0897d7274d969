#pragma once
// Small builders shared by the hand-written dialog forms.

#include "SpinBoxWidths.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QPushButton>
#include <QString>

namespace KxForm {

template <class T>
T* Named(T* object, const char* name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

// The forms' top-level layouts: spacing 6, margins 11.
template <class Layout>
Layout* Spaced(Layout* layout) {
  layout->setSpacing(6);
  layout->setContentsMargins(11, 11, 11, 11);
  return layout;
}

// The layouts inside group boxes: compact, so that the fixed-size forms
// keep every row readable.
template <class Layout>
Layout* Compact(Layout* layout) {
  layout->setSpacing(4);
  layout->setContentsMargins(4, 4, 4, 4);
  return layout;
}

inline QVBoxLayout* MakeVBox(QWidget* parent, const char* name) {
  return Spaced(Named(new QVBoxLayout(parent), name));
}

inline QGridLayout* MakeGrid(QWidget* parent, const char* name) {
  return Spaced(Named(new QGridLayout(parent), name));
}

// A length in millimetres: one decimal, up to 16777200.
inline QDoubleSpinBox* MakeLengthBox(QWidget* parent, const char* name,
                                     double minimum, bool expanding) {
  auto* box = Named(new QDoubleSpinBox(parent), name);
  box->setDecimals(1);
  box->setMinimum(minimum);
  box->setMaximum(16777200);
  if (expanding) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setSizePolicy(policy);
  }
  return box;
}

// isDefault: the form's auto-default and default button.
inline QPushButton* MakeButton(QWidget* parent, const char* name,
                               bool isDefault) {
  auto* button = Named(new QPushButton(parent), name);
  if (isDefault) {
    button->setAutoDefault(true);
    button->setDefault(true);
  }
  return button;
}

}  // namespace KxForm
