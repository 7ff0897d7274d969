// The save-as dialog's catalogue: the load chain through the catalogue
// thread (categories, products, details), the fill steps of each list with
// the preselection from a parsed name, and the craft boxes.

#include "KxSaveAsDialog.h"

#include "IKxCorelDRAWUI.h"
#include "KxCategoryInfo.h"
#include "KxClientThread.h"
#include "KxProductInfo.h"
#include "KxUser.h"
#include "ui_KxSaveAsDialog.h"
#include "widgets/KxCraftItemBox.h"
#include "widgets/KxFlowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using KxUI::Models::KxUser;
using KxUI::Threads::KxClientThread;

namespace {

// Turns a catalogue text in the local 8-bit code page into a QString; a null pointer gives an
// empty string, so a missing field never reaches QString as null.
QString Local(const char* text) { return QString::fromLocal8Bit(text ? text : ""); }

// Reads back a record pointer stored by Item under role; an invalid index, such as the current
// index of a list with no current row, gives nullptr, so callers check the result before using it.
void* Pointer(const QModelIndex& index, int role) {
  return index.isValid() ? index.data(role).value<void*>() : nullptr;
}

// Builds a read-only list row that shows text and keeps the record's address under role. The row
// does not own the record; it points into the catalogue thread's cache. The const_cast is needed
// only because QVariant stores a plain void*.
QStandardItem* Item(const QString& text, const void* record, int role) {
  auto* item = new QStandardItem(text);
  item->setData(QVariant::fromValue(const_cast<void*>(record)), role);
  item->setEditable(false);
  return item;
}

void Empty(QStandardItemModel* model) { model->clear(); }

// The website id is passed to the thread as constData() of the returned array, so each caller
// keeps the array in a local for the whole call. A null user gives an empty id.
QByteArray WebsiteIdOf(const KxUser* user) { return user ? user->GetWebSiteIDGuid().toLocal8Bit() : QByteArray(); }

}  // namespace

// --- the load chain ---------------------------------------------------------

void KxSaveAsDialog::SetLoading(bool loading) {
  // While loading, the overlay covers the form and the main layer is disabled, so no list choice
  // can start a second request before the success or failure slot ends the load.
  loading_ = loading;
  ui->pl_OverLayer->setVisible(loading);
  ui->pl_MainLayer->setEnabled(!loading);
}

// Without a company, every level below is emptied and nothing is requested.
void KxSaveAsDialog::ChangeCompany(KxUser* user) {
  if (!user) {
    ClearCategories();
    ClearProducts();
    return;
  }
  // Preselection starts again at each company change when a previous name was parsed; the
  // rough-part box is set from that name right away, since it needs no catalogue data.
  preselecting_ = prepared_.parsed;
  if (prepared_.parsed)
    ui->cb_IsRoughPart->setChecked(prepared_.groups.value(KxSaveAsName::RoughPart) == QString::fromUtf8("是"));

  const QByteArray websiteId = WebsiteIdOf(user);
  const std::vector<KxCategoryInfo*>* categories = nullptr;
  // Started: the overlay stays up until the categories success or failure slot runs. Cached: the
  // lists fill at once from the cache. Refused while the thread is still busy with a non-empty id:
  // the request is kept in pending_ and asked again from OnThreadFinished. Any other refusal fills
  // with nullptr, which leaves the category and product lists empty.
  switch (clientThread_->LoadCategories(websiteId.constData(), &categories)) {
    case KxClientThread::Started: SetLoading(true); break;
    case KxClientThread::Cached: UpdateCategories(categories); break;
    default:
      if (!websiteId.isEmpty() && clientThread_->IsBusy()) {
        pending_ = Pending::Categories;
        SetLoading(true);
      } else {
        UpdateCategories(nullptr);
      }
      break;
  }
}

