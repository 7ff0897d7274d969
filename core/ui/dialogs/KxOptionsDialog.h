#pragma once
// "设置": the PDF output preset, the black-border switch, the six quick sizes
// behind the host's "修改尺寸" buttons and the product models that the docker
// offers; shows the current user, who can log out here.

#include "KxQuickSize.h"
#include "windows/KxDialog.h"

#include <KxPdfOptions.h>

#include <QList>

#include <memory>
#include <vector>

class QDoubleSpinBox;
class QKeyEvent;
class QStandardItemModel;
class LineEditDelegate;
class SpinBoxDelegate;
class DSpinBoxDelegate;
struct KxProductModelRecord;

namespace KxUI {
namespace Models {
class KxUser;
}
}  // namespace KxUI

namespace Ui {
class KxOptionsDialog;
}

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
  void SetOptions(KxUI::Models::KxUser* user, bool isAutoGroupOpen, bool isAutoNoBorder, int pdfVersion,
                  int bitmapCompression, int jpegQuality, int colorResolution, int grayResolution, int monoResolution,
                  int colorMode, bool isEmbedIccFile, QList<KxQuickSize> sizes);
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
  void OnCompleted(bool isAutoGroupOpen, bool isAutoNoBorder, int pdfVersion, int bitmapCompression, int jpegQuality,
                   int colorResolution, int grayResolution, int monoResolution, int colorMode, bool isEmbedIccFile,
                   double dW1, double dH1, double dW2, double dH2, double dW3, double dH3, double dW4, double dH4,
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
  int pdfVersion = KxPdfOptions{}.pdfVersion;
  int bitmapCompression = KxPdfOptions{}.bitmapCompression;
  int jpegQuality = KxPdfOptions{}.jpegQuality;
  int colorResolution = KxPdfOptions{}.colorResolution;
  int grayResolution = KxPdfOptions{}.grayResolution;
  int monoResolution = KxPdfOptions{}.monoResolution;
  int colorMode = KxPdfOptions{}.colorMode;
  bool isEmbedIccFile = KxPdfOptions{}.isEmbedIccFile;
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

  // The quick sizes' boxes, in the order of the sizes.
  QDoubleSpinBox* doubleBox_W[kQuickSizes] = {};
  QDoubleSpinBox* doubleBox_H[kQuickSizes] = {};
  // The form from KxOptionsDialog.ui; its widgets are the dialog's children.
  std::unique_ptr<Ui::KxOptionsDialog> ui;
};
