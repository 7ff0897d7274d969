#pragma once
// "设置": the PDF output preset, the black-border switch, the six quick sizes
// behind the host's "修改尺寸" buttons and the product models that the docker
// offers; shows the current user, who can log out here.

#include "KxQuickSize.h"
#include "windows/KxDialog.h"

#include <QList>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class LineEditDelegate;
class SpinBoxDelegate;
class DSpinBoxDelegate;
struct KxProductModelRecord;

namespace KxUI {
namespace Models {
class KxUser;
}
}  // namespace KxUI

class KxOptionsDialog : public KxDialog {
  Q_OBJECT

 public:
  // The roles under which the combo boxes keep their values.
  enum {
    PdfVersionRole = Qt::UserRole + 1,
    BitmapCompressionRole = Qt::UserRole + 2,
    ColorModeRole = Qt::UserRole + 3,
  };
  static constexpr int kQuickSizes = 6;
  enum { kProductPage = 2 };

  KxOptionsDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                  Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxOptionsDialog() override;

  // isAutoGroupOpen is accepted and ignored. Entries 0 to 5 of the sizes are
  // shown; a shorter list shows 0 in the boxes it lacks.
  void SetOptions(KxUI::Models::KxUser* user, bool isAutoGroupOpen,
                  bool isAutoNoBorder, int pdfVersion, int bitmapCompression,
                  int jpegQuality, int colorResolution, int grayResolution,
                  int monoResolution, int colorMode, bool isEmbedIccFile,
                  QList<KxQuickSize> sizes);
  // Keeps the facade's list (not owned) and shows it in the table.
  void SetProductModels(std::vector<KxProductModelRecord*>* models);
  // Select the entry whose value is the given one; none: the entry stays.
  void SetPDFVersion(int value);
  void SetBitmapCompression(int value);
  void SetColorMode(int value);
  // Writes the table's rows (every row but the last) into the kept list.
  void UpdateProductModels();

  QStandardItemModel* GetTableModel() const { return tableModel_; }

 signals:
  void OnCompleted(bool isAutoGroupOpen, bool isAutoNoBorder, int pdfVersion,
                   int bitmapCompression, int jpegQuality, int colorResolution,
                   int grayResolution, int monoResolution, int colorMode,
                   bool isEmbedIccFile, double dW1, double dH1, double dW2,
                   double dH2, double dW3, double dH3, double dW4, double dH4,
                   double dW5, double dH5, double dW6, double dH6);
  // "退出": the current user is to be logged out; the dialog then closes.
  void LogoutRequested();

 public slots:
  void OnSave();
  void OnCancel();
  void OnLogout();
  void OnBitmapCompressionChanged(int index);
  void OnUp();
  void OnDown();
  void OnSaveSize();
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetupUi();
  void RetranslateUi();
  void FillCombos();
  void SetupTable();
  // The form shows the values the dialog keeps (the widgets clamp them).
  void ShowKeptValues();
  // Exchanges two rows' values and keeps the moved entry current.
  void SwapRows(int row, int partner);

  bool isAutoGroupOpen = false;
  bool isAutoNoBorder = true;
  int pdfVersion = 4;
  int bitmapCompression = 3;
  int jpegQuality = 100;
  int colorResolution = 400;
  int grayResolution = 600;
  int monoResolution = 1200;
  int colorMode = 1;
  bool isEmbedIccFile = true;
  KxUI::Models::KxUser* user_ = nullptr;
  std::vector<KxProductModelRecord*>* productModels_ = nullptr;

  QStandardItemModel* pdfVersionModel_ = nullptr;
  QStandardItemModel* bitmapCompressionModel_ = nullptr;
  QStandardItemModel* colorModeModel_ = nullptr;
  // Owned here: none of these has a parent.
  QStandardItemModel* tableModel_ = nullptr;
  LineEditDelegate* lineEditDelegate_ = nullptr;
  SpinBoxDelegate* spinBoxDelegate_ = nullptr;
  DSpinBoxDelegate* dSpinBoxDelegate_ = nullptr;

  QTabWidget* tabWidget = nullptr;
  QWidget* widget = nullptr;
  QGroupBox* gb_User = nullptr;
  QLabel* l_UserName = nullptr;
  QPushButton* btn_Logout = nullptr;
  QLabel* l_UserLevel = nullptr;
  QGroupBox* groupBox = nullptr;
  QCheckBox* cb_AutoNoBorder = nullptr;
  QCheckBox* cb_AutoGroupOpen = nullptr;
  QGroupBox* gb_PDFSettings = nullptr;
  QLabel* l_PDFVersion = nullptr;
  QComboBox* ddl_PDFVersion = nullptr;
  QFrame* frame = nullptr;
  QGroupBox* gb_BitmapCompression = nullptr;
  QLabel* l_BitmapCompression = nullptr;
  QComboBox* ddl_BitmapCompression = nullptr;
  QLabel* l_JPEGQuality = nullptr;
  QSlider* hs_JPEGQuality = nullptr;
  QLabel* l_JPEGHigh = nullptr;
  QLabel* l_JPEGLow = nullptr;
  QFrame* line = nullptr;
  QLabel* l_ColorResolution = nullptr;
  QSpinBox* spb_ColorResolution = nullptr;
  QLabel* l_GrayResolution = nullptr;
  QSpinBox* spb_GrayResolution = nullptr;
  QLabel* l_MonoResolution = nullptr;
  QSpinBox* spb_MonoResolution = nullptr;
  QGroupBox* gb_ColorManagment = nullptr;
  QLabel* l_ColorMode = nullptr;
  QComboBox* ddl_ColorMode = nullptr;
  QCheckBox* cb_EmbedIccFile = nullptr;
  QWidget* Tab_2 = nullptr;
  QGroupBox* gb_SizeSetting = nullptr;
  QLabel* labelSize[kQuickSizes] = {};
  QDoubleSpinBox* doubleBox_W[kQuickSizes] = {};
  QDoubleSpinBox* doubleBox_H[kQuickSizes] = {};
  QWidget* tab = nullptr;
  QTableView* tableView = nullptr;
  QPushButton* pb_up = nullptr;
  QPushButton* pb_down = nullptr;
  QPushButton* btn_Save = nullptr;
  QPushButton* btn_Cancel = nullptr;
};