void KxSaveAsDialog::ChangeCategory(KxUser* user, KxCategoryInfo* category) {
  owner_->LogDebug("ChangeCategory();");
  if (!user || !category) return;
  const QByteArray websiteId = WebsiteIdOf(user);
  const std::vector<KxProductInfo*>* products = nullptr;
  // Follows the same three outcomes as ChangeCompany. A refusal that will not be retried fills the
  // products with nullptr, which clears them and every detail list under them.
  const int result =
      clientThread_->LoadProductByCategory(websiteId.constData(), category->SaleTypeId_Guid.Get(), &products);
  if (result == KxClientThread::Started) {
    SetLoading(true);
  } else if (result == KxClientThread::Refused && !websiteId.isEmpty() && clientThread_->IsBusy()) {
    pending_ = Pending::Products;
    // The category is kept by address, because the current row may change before the retry runs.
    pendingCategory_ = category;
    SetLoading(true);
  } else {
    UpdateProducts(result == KxClientThread::Cached ? products : nullptr);
  }
}

void KxSaveAsDialog::ChangeProduct(KxUser* user, KxProductInfo* product) {
  owner_->LogDebug("ChangeProduct();");
  if (!user || !product) return;
  const QByteArray websiteId = WebsiteIdOf(user);
  KxProductInfo* loaded = nullptr;
  // Unlike the two levels above, a refusal with an idle thread or an empty id changes nothing: the
  // detail lists keep whatever they showed before.
  const int result = clientThread_->LoadProductByProid(websiteId.constData(), product->SaleProId_Guid.Get(), &loaded);
  if (result == KxClientThread::Started) {
    SetLoading(true);
  } else if (result == KxClientThread::Cached) {
    UpdateProductDetails(loaded);
  } else if (!websiteId.isEmpty() && clientThread_->IsBusy()) {
    pending_ = Pending::Details;
    pendingProduct_ = product;
    SetLoading(true);
  }
}

void KxSaveAsDialog::OnThreadFinished() {
  // A stale notice (a newer run already started) must not hold the UI
  // thread up: only a refused level waits, and only for the run that
  // refused it, which has emitted its signal and reset its mode.
  if (pending_ == Pending::None) return;
  // The copy is taken before pending_ is reset, because the retried Change* call may set pending_
  // again if the thread refuses once more.
  clientThread_->wait();
  const Pending pending = pending_;
  pending_ = Pending::None;
  switch (pending) {
    case Pending::Categories:
      // The overlay is lowered before the retry so that a Started result can raise it again and a
      // Cached result leaves the form usable.
      SetLoading(false);
      ChangeCompany(CurrentCompany());
      break;
    case Pending::Products:
      SetLoading(false);
      // The retry uses the company that is current now, together with the category or product
      // recorded when the request was refused.
      ChangeCategory(CurrentCompany(), pendingCategory_);
      break;
    case Pending::Details:
      SetLoading(false);
      ChangeProduct(CurrentCompany(), pendingProduct_);
      break;
    case Pending::None: break;
  }
}

void KxSaveAsDialog::OnLoadCategoriesSuccess(QString, const std::vector<KxCategoryInfo*>* pCategories) {
  pending_ = Pending::None;
  // A success clears the failure flag, so the next showing does not ask for categories again.
  categoriesFailed_ = false;
  SetLoading(false);
  UpdateCategories(pCategories);
}

void KxSaveAsDialog::OnLoadCategoriesFailed(QString message) {
  pending_ = Pending::None;
  categoriesFailed_ = true;
  SetLoading(false);
  // A failed load also ends preselection: the lists it would have matched will not arrive, and
  // later manual choices must not be matched against the parsed name.
  preselecting_ = false;
  ShowFailure("获取产品类型出错", message);
}

void KxSaveAsDialog::OnLoadProductByCategorySuccess(const std::vector<KxProductInfo*>* pProducts) {
  owner_->LogDebug("OnLoadProductsSuccess();");
  pending_ = Pending::None;
  SetLoading(false);
  UpdateProducts(pProducts);
}

