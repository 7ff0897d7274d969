/*
 * Shows the checked trap items in a tree whose rows hold raw pointers to entries of report_, a
 * copy the window owns, under kItemRole and kObjectRole. The tree is therefore emptied before
 * report_ is replaced or freed. A check or fix runs either on thread_, with the progress bar shown
 * and controls disabled until its success signal, or through direct calls on the owner. Results
 * come in through SetResults. selectionGuard_ mutes OnTrapTreeChanged while the window itself
 * changes the tree.
 */
#include "KxPreflightWindow.h"

#include "IKxCorelDRAWUI.h"
#include "preflight/KxPreflightThread.h"
#include "ui_KxPreflightWindow.h"

#include <KxPreflightReport.h>
#include <windows.h>

#include <QBrush>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>

namespace {

const char* const kContext = "KxPreflightWindow";

QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// The tree's column titles: its model is made at run time, not in the form.
QStringList ColumnTitles() { return {Tr("陷阱项"), Tr("物件数")}; }

QStandardItem* ReadOnly(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

QString Wide(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

template <class T>
T* Entry(const QModelIndex& index, int role) {
  return static_cast<T*>(index.data(role).value<void*>());
}

}  // namespace

KxPreflightWindow::KxPreflightWindow(HWND host, IKxCorelDRAWUI* owner, QWidget* parent)
    : KxWindow(host, owner, parent), ui_(std::make_unique<Ui::KxPreflightWindow>()) {
  // The owner may be null; then the thread gets no logger, and the checks and fixes return early.
  thread_ = new KxUI::Threads::KxPreflightThread(owner, owner ? owner->GetLogger() : nullptr, this);
  model_ = new QStandardItemModel(0, 2, this);
  SetupUi();
  // Shown only during a threaded check or fix.
  ui_->pb_Preflight->hide();
  LogWithTitle(L"创建\"", L"\"窗口");
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  RECT rect{};
  if (GetWindowRect(host, &rect)) {
    // 70 px left of the host's right edge and 200 below its top, clamped to 0.
    const int x = rect.right - width() - 70;
    const int y = rect.top + 200;
    move(x < 0 ? 0 : x, y < 0 ? 0 : y);
  }

  connect(ui_->tv_TrapTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &KxPreflightWindow::OnTrapTreeChanged);
  if (owner) connect(owner, &IKxCorelDRAWUI::FixProgressChanged, ui_->pb_Preflight, &QProgressBar::setValue);
  connect(ui_->btn_Redetect, &QPushButton::clicked, this, &KxPreflightWindow::OnRedetect);
  connect(ui_->btn_Fix, &QPushButton::clicked, this, &KxPreflightWindow::OnFixAll);
  connect(thread_, &KxUI::Threads::KxPreflightThread::RedetectSuccess, this, &KxPreflightWindow::OnRedetectSuccess);
  connect(thread_, &KxUI::Threads::KxPreflightThread::FixSuccess, this, &KxPreflightWindow::OnFixSuccess);
  // By index, so that a pick made by index alone reaches the window too.
  connect(ui_->ddl_selectPage, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { OnSelectPage(ui_->ddl_selectPage->itemText(index)); });
}

KxPreflightWindow::~KxPreflightWindow() {
  // Rows point into the report: they go first.
  ++selectionGuard_;
  model_->clear();
}

void KxPreflightWindow::SetupUi() {
  ui_->setupUi(this);
  ui_->tv_TrapTree->setModel(model_);
  model_->setHorizontalHeaderLabels(ColumnTitles());
  ui_->tv_TrapTree->setColumnWidth(0, 200);
  ui_->tv_TrapTree->setColumnWidth(1, 50);
  ui_->tv_TrapTree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
}

void KxPreflightWindow::RetranslateUi() {
  ui_->retranslateUi(this);
  model_->setHorizontalHeaderLabels(ColumnTitles());
}

bool KxPreflightWindow::IsThreaded() const { return owner_ && owner_->GetThreadedPreflight() != 0; }

bool KxPreflightWindow::IsBusy() const { return thread_->isRunning(); }

QString KxPreflightWindow::PageText() const {
  const QString text = ui_->ddl_selectPage->currentText();
  // An empty selection falls back to the same text ShowDocument puts first.
  return text.isEmpty() ? Tr("所有页") : text;
}

void KxPreflightWindow::ShowDocument(const wchar_t* documentName, const wchar_t* documentVersion,
                                     const std::vector<std::wstring>& pageEntries) {
  Open();
  // While a check runs, the window is shown but its fields are left as they are.
  if (IsBusy()) return;
  ui_->txb_DocName->setText(Wide(documentName));
  ui_->txb_DocName->setCursorPosition(0);
  ui_->txb_DocVersion->setText(Wide(documentVersion));
  ui_->txb_DocVersion->setCursorPosition(0);
  ui_->ddl_selectPage->clear();
  ui_->ddl_selectPage->addItem(Tr("所有页"));
  for (const std::wstring& entry : pageEntries) ui_->ddl_selectPage->addItem(QString::fromStdWString(entry));
  // setCurrentIndex does not emit activated, so only the OnRedetect below starts a check.
  ui_->ddl_selectPage->setCurrentIndex(0);
  OnRedetect();
}

void KxPreflightWindow::SetResults(const KxPreflightReport* report) {
  // The rows point into the report: the tree is emptied, with its own
  // changes of the current row ignored, before the report is freed.
  ++selectionGuard_;
  model_->removeRows(0, model_->rowCount());
  ui_->tv_TrapTree->selectionModel()->clearCurrentIndex();
  --selectionGuard_;
  report_.reset();
  if (report) {
    try {
      // The copy may throw; report_ then stays null and the tree stays empty.
      report_ = std::make_unique<KxPreflightReport>(*report);
    } catch (...) {
      // A listed shape was deleted meanwhile: the next check lists what is there.
      if (owner_) owner_->LogWarn("印前检查: 结果中的物件已不存在, 列表已清空");
    }
  }
  UpdateFixButton();
  if (report_) FillTree();
}

void KxPreflightWindow::UpdateFixButton() {
  // Enabled only with objects to fix and no thread running.
  ui_->btn_Fix->setEnabled(report_ && !report_->GetTrapObjects().empty() && !IsBusy());
}

void KxPreflightWindow::FillTree() {
  ++selectionGuard_;
  for (KxTrapItem* item : report_->GetTrapItems()) {
    QStandardItem* name = ReadOnly(Wide(item->GetName()));
    if (item->IsHighlighted()) name->setForeground(QBrush(QColor(255, 0, 0)));
    QStandardItem* count = ReadOnly(QString::number(item->GetObjects().size()));
    // Both cells carry the item, so a click in either column finds it.
    for (QStandardItem* cell : {name, count}) cell->setData(QVariant::fromValue<void*>(item), kItemRole);
    for (auto it = item->ObjectsBegin(); it != item->ObjectsEnd(); ++it) {
      KxTrapObject* object = *it;
      // Built in one pass: a name with "%1" in it shows as written.
      QStandardItem* shape = ReadOnly(Wide(object->GetShapeName()) + "#" + QString::number(object->GetId()));
      QStandardItem* page = ReadOnly(Wide(object->GetPageName()));
      for (QStandardItem* cell : {shape, page}) {
        cell->setData(QVariant::fromValue<void*>(item), kItemRole);
        cell->setData(QVariant::fromValue<void*>(object), kObjectRole);
      }
      name->appendRow({shape, page});
    }
    model_->appendRow({name, count});
  }
  --selectionGuard_;
}

void KxPreflightWindow::HideUnlessBusy() {
  if (!IsBusy()) hide();
}

void KxPreflightWindow::OnDocumentClosed(const wchar_t* documentName) {
  if (!documentName || Wide(documentName).compare(ui_->txb_DocName->text(), Qt::CaseInsensitive) != 0) return;
  // The thread may be using report_, so it must finish before SetResults frees it.
  thread_->wait();
  ui_->txb_DocName->clear();
  ui_->txb_DocVersion->clear();
  // Its shapes are gone with it.
  SetResults(nullptr);
  if (!IsBusy()) hide();
}

void KxPreflightWindow::closeEvent(QCloseEvent* event) {
  // The close is refused while the thread runs.
  if (IsBusy()) {
    event->ignore();
    return;
  }
  KxWindow::closeEvent(event);
}

void KxPreflightWindow::SetBusy(bool busy) {
  ui_->btn_Redetect->setEnabled(!busy);
  ui_->btn_Fix->setEnabled(!busy);
  ui_->tv_TrapTree->setEnabled(!busy);
}

void KxPreflightWindow::StartCheck(const QString& page) {
  if (!owner_) return;
  if (IsThreaded()) {
    owner_->LogDebug("开始线程检查陷阱项...");
    // A maximum of 0 makes the bar an endless busy indicator.
    ui_->pb_Preflight->setMaximum(0);
    ui_->pb_Preflight->show();
    SetBusy(true);
    // The check passes no report; OnFixAll passes report_, which must then stay in place until
    // FixSuccess.
    thread_->Start(true, page, nullptr);
    return;
  }
  owner_->LogDebug("检查陷阱项...");
  // The temporary wide string lives until Preflight returns.
  owner_->Preflight(page.toStdWString().c_str());
}

void KxPreflightWindow::OnRedetect() { StartCheck(PageText()); }

void KxPreflightWindow::OnSelectPage(QString pageText) { StartCheck(pageText.isEmpty() ? Tr("所有页") : pageText); }

void KxPreflightWindow::OnRedetectSuccess() {
  ui_->pb_Preflight->hide();
  // The Fix button is left to UpdateFixButton rather than enabled outright.
  ui_->btn_Redetect->setEnabled(true);
  ui_->tv_TrapTree->setEnabled(true);
  // A check the core refused (a gate) handed no report: the button follows the one held.
  UpdateFixButton();
}

void KxPreflightWindow::OnFixAll() {
  if (!owner_ || !report_ || report_->GetTrapObjects().empty()) return;
  if (IsThreaded()) {
    // One step per object; the owner's FixProgressChanged moves the bar.
    ui_->pb_Preflight->setMaximum(static_cast<int>(report_->GetTrapObjects().size()));
    ui_->pb_Preflight->setValue(0);
    ui_->pb_Preflight->show();
    SetBusy(true);
    thread_->Start(false, PageText(), report_.get());
    return;
  }
  ui_->btn_Fix->setEnabled(false);
  std::unique_ptr<KxPreflightReport> work;
  try {
    // The fix works on its own copy, so report_ and the tree's pointers stay valid during it.
    work = std::make_unique<KxPreflightReport>(*report_);
  } catch (...) {
    owner_->LogWarn("印前修复: 列表中的物件已不存在, 未修复");
  }
  if (work) owner_->PreflightFix(work.get());
  // The check refills the window with what is left.
  owner_->Preflight(PageText().toStdWString().c_str());
}

void KxPreflightWindow::OnFixSuccess() {
  ui_->tv_TrapTree->setEnabled(true);
  // A threaded re-check disables the controls again until RedetectSuccess.
  OnRedetect();
}

void KxPreflightWindow::DropObject(int id) {
  ++selectionGuard_;
  // Clearing the current index emits currentChanged, which the guard mutes.
  ui_->tv_TrapTree->selectionModel()->clearCurrentIndex();
  RemoveObject(id, 0);
  --selectionGuard_;
}

void KxPreflightWindow::OnTrapTreeChanged(QModelIndex current, QModelIndex previous) {
  if (selectionGuard_ || !owner_) return;
  // A move to another column of the same row does not locate the shape again.
  if (current.row() == previous.row() && current.parent() == previous.parent()) return;
  KxTrapObject* object = Entry<KxTrapObject>(current, kObjectRole);
  if (!object) return;
  if (owner_->LocatePreflightObject(object)) return;
  // A shape that cannot be located is dropped from the tree and the report.
  DropObject(object->GetId());
}

void KxPreflightWindow::OnProcessClicked(QModelIndex index) {
  KxTrapItem* item = Entry<KxTrapItem>(index, kItemRole);
  if (!item || !owner_) return;
  KxTrapObject* object = Entry<KxTrapObject>(index, kObjectRole);
  // On a type row, object is null: the whole item is fixed and nothing is dropped.
  if (owner_->FixPreflightObject(item, object) && object) DropObject(object->GetId());
}

void KxPreflightWindow::RemoveObject(int id, int type) {
  // row advances only when the current row stays, since removing a row shifts the next one up.
  for (int row = 0; row < model_->rowCount();) {
    QStandardItem* top = model_->item(row, 0);
    const KxTrapItem* item = static_cast<KxTrapItem*>(top->data(kItemRole).value<void*>());
    // A nonzero type skips rows of other types.
    if (type != 0 && (!item || item->GetType() != type)) {
      ++row;
      continue;
    }
    for (int child = 0; child < top->rowCount(); ++child) {
      const auto* object = static_cast<KxTrapObject*>(top->child(child, 0)->data(kObjectRole).value<void*>());
      if (object && object->GetId() == id) {
        // Only the first matching child of each type row is removed.
        top->removeRow(child);
        break;
      }
    }
    // A type row left without children is removed too.
    if (top->rowCount() == 0) {
      model_->removeRow(row);
      continue;
    }
    ++row;
  }
  if (report_) report_->RemoveTrap(id, type);
  UpdateFixButton();
}
