/*
 * Proxies a private copy of the application's style and skips only the button panel when the
 * button colour is fully transparent.
 */
#include "TransparentButtonStyle.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

TransparentButtonStyle::TransparentButtonStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName())) {}

void TransparentButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                           const QWidget* widget) const {
  // Focus frames, labels and every other element are still drawn by the base style.
  if (element == PE_PanelButtonCommand && option && option->palette.button().color().alpha() == 0) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TransparentButtonStyle::ApplyTo(QWidget* button) {
  auto* style = new TransparentButtonStyle();
  style->setParent(button);
  button->setStyle(style);
}
