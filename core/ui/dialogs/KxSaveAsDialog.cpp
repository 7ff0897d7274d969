// The save-as dialog's life: construction, loading before each opening,
// the company row, login, logout, refresh, the craft rules, the two
// quantity lists and the count suffix.

#include "KxSaveAsDialog.h"

#include "IKxCorelDRAWUI.h"
#include "KxClientThread.h"
#include "KxCraftInfo.h"
#include "KxPartsprop.h"
#include "KxUser.h"
#include "ui_KxSaveAsDialog.h"
#include "widgets/KxCraftItemBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

using KxUI::Models::KxUser;
using KxUI::Threads::KxClientThread;

// All ten models are parented to the dialog, and they exist before ConnectForm hands them to the
// views.
KxSaveAsDialog::KxSaveAsDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui(new Ui::KxSaveAsDialog) {
  for (QStandardItemModel** model :
       {&companyModel_, &categoryModel_, &productModel_, &paperModel_, &sizeModel_, &normalQuantityModel_,
        &largeQuantityModel_, &faceTypeModel_, &cellCountModel_, &pieceCountModel_})
    *model = new QStandardItemModel(this);

  SetupUi();
  ui->pl_OverLayer->hide();
  ui->pl_MainLayer->setEnabled(true);
  ui->btn_CustomSize->hide();
  ui->cb_IsCountSuffix->setChecked(true);
  ui->txb_DefautPath->setReadOnly(true);
  // The path box and its button start disabled, then follow the check box through the two connects
  // below.
  ui->txb_DefautPath->setEnabled(false);
  ui->btn_DefaultPath->setEnabled(false);
  connect(ui->cb_IsDefautPath, &QCheckBox::toggled, ui->txb_DefautPath, &QWidget::setEnabled);
  connect(ui->cb_IsDefautPath, &QCheckBox::toggled, ui->btn_DefaultPath, &QWidget::setEnabled);
  connect(ui->btn_DefaultPath, &QPushButton::clicked, this, &KxSaveAsDialog::OnChooseDefaultPath);

  LogCreated();
  AdjustDialogFlags();

  // The thread is parented to the dialog, and its results come back through the slots connected
  // here.
  clientThread_ = new KxClientThread(this);
  connect(clientThread_, &KxClientThread::LoadCategoriesSuccess, this, &KxSaveAsDialog::OnLoadCategoriesSuccess);
  connect(clientThread_, &KxClientThread::LoadCategoriesFailed, this, &KxSaveAsDialog::OnLoadCategoriesFailed);
  connect(clientThread_, &KxClientThread::LoadProductByCategorySuccess, this,
          &KxSaveAsDialog::OnLoadProductByCategorySuccess);
  connect(clientThread_, &KxClientThread::LoadProductByCategoryFailed, this,
          &KxSaveAsDialog::OnLoadProductByCategoryFailed);
  connect(clientThread_, &KxClientThread::LoadProductByProidSuccess, this,
          &KxSaveAsDialog::OnLoadProductByProidSuccess);
  connect(clientThread_, &KxClientThread::LoadProductByProidFailed, this, &KxSaveAsDialog::OnLoadProductByProidFailed);
  // A level refused while the last run was ending is asked again here.
  connect(clientThread_, &QThread::finished, this, &KxSaveAsDialog::OnThreadFinished);

  connect(ui->btn_Login, &QPushButton::clicked, this, &KxSaveAsDialog::OnLogin);
  connect(ui->btn_Logout, &QPushButton::clicked, this, &KxSaveAsDialog::OnLogout);
  connect(ui->btn_Refresh, &QPushButton::clicked, this, &KxSaveAsDialog::OnRefresh);
  connect(ui->btn_Save, &QPushButton::clicked, this, &KxSaveAsDialog::OnSave);
  // ConnectForm needs the widgets from SetupUi and the models created above.
  ConnectForm();

  // An expanding spacer takes up the leftover height of the craft area.
  craftAreaLayout_ = new QVBoxLayout(ui->sac_CraftBox);
  craftAreaLayout_->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

KxSaveAsDialog::~KxSaveAsDialog() {
  // The thread writes into its cache, which the lists point into: stop it
  // (bounded wait) before anything goes.
  clientThread_->Stop();
}

// The form: six catalogue lists over a row of combos, the craft area, and
// the company, description and folder rows; an overlay with a busy bar
// covers it while the catalogue loads.
void KxSaveAsDialog::SetupUi() {
  ui->setupUi(this);
  ui->pl_OverLayer->setAttribute(Qt::WA_StyledBackground, true);
  ui->widget_2->setAttribute(Qt::WA_StyledBackground, true);
}

void KxSaveAsDialog::RetranslateUi() { ui->retranslateUi(this); }

void KxSaveAsDialog::ConnectForm() {
  ui->ddl_CompanyName->setModel(companyModel_);
  ui->lv_CategoryList->setModel(categoryModel_);
  ui->lv_ProductList->setModel(productModel_);
  ui->lv_PaperList->setModel(paperModel_);
  ui->lv_SizeList->setModel(sizeModel_);
  ui->lv_NormalQuantityList->setModel(normalQuantityModel_);
  ui->lv_LargeQuantityList->setModel(largeQuantityModel_);
  ui->ddl_FaceType->setModel(faceTypeModel_);
  ui->ddl_CellCount->setModel(cellCountModel_);
  ui->ddl_PieceCount->setModel(pieceCountModel_);

  // Each list's selectionModel() is taken only after setModel, because setting a model gives a
  // view a new selection model.
  const struct {
    QListView* list;
    void (KxSaveAsDialog::*slot)(QItemSelection, QItemSelection);
  } lists[] = {{ui->lv_CategoryList, &KxSaveAsDialog::OnCategoryChanged},
               {ui->lv_ProductList, &KxSaveAsDialog::OnProductChanged},
               {ui->lv_PaperList, &KxSaveAsDialog::OnPaperChanged},
               {ui->lv_SizeList, &KxSaveAsDialog::OnSizeChanged},
               {ui->lv_NormalQuantityList, &KxSaveAsDialog::OnNormalQuantityChanged},
               {ui->lv_LargeQuantityList, &KxSaveAsDialog::OnLargeQuantityChanged}};
  for (const auto& entry : lists)
    connect(entry.list->selectionModel(), &QItemSelectionModel::selectionChanged, this, entry.slot);

  const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
  connect(ui->ddl_FaceType, indexChanged, this, &KxSaveAsDialog::OnFaceTypeChanged);
  connect(ui->ddl_CellCount, indexChanged, this, &KxSaveAsDialog::OnCellCountChanged);
  connect(ui->ddl_PieceCount, indexChanged, this, &KxSaveAsDialog::OnPieceCountChanged);
  connect(ui->ddl_CompanyName, indexChanged, this, &KxSaveAsDialog::OnCompanyChanged);
}

// Reconciles the company rows with users and matches names ignoring case. A row is kept, with its
// text and pointer refreshed, when a remaining user has its user name; otherwise it is removed.
// Users left over go on top in their list order. Example: rows [a, b] and users [c, a] give [c,
// a]. Each matched user is taken out of left, so two rows with the same name cannot both claim it.
void KxSaveAsDialog::SetData(KxUser* current, const QList<KxUser*>& users, bool isDefautPath,
                             const QString& szDefautPath, bool isOutputPDF, bool isCountSuffix, bool isCloseBySave,
                             const char* docName) {
  prepared_ = names_.Prepare(QString::fromLocal8Bit(docName ? docName : ""));

  // Keep the rows of users still remembered, drop the others, put new ones
  // on top.
  QList<KxUser*> left = users;
  bool changed = false;
  // row advances only for a kept row, because removeRow shifts the next row into the same index.
  for (int row = 0; row < companyModel_->rowCount();) {
    const QString rowName = companyModel_->item(row)->data(UserNameRole).toString();
    int found = -1;
    for (int i = 0; i < left.size(); ++i) {
      if (left[i]->GetUserName().compare(rowName, Qt::CaseInsensitive) == 0) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      companyModel_->removeRow(row);
      changed = true;
      continue;
    }
    KxUser* user = left.takeAt(found);
    companyModel_->item(row)->setText(user->GetCompanyName());
    companyModel_->item(row)->setData(QVariant::fromValue(static_cast<void*>(user)), UserRole);
    ++row;
  }
  for (int i = 0; i < left.size(); ++i) {
    auto* item = new QStandardItem(left[i]->GetCompanyName());
    item->setData(QVariant::fromValue(static_cast<void*>(left[i])), UserRole);
    item->setData(left[i]->GetUserName(), UserNameRole);
    // Inserting at i keeps the new users in their list order above the kept rows.
    companyModel_->insertRow(i, item);
    changed = true;
  }

  // Without a row for the current user, the selection stays where it is. Moving it to another row
  // runs OnCompanyChanged.
  if (current) {
    for (int row = 0; row < companyModel_->rowCount(); ++row) {
      if (companyModel_->item(row)
              ->data(UserNameRole)
              .toString()
              .compare(current->GetUserName(), Qt::CaseInsensitive) == 0) {
        ui->ddl_CompanyName->setCurrentIndex(row);
        break;
      }
    }
  }
  // The current company is reloaded here only when no row changed and either prepared_.parsed is
  // set or categoriesFailed_ is set.
  if (!changed && (prepared_.parsed || categoriesFailed_)) ChangeCompany(CurrentCompany());

  ui->txb_ProductRemark->setText(prepared_.description);
  ui->cb_IsDefautPath->setChecked(isDefautPath);
  ui->txb_DefautPath->setText(szDefautPath);
  ui->txb_DefautPath->setEnabled(isDefautPath);
  ui->btn_DefaultPath->setEnabled(isDefautPath);
  (isOutputPDF ? ui->rbtn_SavePDF : ui->rbtn_SaveCDR)->setChecked(true);
  ui->cb_IsCountSuffix->setChecked(isCountSuffix);
  ui->cb_IsCloseBySave->setChecked(isCloseBySave);
  // The dialog saves documents only: the PDF choice is not offered.
  ui->rbtn_SavePDF->hide();
  ui->rbtn_SaveCDR->setChecked(true);
}

bool KxSaveAsDialog::IsLoading() const { return loading_; }

// Returns null when nothing valid is selected. The pointer comes from the row's data and is not
// owned here.
KxUser* KxSaveAsDialog::CurrentCompany() const {
  const int row = ui->ddl_CompanyName->currentIndex();
  if (row < 0 || row >= companyModel_->rowCount()) return nullptr;
  return static_cast<KxUser*>(companyModel_->item(row)->data(UserRole).value<void*>());
}

// The owner hears the selected user name, or an empty name when no row is selected.
void KxSaveAsDialog::OnCompanyChanged(int) {
  KxUser* user = CurrentCompany();
  ChangeCompany(user);
  owner_->SetCurrentUser(user ? user->GetUserName() : QString());
}

void KxSaveAsDialog::OnCancel() { close(); }

// The owner's current user after an accepted login is selected, and appended first if no row has
// its name. If that row was already current, no index change fires, so no reload runs.
void KxSaveAsDialog::OnLogin() {
  if (owner_->ShowLoginDialog(nullptr) != KxDialog::Accepted) return;
  KxUser* user = owner_->GetCurrentUser();
  if (!user) return;
  int row = -1;
  for (int i = 0; i < companyModel_->rowCount(); ++i) {
    if (companyModel_->item(i)->data(UserNameRole).toString().compare(user->GetUserName(), Qt::CaseInsensitive) == 0) {
      row = i;
      break;
    }
  }
  if (row < 0) {
    auto* item = new QStandardItem(user->GetCompanyName());
    item->setData(QVariant::fromValue(static_cast<void*>(user)), UserRole);
    item->setData(user->GetUserName(), UserNameRole);
    companyModel_->appendRow(item);
    row = companyModel_->rowCount() - 1;
  }
  ui->ddl_CompanyName->setCurrentIndex(row);
}

// The owner logs out the company before its row goes. Removing the current row moves the index,
// which can run OnCompanyChanged for the row that takes its place.
void KxSaveAsDialog::OnLogout() {
  owner_->LogDebug("OnLogout();");
  const int row = ui->ddl_CompanyName->currentIndex();
  if (row < 0) return;
  owner_->Logout(CurrentCompany());
  companyModel_->removeRow(row);
}

// The thread's cache is cleared and the category and product lists are emptied before the current
// company loads again.
void KxSaveAsDialog::OnRefresh() {
  owner_->LogDebug("OnRefresh();");
  clientThread_->ClearCache(QString());
  ClearCategories();
  ClearProducts();
  ChangeCompany(CurrentCompany());
}

// A cancelled choice returns an empty string and keeps the old path. A chosen one is shown with
// the platform's separators.
void KxSaveAsDialog::OnChooseDefaultPath() {
  const QString folder = QFileDialog::getExistingDirectory(this, QString::fromUtf8("选择默认保存目录..."),
                                                           ui->txb_DefautPath->text(), QFileDialog::ShowDirsOnly);
  if (!folder.isEmpty()) ui->txb_DefautPath->setText(QDir::toNativeSeparators(folder));
}

// The options are reported on every close, accepted or not, before the base class handles the
// event. SetData always checks the document choice, so the PDF flag reads false after it.
void KxSaveAsDialog::closeEvent(QCloseEvent* event) {
  emit OnOptionsChanged(ui->cb_IsDefautPath->isChecked(), ui->txb_DefautPath->text(), ui->rbtn_SavePDF->isChecked(),
                        ui->cb_IsCountSuffix->isChecked(), ui->cb_IsCloseBySave->isChecked());
  KxDialog::closeEvent(event);
}

// Checking a box unchecks the boxes its rule marks as mutex and checks the ones marked related;
// mutex wins when a code is both. Unchecking a box unchecks only its related boxes. Example:
// checking A with B mutex and C related leaves B off and C on.
void KxSaveAsDialog::OnCraftItemChecked(KxCraftItemBox* box, bool checked) {
  if (craftRuleGuard_ || !box || !box->GetCraftInfo()) return;
  // The boxes changed here click in turn; the guard keeps their own rules
  // from running, so rules never chain.
  craftRuleGuard_ = true;
  const KxCraftInfo* clicked = box->GetCraftInfo();
  for (KxCraftItemBox* other : craftBoxes_) {
    if (other == box || !other->GetCraftInfo()) continue;
    const char* code = other->GetCraftInfo()->ValueCode.Get();
    if (checked) {
      if (clicked->IsMutex(code))
        other->setChecked(false);
      else if (clicked->IsRelated(code))
        other->setChecked(true);
    } else if (clicked->IsRelated(code)) {
      other->setChecked(false);
    }
  }
  // The guard is released only after every box has been visited.
  craftRuleGuard_ = false;
}

// Paper selection changes nothing here.
void KxSaveAsDialog::OnPaperChanged(QItemSelection, QItemSelection) {}

// The two quantity lists are exclusive. Clearing the other list fires its slot with an empty
// selection, which clears nothing back, so the two never loop.
void KxSaveAsDialog::OnNormalQuantityChanged(QItemSelection selected, QItemSelection) {
  if (!selected.isEmpty()) ui->lv_LargeQuantityList->selectionModel()->clear();
  UpdateCountSuffix();
}

void KxSaveAsDialog::OnLargeQuantityChanged(QItemSelection selected, QItemSelection) {
  if (!selected.isEmpty()) ui->lv_NormalQuantityList->selectionModel()->clear();
  UpdateCountSuffix();
}

void KxSaveAsDialog::OnFaceTypeChanged(int) { UpdateCountSuffix(); }
void KxSaveAsDialog::OnCellCountChanged(int) { UpdateCountSuffix(); }
void KxSaveAsDialog::OnPieceCountChanged(int) { UpdateCountSuffix(); }

// The check box label becomes face, quantity, pieces with "件" and cell count with "模", leaving out
// any part with nothing selected. Example: face "单面", quantity "1000", pieces "2" and cells "4"
// give "单面10002件4模". The quantity comes from the list's current index, not its selection.
void KxSaveAsDialog::UpdateCountSuffix() {
  QString quantity;
  if (ui->lv_NormalQuantityList->selectionModel()->hasSelection())
    quantity = ui->lv_NormalQuantityList->currentIndex().data().toString();
  else if (ui->lv_LargeQuantityList->selectionModel()->hasSelection())
    quantity = ui->lv_LargeQuantityList->currentIndex().data().toString();
  const QString face = ui->ddl_FaceType->currentIndex() >= 0 ? ui->ddl_FaceType->currentText() : QString();
  const QString pieces = ui->ddl_PieceCount->currentIndex() >= 0
                             ? QString::fromUtf8("%1件").arg(ui->ddl_PieceCount->currentText())
                             : QString();
  const QString models = ui->ddl_CellCount->currentIndex() >= 0
                             ? QString::fromUtf8("%1模").arg(ui->ddl_CellCount->currentText())
                             : QString();
  ui->cb_IsCountSuffix->setText(face + quantity + pieces + models);
}
