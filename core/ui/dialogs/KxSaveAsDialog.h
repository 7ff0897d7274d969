#pragma once
// "另存为": saves the open document under a name built from an order chosen
// in the print service's catalogue. The catalogue is loaded level by level
// on the dialog's catalogue thread; the lists point into the thread's cache.
// A document name built here is parsed again when the dialog next opens,
// and its choices are preselected as the lists arrive.

#include "KxSaveAsName.h"
#include "windows/KxDialog.h"

#include <QItemSelection>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QItemSelectionModel;
class QLabel;
class QListView;
class QStandardItemModel;
class QVBoxLayout;
class KxCraftItemBox;
class KxPartsprop;
struct KxCategoryInfo;
struct KxCraftTypeInfo;
struct KxProductInfo;
class KxSizeItem;

namespace KxUI {
namespace Models {
class KxUser;
}
namespace Threads {
class KxClientThread;
}
}  // namespace KxUI

namespace Ui {
class KxSaveAsDialog;
}

class KxSaveAsDialog : public KxDialog {
  Q_OBJECT

 public:
  // Item data roles, counted from Qt::UserRole.
  enum Role {
    UserRole = Qt::UserRole + 1,
    UserNameRole,
    CategoryRole,
    ProductRole,
    PaperRole,
    SizeRole,
    NormalQuantityRole,
    LargeQuantityRole,
    FaceTypeRole,
    CellCountRole,
    PieceCountRole
  };

  KxSaveAsDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxSaveAsDialog() override;

  // Loads the dialog before it opens; docName in the local 8-bit code page.
  void SetData(KxUI::Models::KxUser* current, const QList<KxUI::Models::KxUser*>& users, bool isDefautPath,
               const QString& szDefautPath, bool isOutputPDF, bool isCountSuffix, bool isCloseBySave,
               const char* docName);

  KxUI::Threads::KxClientThread* GetClientThread() const { return clientThread_; }
  const QList<KxCraftItemBox*>& GetCraftItemBoxs() const { return craftBoxes_; }
  // A request runs or waits for the thread: the overlay covers the form.
  bool IsLoading() const;

 signals:
  void OnCompleted(QString savefile);
  void OnOptionsChanged(bool isDefautPath, QString szDefautPath, bool isOutputPDF, bool isCountSuffix,
                        bool isCloseBySave);

 public slots:
  void OnSave();
  void OnCancel();
  void OnCompanyChanged(int index);
  void OnLoadCategoriesSuccess(QString userName, const std::vector<KxCategoryInfo*>* pCategories);
  void OnLoadCategoriesFailed(QString message);
  void OnCategoryChanged(QItemSelection selected, QItemSelection deselected);
  void OnLoadProductByCategorySuccess(const std::vector<KxProductInfo*>* pProducts);
  void OnLoadProductByCategoryFailed(QString message);
  void OnProductChanged(QItemSelection selected, QItemSelection deselected);
  void OnLoadProductByProidSuccess(KxProductInfo* pProduct);
  void OnLoadProductByProidFailed(QString message);
  void OnPaperChanged(QItemSelection selected, QItemSelection deselected);
  void OnSizeChanged(QItemSelection selected, QItemSelection deselected);
  void OnNormalQuantityChanged(QItemSelection selected, QItemSelection deselected);
  void OnLargeQuantityChanged(QItemSelection selected, QItemSelection deselected);
  void OnFaceTypeChanged(int index);
  void OnCellCountChanged(int index);
  void OnPieceCountChanged(int index);
  void OnCraftItemChecked(KxCraftItemBox* pCraftitemBox, bool checked);
  void OnLogin();
  void OnLogout();
  void OnRefresh();
  void OnChooseDefaultPath();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // A level refused only because the last run is still ending: asked again
  // once the thread has finished.
  enum class Pending { None, Categories, Products, Details };

  void SetupUi();
  void RetranslateUi();
  void ConnectForm();

