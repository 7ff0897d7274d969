// Saves a picture of the panel for a person to look at.
#include "DockerFixture.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>

namespace kxtest {
namespace {

TEST_F(DockerTest, GallerySavesThePanel) {
  Load();
  FillPanel();
  // The host's docker sizes the panel; here it gets the room its fonts ask
  // for, over the window colour a docker paints behind it.
  control->setAutoFillBackground(true);
  control->resize(control->sizeHint().expandedTo(control->size()));
  control->show();
  const QString folder = QStringLiteral(KX_GALLERY_DIR);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/docker-KxCorelDRAWATL.png");
  QPixmap picture = control->grab();
  ASSERT_TRUE(picture.save(path));
  QImage saved(path);
  EXPECT_EQ(saved.size(), control->size());
  // The panel is not blank: its buttons and texts draw in several colours.
  QSet<QRgb> colours;
  for (int y = 0; y < saved.height(); y += 4)
    for (int x = 0; x < saved.width(); x += 4) colours.insert(saved.pixel(x, y));
  EXPECT_GT(colours.size(), 3);
}

}  // namespace
}  // namespace kxtest
