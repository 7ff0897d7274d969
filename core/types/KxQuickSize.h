#pragma once

// One quick size of the options: a button of the "修改尺寸" command bar and a
// row of the settings dialog. Millimetres.
struct KxQuickSize {
  double Width = 0;
  double Height = 0;
};