  KxUI::Models::KxUser* CurrentCompany() const;
  void ChangeCompany(KxUI::Models::KxUser* user);
  void ChangeCategory(KxUI::Models::KxUser* user, KxCategoryInfo* category);
  void ChangeProduct(KxUI::Models::KxUser* user, KxProductInfo* product);
  void OnThreadFinished();
  void SetLoading(bool loading);
  void ShowFailure(const char* title, const QString& message);
  void ShowHint(const char* text);
  void EndPreselection(const char* message);

  void UpdateCategories(const std::vector<KxCategoryInfo*>* list);
  void UpdateProducts(const std::vector<KxProductInfo*>* list);
  void UpdateProductDetails(KxProductInfo* product);
  void UpdatePapers(const std::vector<KxPartsprop*>* list);
  bool UpdateSizes(const std::vector<KxSizeItem*>* list);
  bool UpdateNormalQuantities(const std::vector<KxPartsprop*>* list, const QString& unit);
  bool UpdateLargeQuantities(const std::vector<KxPartsprop*>* list, const QString& unit);
  void UpdateFaceTypes(const std::vector<KxPartsprop*>* list);
  bool UpdateCellCounts(const std::vector<KxPartsprop*>* list);
  void UpdatePieceCounts(std::vector<KxPartsprop*>* list);
  void UpdateCraftItemBoxs(const std::vector<KxCraftTypeInfo*>* craftTypes);
  void MatchCrafts();
  void ClearCategories();
  void ClearProducts();
  void ClearCraftItemBoxs();
  void UpdateCountSuffix();

  // The row to make current in a freshly filled model: while preselecting,
  // the last row whose text (as given by textOf) equals the group; -1 when
  // none does.
  int PreselectedRow(const QStandardItemModel* model, int group, const std::function<QString(int)>& textOf) const;
  // The row a fill step makes current: the preselected one, else the first;
  // a mismatch ends the preselection with its message.
  int PreselectedOrFirst(const QStandardItemModel* model, int group, const char* mismatch);
  // Makes row current in a list (selects it), or clears the list's current
  // row for -1.
  static void MakeCurrent(QListView* list, int row);

  // What OnSave needs of the current choices; false when one is missing.
  bool BuildFileName(QString* name) const;
  template <class T>
  T* CurrentRecord(QListView* list, int role) const;
  template <class T>
  T* CurrentRecord(QComboBox* combo, int role) const;
  QString CraftList() const;

  KxUI::Threads::KxClientThread* clientThread_ = nullptr;
  QVBoxLayout* craftAreaLayout_ = nullptr;
  QList<KxCraftItemBox*> craftBoxes_;
  QList<QLabel*> craftLabels_;
  bool craftRuleGuard_ = false;

  QStandardItemModel* companyModel_ = nullptr;
  QStandardItemModel* categoryModel_ = nullptr;
  QStandardItemModel* productModel_ = nullptr;
  QStandardItemModel* paperModel_ = nullptr;
  QStandardItemModel* sizeModel_ = nullptr;
  QStandardItemModel* normalQuantityModel_ = nullptr;
  QStandardItemModel* largeQuantityModel_ = nullptr;
  QStandardItemModel* faceTypeModel_ = nullptr;
  QStandardItemModel* cellCountModel_ = nullptr;
  QStandardItemModel* pieceCountModel_ = nullptr;

  QString rememberedFolder_;
  KxSaveAsName names_;
  KxSaveAsName::Prepared prepared_;
  bool preselecting_ = false;
  Pending pending_ = Pending::None;
  KxCategoryInfo* pendingCategory_ = nullptr;
  KxProductInfo* pendingProduct_ = nullptr;
  bool loading_ = false;
  // The last categories load failed: the next showing asks again.
  bool categoriesFailed_ = false;

  // The form from KxSaveAsDialog.ui; its widgets are the dialog's children.
  std::unique_ptr<Ui::KxSaveAsDialog> ui;
};
