// Pictures of the installer's window for a person to look at, in
// <build>/gallery: nothing found, X4 with 64-bit X6, and 32-bit X6.
#include "InstallerTestSupport.h"
#include "ZaRovavozInit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace {

using kxinst::FakeMachine;

// Share of dark pixels: readable text leaves some in each status label.
double DarkShare(const QImage& image, const QRect& area) {
  // Counts pixels whose gray value is below 100, inside the rectangle with its edges included. An
  // empty area returns 0; for example, 5 dark pixels in a 10×10 area give 0.05.
  int dark = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++all)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return all ? static_cast<double>(dark) / all : 0;
}

// Shows the window and processes events so it is laid out and painted before grab(). It then saves
// the picture, expects 500×250, and requires more than 1% dark pixels in each of the two status
// labels.
void Snap(ZaRovavozInit& window, const char* name) {
  window.show();
  QCoreApplication::processEvents();
  const QString folder = QStringLiteral(KX_GALLERY_DIR);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QImage picture = window.grab().toImage();
  ASSERT_TRUE(picture.save(folder + "/installer-" + name + ".png"));
  EXPECT_EQ(picture.size(), QSize(500, 250));
  for (const char* label : {"l_ZaRovavozStatus", "l_ZaRovavozStatus_X6"}) {
    const QRect area = window.findChild<QWidget*>(label)->geometry();
    EXPECT_GT(DarkShare(picture, area), 0.01) << name << " " << label;
  }
}

// Each window is built after its machine is set up, inside its own block, so window and machine
// are destroyed together before the next case.
TEST(Gallery, TheInstallerWindow) {
  {
    FakeMachine machine;
    ZaRovavozInit window;
    Snap(window, "nothing-found");
  }
  {
    FakeMachine machine;
    machine.MakeExe(kxinst::kX4Exe, 14, false);
    machine.MakeExe(kxinst::kX6Exe64, 16, true);
    machine.SetRegistry(kxinst::RegisterServer("CorelDRAW.Application.14", "{C4}", kxinst::kX4Exe) +
                        kxinst::RegisterServer("CorelDRAW.Application.16.1", "{C6}", kxinst::kX6Exe64));
    ZaRovavozInit window;
    Snap(window, "x4-and-x6-64");
  }
  {
    FakeMachine machine;
    machine.MakeExe(kxinst::kX6Exe32, 16, false);
    machine.SetRegistry(kxinst::RegisterServer("CorelDRAW.Application.16.1", "{C6}", kxinst::kX6Exe32, true));
    ZaRovavozInit window;
    Snap(window, "x6-32");
  }
}

}  // namespace
