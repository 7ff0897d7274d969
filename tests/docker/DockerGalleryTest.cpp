// Saves a picture of the panel for a person to look at, as the host shows it
// at its initial size and with the host's dialog font.
#include "DockerFixture.h"

#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kxtest {
namespace {

// Share of near-black pixels inside `area` of `image`.
double DarkShare(const QImage& image, const QRect& area) {
  int dark = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++all)
      if (qGray(image.pixel(x, y)) < 64) ++dark;
  return all ? static_cast<double>(dark) / all : 0;
}

// The host's dialog font (12 pixels, CJK) for the application while it lives.
class HostDialogFont {
 public:
  HostDialogFont() : previous_(QApplication::font()) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    QApplication::setFont(font);
  }
  ~HostDialogFont() { QApplication::setFont(previous_); }

 private:
  QFont previous_;
};

TEST_F(DockerTest, GallerySavesThePanel) {
  // The font is in place before the control is made, as the host has it.
  HostDialogFont hostFont;
  control = std::make_unique<KxCorelDRAWATL>();
  Load();
  FillPanel();
  // The docker paints the window colour behind the panel.
  control->setAutoFillBackground(true);
  control->show();
  ASSERT_EQ(control->size(), QSize(236, 456));

  const QString folder = QStringLiteral(KX_GALLERY_DIR);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/docker-KxCorelDRAWATL.png");
  QPixmap picture = control->grab();
  ASSERT_TRUE(picture.save(path));
  QImage saved(path);
  EXPECT_EQ(saved.size(), control->size());

  // Every field keeps one text line of height (framed fields a frame more)
  // and stays inside the panel, the bleed group's included.
  for (QWidget* field : control->findChildren<QWidget*>()) {
    if (!field->isVisible() || field->objectName().isEmpty()) continue;
    if (!qobject_cast<QAbstractButton*>(field) && !qobject_cast<QAbstractSpinBox*>(field) &&
        !qobject_cast<QComboBox*>(field) && !qobject_cast<QLabel*>(field))
      continue;
    SCOPED_TRACE(field->objectName().toStdString());
    const int frame = qobject_cast<QLabel*>(field) ? 0 : 4;
    EXPECT_GE(field->height(), field->fontMetrics().height() + frame);
    const QRect onPanel(field->mapTo(control.get(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(control->rect().contains(onPanel));
  }
  // The version button shows its text over the panel, not a black box.
  auto* version = Child<QPushButton>("pb_verison");
  const QRect versionArea(version->mapTo(control.get(), QPoint(0, 0)), version->size());
  EXPECT_LT(DarkShare(saved, versionArea), 0.2);
  control.reset();
}

}  // namespace
}  // namespace kxtest