void KxSaveAsDialog::OnLoadProductByCategoryFailed(QString message) {
  owner_->LogDebug("OnLoadProductsFailed();");
  pending_ = Pending::None;
  SetLoading(false);
  preselecting_ = false;
  ShowFailure("获取产品出错", message);
}

void KxSaveAsDialog::OnLoadProductByProidSuccess(KxProductInfo* pProduct) {
  owner_->LogDebug("OnLoadCraftsSuccess();");
  pending_ = Pending::None;
  SetLoading(false);
  UpdateProductDetails(pProduct);
}

void KxSaveAsDialog::OnLoadProductByProidFailed(QString message) {
  owner_->LogDebug("OnLoadProductByProidFailed();");
  pending_ = Pending::None;
  SetLoading(false);
  preselecting_ = false;
  ShowFailure("获取产品属性出错", message);
}

void KxSaveAsDialog::OnCategoryChanged(QItemSelection selected, QItemSelection) {
  owner_->LogDebug(QString("OnCategoryChanged: count=%1").arg(selected.size()).toStdWString().c_str());
  KxUser* user = nullptr;
  KxCategoryInfo* category = nullptr;
  if (!selected.isEmpty()) {
    user = CurrentCompany();
    // The category is taken from the list's current index, not from the selection's own ranges; an
    // empty selection leaves both pointers null, and ChangeCategory then returns without touching
    // the lists.
    category = static_cast<KxCategoryInfo*>(Pointer(ui->lv_CategoryList->currentIndex(), CategoryRole));
  }
  ChangeCategory(user, category);
}

void KxSaveAsDialog::OnProductChanged(QItemSelection selected, QItemSelection) {
  owner_->LogDebug(QString("OnProductChanged: count=%1").arg(selected.size()).toStdWString().c_str());
  KxUser* user = nullptr;
  KxProductInfo* product = nullptr;
  if (!selected.isEmpty()) {
    user = CurrentCompany();
    // Follows the same rule as OnCategoryChanged: an empty selection makes ChangeProduct return at
    // once.
    product = static_cast<KxProductInfo*>(Pointer(ui->lv_ProductList->currentIndex(), ProductRole));
  }
  ChangeProduct(user, product);
}

