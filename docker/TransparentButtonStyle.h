#pragma once
// Leaves out the panel of a push button whose background colour is fully
// transparent (a "background:transparent" style sheet), so the button shows
// its text over its parent. Fusion derives its bevel from the button colour
// and drops the alpha on the way, which paints such a button solid black.
#include <QtWidgets/QProxyStyle>

class TransparentButtonStyle : public QProxyStyle {
 public:
  // Proxies the application's current style.
  TransparentButtonStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  // Gives `button` this style; the style lives as long as the button.
  static void ApplyTo(QWidget* button);
};
