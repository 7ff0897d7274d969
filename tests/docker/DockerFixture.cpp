/*
 * Gives the panel values that pass every button check: bleed width 3, edge tolerance 0.5, finished
 * 90 by 54, standard 210 by 297, and bleed combo index 1.
 */
#include "DockerFixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>

namespace kxtest {

void DockerTest::FillPanel() {
  Child<QDoubleSpinBox>("dBox_bleedwidth")->setValue(3);
  Child<QDoubleSpinBox>("dBox_edgefault")->setValue(0.5);
  Child<QDoubleSpinBox>("dBox_W")->setValue(90);
  Child<QDoubleSpinBox>("dBox_H")->setValue(54);
  Child<QDoubleSpinBox>("dBox_sizeW")->setValue(210);
  Child<QDoubleSpinBox>("dBox_sizeH")->setValue(297);
  Child<QComboBox>("cb_bleed")->setCurrentIndex(1);
}

}  // namespace kxtest