void KxSaveAsDialog::ShowFailure(const char* title, const QString& message) {
  // Server texts are shown as they are, never as rich text.
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(title), message, QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void KxSaveAsDialog::ShowHint(const char* text) {
  // Blocks in exec() until the user confirms; the hint texts are fixed strings kept in UTF-8.
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8("提示"), QString::fromUtf8(text), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// A null message ends preselection without showing a hint.
void KxSaveAsDialog::EndPreselection(const char* message) {
  preselecting_ = false;
  if (message) ShowHint(message);
}

// --- fill steps ---------------------------------------------------------------

int KxSaveAsDialog::PreselectedRow(const QStandardItemModel* model, int group,
                                   const std::function<QString(int)>& textOf) const {
  // The comparison ignores case, and the loop runs to the end, so a later equal row wins: with
  // rows "A4", "a4" and wanted "A4", found ends as 1.
  const QString wanted = prepared_.groups.value(group);
  int found = -1;
  for (int row = 0; row < model->rowCount(); ++row)
    if (textOf(row).compare(wanted, Qt::CaseInsensitive) == 0) found = row;
  return found;
}

int KxSaveAsDialog::PreselectedOrFirst(const QStandardItemModel* model, int group, const char* mismatch) {
  // Without preselection the first row is taken. A mismatch ends preselection here, so its hint is
  // shown once and every list filled after it also falls back to its first row.
  if (!preselecting_) return 0;
  const int row = PreselectedRow(model, group, [model](int r) { return model->item(r)->text(); });
  if (row >= 0) return row;
  EndPreselection(mismatch);
  return 0;
}

void KxSaveAsDialog::MakeCurrent(QListView* list, int row) {
  QItemSelectionModel* selection = list->selectionModel();
  // Out-of-range rows, including row 0 of an empty list, clear the selection instead of selecting.
  if (row < 0 || row >= list->model()->rowCount()) {
    selection->clear();
    return;
  }
  // ClearAndSelect makes the row both current and the only selected row, which emits the list's
  // selection change like a user click would.
  selection->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void KxSaveAsDialog::ClearCategories() {
  owner_->LogDebug("ClearCategories();");
  Empty(categoryModel_);
}

void KxSaveAsDialog::UpdateCategories(const std::vector<KxCategoryInfo*>* list) {
  owner_->LogDebug("UpdateCategories();");
  // Products are cleared first, since they and every detail list belong to the categories being
  // replaced.
  ClearProducts();
  ClearCategories();
  if (!list) return;
  for (const KxCategoryInfo* category : *list)
    categoryModel_->appendRow(
        Item(names_.DisplayText(Local(category->SaleTypeName_Nvarchar.Get())), category, CategoryRole));
  // The first category is made current unless preselection picks one; selecting it is what moves
  // the load chain on to the products.
  const int row = PreselectedOrFirst(categoryModel_, KxSaveAsName::Category, "产品类型匹配失败");
  MakeCurrent(ui->lv_CategoryList, row);
}

void KxSaveAsDialog::UpdateProducts(const std::vector<KxProductInfo*>* list) {
  owner_->LogDebug("UpdateProducts();");
  ClearProducts();
  // A null list, from a refused or failed request, leaves all product levels empty.
  if (!list) return;
  for (const KxProductInfo* product : *list)
    productModel_->appendRow(
        Item(names_.DisplayText(Local(product->SaleProName_Nvarchar.Get())), product, ProductRole));
  const int row = PreselectedOrFirst(productModel_, KxSaveAsName::Product, "产品匹配失败");
  MakeCurrent(ui->lv_ProductList, row);
}

void KxSaveAsDialog::UpdateProductDetails(KxProductInfo* product) {
  if (!product) return;
  // The unit text is appended to both quantity lists, so their rows read as value plus unit.
  const QString unit = Local(product->Unit.Get());
  UpdatePapers(&product->Paper);
  // Cell counts are filled before sizes. A missing cell count is forgiven when the matched size
  // entry carries the same count. For example, with parsed size "A4" and count "2", a cell list
  // without "2" shows no hint if the A4 entry's own count is "2".
  const bool cellCountFound = UpdateCellCounts(&product->ModeNum);
  const bool sizeCarriesCount = UpdateSizes(&product->ProductSize);
  if (!cellCountFound && preselecting_ && !sizeCarriesCount) EndPreselection("模数匹配失败");
  // Both quantity lists are matched against the same parsed quantity, and the hint comes only when
  // neither holds it.
  const bool normalFound = UpdateNormalQuantities(&product->ProductNum, unit);
  const bool largeFound = UpdateLargeQuantities(&product->BigProNum, unit);
  if (preselecting_ && !normalFound && !largeFound) EndPreselection("印量匹配失败");
  UpdateFaceTypes(&product->SingleSide);
  UpdatePieceCounts(&product->WorkNum);
  UpdateCraftItemBoxs(&product->CraftTypes);
  // Preselection ends after one product's details, so later clicks on any level pick first rows.
  preselecting_ = false;
}

void KxSaveAsDialog::UpdatePapers(const std::vector<KxPartsprop*>* list) {
  owner_->LogDebug("UpdatePapers();");
  owner_->LogDebug("ClearPapers();");
  Empty(paperModel_);
  if (!list) return;
  for (const KxPartsprop* paper : *list)
    paperModel_->appendRow(Item(names_.DisplayText(Local(paper->Value.Get())), paper, PaperRole));
  const int row = PreselectedOrFirst(paperModel_, KxSaveAsName::Paper, "纸张匹配失败");
  MakeCurrent(ui->lv_PaperList, row);
}

bool KxSaveAsDialog::UpdateSizes(const std::vector<KxSizeItem*>* list) {
  owner_->LogDebug("UpdateSizes();");
  owner_->LogDebug("ClearSizes();");
  Empty(sizeModel_);
  if (!list) return false;
  bool sizeCarriesCount = false;
  for (const KxSizeItem* size : *list) {
    const QString text = names_.DisplayText(Local(size->Value.Get()));
    sizeModel_->appendRow(Item(text, size, SizeRole));
    // A size carries the parsed count only when its text, its non-null cell count and the parsed
    // size and count all agree, ignoring case.
    if (preselecting_ && text.compare(prepared_.groups.value(KxSaveAsName::Size), Qt::CaseInsensitive) == 0 &&
        Local(size->OccupyCellCount.Get()).compare(prepared_.groups.value(KxSaveAsName::Models), Qt::CaseInsensitive) ==
            0 &&
        !size->OccupyCellCount.IsNull())
      sizeCarriesCount = true;
  }
  const int row = PreselectedOrFirst(sizeModel_, KxSaveAsName::Size, "尺寸匹配失败");
  MakeCurrent(ui->lv_SizeList, row);
  return sizeCarriesCount;
}

bool KxSaveAsDialog::UpdateNormalQuantities(const std::vector<KxPartsprop*>* list, const QString& unit) {
  owner_->LogDebug("UpdateNormalQuantities();");
  owner_->LogDebug("ClearNormalQuantities();");
  Empty(normalQuantityModel_);
  if (!list) return false;
  for (const KxPartsprop* quantity : *list)
    normalQuantityModel_->appendRow(Item(Local(quantity->Value.Get()) + unit, quantity, NormalQuantityRole));
  // Without preselection the normal list always gets its first row and reports success.
  if (!preselecting_) {
    MakeCurrent(ui->lv_NormalQuantityList, 0);
    return true;
  }
  // Matching uses the raw value plus unit, read back from the stored record rather than the shown
  // text.
  const int row = PreselectedRow(normalQuantityModel_, KxSaveAsName::Quantity, [&](int r) {
    return Local(
               static_cast<KxPartsprop*>(Pointer(normalQuantityModel_->index(r, 0), NormalQuantityRole))->Value.Get()) +
           unit;
  });
  // A mismatch still selects the first normal row; only the return value tells
  // UpdateProductDetails that the match failed.
  MakeCurrent(ui->lv_NormalQuantityList, row < 0 ? 0 : row);
  return row >= 0;
}

bool KxSaveAsDialog::UpdateLargeQuantities(const std::vector<KxPartsprop*>* list, const QString& unit) {
  owner_->LogDebug("UpdateLargeQuantities();");
  owner_->LogDebug("ClearLargeQuantities();");
  Empty(largeQuantityModel_);
  if (!list) return false;
  for (const KxPartsprop* quantity : *list) {
    // Large quantities are shown in units of ten thousand with integer division: "50000" shows as
    // 5, "15000" as 1, and a non-numeric value as 0.
    const int tenThousands = Local(quantity->Value.Get()).toInt() / 10000;
    largeQuantityModel_->appendRow(
        Item(QString::number(tenThousands) + QString::fromUtf8("万") + unit, quantity, LargeQuantityRole));
  }
  if (!preselecting_) return true;
  // Matching compares the raw value plus unit, not the shown "ten-thousands" text.
  const int row = PreselectedRow(largeQuantityModel_, KxSaveAsName::Quantity, [&](int r) {
    return Local(static_cast<KxPartsprop*>(Pointer(largeQuantityModel_->index(r, 0), LargeQuantityRole))->Value.Get()) +
           unit;
  });
  // Unlike the normal list, the large list gets a current row only on a match; otherwise it stays
  // without a selection.
  if (row >= 0) MakeCurrent(ui->lv_LargeQuantityList, row);
  return row >= 0;
}

void KxSaveAsDialog::UpdateFaceTypes(const std::vector<KxPartsprop*>* list) {
  owner_->LogDebug("ClearFaceTypes();");
  Empty(faceTypeModel_);
  if (!list) return;
  for (const KxPartsprop* face : *list) faceTypeModel_->appendRow(Item(Local(face->Value.Get()), face, FaceTypeRole));
  const int row = PreselectedOrFirst(faceTypeModel_, KxSaveAsName::Face, "单双面匹配失败");
  ui->ddl_FaceType->setCurrentIndex(row);
}

bool KxSaveAsDialog::UpdateCellCounts(const std::vector<KxPartsprop*>* list) {
  owner_->LogDebug("UpdateCellCounts();");
  owner_->LogDebug("ClearCellCounts();");
  Empty(cellCountModel_);
  if (!list) return false;
  for (const KxPartsprop* count : *list)
    cellCountModel_->appendRow(Item(Local(count->Value.Get()), count, CellCountRole));
  if (!preselecting_) {
    ui->ddl_CellCount->setCurrentIndex(0);
    return true;
  }
  const int row =
      PreselectedRow(cellCountModel_, KxSaveAsName::Models, [this](int r) { return cellCountModel_->item(r)->text(); });
  // A mismatch selects the first count, and the false return lets UpdateProductDetails decide
  // whether the size excuses it.
  ui->ddl_CellCount->setCurrentIndex(row < 0 ? 0 : row);
  return row >= 0;
}

void KxSaveAsDialog::UpdatePieceCounts(std::vector<KxPartsprop*>* list) {
  owner_->LogDebug("UpdatePieceCounts();");
  owner_->LogDebug("ClearPieceCounts();");
  Empty(pieceCountModel_);
  if (!list) return;
  // Every product offers at least one piece.
  if (list->empty()) list->push_back(new KxPartsprop("1"));
  for (const KxPartsprop* count : *list)
    pieceCountModel_->appendRow(Item(Local(count->Value.Get()), count, PieceCountRole));
  const int row = PreselectedOrFirst(pieceCountModel_, KxSaveAsName::Pieces, "件数匹配失败");
  ui->ddl_PieceCount->setCurrentIndex(row);
}

void KxSaveAsDialog::ClearProducts() {
  owner_->LogDebug("ClearProducts();");
  Empty(productModel_);
  // The custom-size button is hidden whenever the product lists are reset.
  ui->btn_CustomSize->hide();
  owner_->LogDebug("ClearPapers();");
  Empty(paperModel_);
  owner_->LogDebug("ClearSizes();");
  Empty(sizeModel_);
  owner_->LogDebug("ClearNormalQuantities();");
  Empty(normalQuantityModel_);
  owner_->LogDebug("ClearLargeQuantities();");
  Empty(largeQuantityModel_);
  owner_->LogDebug("ClearFaceTypes();");
  Empty(faceTypeModel_);
  owner_->LogDebug("ClearCellCounts();");
  Empty(cellCountModel_);
  owner_->LogDebug("ClearPieceCounts();");
  Empty(pieceCountModel_);
  // Crafts belong to the product, so they are dropped together with its lists.
  ClearCraftItemBoxs();
}

// --- size and model count -----------------------------------------------------

void KxSaveAsDialog::OnSizeChanged(QItemSelection selected, QItemSelection) {
  if (selected.isEmpty()) return;
  auto* product = static_cast<KxProductInfo*>(Pointer(ui->lv_ProductList->currentIndex(), ProductRole));
  auto* size = static_cast<KxSizeItem*>(Pointer(ui->lv_SizeList->currentIndex(), SizeRole));
  if (!size) return;
  // Sizes without a cell count leave the count list as it is when that list has two or more
  // entries.
  const bool hasCount = !size->OccupyCellCount.IsNull();
  const char* count = hasCount ? size->OccupyCellCount.Get() : "";
  const int entries = cellCountModel_->rowCount();
  // This hint comes before the product check, so it is shown even when no product is current.
  if (!hasCount && entries == 0) ShowHint("获取模数值为空");
  if (!product) return;
  // With several counts, the size's count is selected when present; otherwise it is added as a new
  // record to the product's list in the cache and to the model, then selected as the last row.
  if (entries >= 2) {
    if (!hasCount) return;
    for (int row = 0; row < entries; ++row) {
      if (cellCountModel_->item(row)->text() == Local(count)) {
        ui->ddl_CellCount->setCurrentIndex(row);
        return;
      }
    }
    auto* added = new KxPartsprop(count);
    product->ModeNum.push_back(added);
    cellCountModel_->appendRow(Item(Local(count), added, CellCountRole));
    ui->ddl_CellCount->setCurrentIndex(cellCountModel_->rowCount() - 1);
  } else if (entries == 1) {
    if (product->ModeNum.empty()) product->ModeNum.push_back(new KxPartsprop());
    KxPartsprop* only = product->ModeNum.front();
    only->Value.Set(count);
    Empty(cellCountModel_);
    cellCountModel_->appendRow(Item(Local(count), only, CellCountRole));
    ui->ddl_CellCount->setCurrentIndex(0);
  } else {
    auto* added = new KxPartsprop(count);
    product->ModeNum.push_back(added);
    cellCountModel_->appendRow(Item(Local(count), added, CellCountRole));
    ui->ddl_CellCount->setCurrentIndex(0);
  }
}

// --- craft boxes --------------------------------------------------------------

void KxSaveAsDialog::UpdateCraftItemBoxs(const std::vector<KxCraftTypeInfo*>* craftTypes) {
  ClearCraftItemBoxs();
  if (!craftTypes) return;
  // Types are walked from last to first and each label and row is inserted at the top. Types A, B
  // end up as A label, A row, B label, B row, which is the catalogue's own order.
  for (auto type = craftTypes->rbegin(); type != craftTypes->rend(); ++type) {
    auto* label = new QLabel(Local((*type)->Name.Get()));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("background-color:rgb(220,220,220);font: 75 12pt ");
    craftLabels_.append(label);
    auto* row = new KxFlowLayout(9, 5, 6);
    for (KxCraftInfo* craft : (*type)->Crafts) {
      // Each box starts with the dialog as its parent and moves into the flow row when added to
      // it.
      auto* box = new KxCraftItemBox(this);
      box->SetCraftInfo(craft);
      craftBoxes_.append(box);
      connect(box, &KxCraftItemBox::CraftItemClicked, this, &KxSaveAsDialog::OnCraftItemChecked);
      row->addWidget(box);
    }
    craftAreaLayout_->insertWidget(0, label);
    craftAreaLayout_->insertLayout(1, row);
  }
  // Crafts are matched only while preselecting, that is, when no earlier level has failed to
  // match.
  if (preselecting_) MatchCrafts();
}

void KxSaveAsDialog::MatchCrafts() {
  const auto entries = KxSaveAsName::ParseCrafts(prepared_.groups.value(KxSaveAsName::Crafts));
  int matched = 0;
  for (const auto& entry : entries) {
    for (KxCraftItemBox* box : craftBoxes_) {
      // Each parsed entry counts at most once, on the first box that matches it; the hint appears
      // if any entry finds no box.
      if (box->MatchCraft(entry.first, entry.second)) {
        ++matched;
        break;
      }
    }
  }
  if (matched < entries.size()) ShowHint("工艺匹配失败");
}

void KxSaveAsDialog::ClearCraftItemBoxs() {
  if (owner_) owner_->LogDebug("ClearCraftItemBoxs();");
  // Deleting the boxes and labels also removes them from their layouts, which leaves the flow rows
  // empty.
  qDeleteAll(craftBoxes_);
  craftBoxes_.clear();
  qDeleteAll(craftLabels_);
  craftLabels_.clear();
  while (craftAreaLayout_ && craftAreaLayout_->count() > 1) delete craftAreaLayout_->takeAt(0);
}
