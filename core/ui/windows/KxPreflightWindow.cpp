#include "KxPreflightWindow.h"

#include "IKxCorelDRAWUI.h"
#include "preflight/KxPreflightThread.h"
#include "dialogs/DialogForm.h"

#include <KxPreflightReport.h>
#include <windows.h>

#include <QBrush>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const char* const kContext = "KxPreflightWindow";

QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

using KxForm::Named;

// The form's layouts: spacing 6; only the root has margins.
template <class Layout>
Layout* Spaced(Layout* layout, const char* name) {
  Named(layout, name)->setSpacing(6);
  return layout;
}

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
    : KxWindow(host, owner, parent) {
  thread_ = new KxUI::Threads::KxPreflightThread(owner, owner ? owner->GetLogger() : nullptr, this);
  model_ = new QStandardItemModel(0, 2, this);
  SetupUi();
  pb_Preflight->hide();
  LogWithTitle(L"创建\"", L"\"窗口");
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  RECT rect{};
  if (GetWindowRect(host, &rect)) {
    const int x = rect.right - width() - 70;
    const int y = rect.top + 200;
    move(x < 0 ? 0 : x, y < 0 ? 0 : y);
  }

  connect(tv_TrapTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &KxPreflightWindow::OnTrapTreeChanged);
  if (owner) connect(owner, &IKxCorelDRAWUI::FixProgressChanged, pb_Preflight, &QProgressBar::setValue);
  connect(btn_Redetect, &QPushButton::clicked, this, &KxPreflightWindow::OnRedetect);
  connect(btn_Fix, &QPushButton::clicked, this, &KxPreflightWindow::OnFixAll);
  connect(thread_, &KxUI::Threads::KxPreflightThread::RedetectSuccess, this, &KxPreflightWindow::OnRedetectSuccess);
  connect(thread_, &KxUI::Threads::KxPreflightThread::FixSuccess, this, &KxPreflightWindow::OnFixSuccess);
  // By index, so that a pick made by index alone reaches the window too.
  connect(ddl_selectPage, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { OnSelectPage(ddl_selectPage->itemText(index)); });
}

KxPreflightWindow::~KxPreflightWindow() {
  // Rows point into the report: they go first.
  ++selectionGuard_;
  model_->clear();
}

void KxPreflightWindow::SetupUi() {
  setObjectName("KxPreflightWindow");
  resize(300, 400);
  setMinimumSize(300, 300);
  setMaximumSize(300, QWIDGETSIZE_MAX);

  layout_Root = Spaced(new QVBoxLayout(this), "layout_Root");
  layout_Root->setContentsMargins(11, 11, 11, 11);
  layout_Header = Spaced(new QVBoxLayout(), "layout_Header");

  const QString fieldStyle = "color: %1;\nbackground-color: rgba(255, 255, 255, 0);\nborder: 0;";
  layout_DocName = Spaced(new QHBoxLayout(), "layout_DocName");
  l_TagDocName = Named(new QLabel(this), "l_TagDocName");
  l_TagDocName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  txb_DocName = Named(new QLineEdit(this), "txb_DocName");
  txb_DocName->setReadOnly(true);
  txb_DocName->setStyleSheet(fieldStyle.arg("rgb(0, 0, 255)"));
  layout_DocName->addWidget(l_TagDocName);
  layout_DocName->addWidget(txb_DocName);

  layout_DocVersion = Spaced(new QHBoxLayout(), "layout_DocVersion");
  l_TagDocVersion = Named(new QLabel(this), "l_TagDocVersion");
  txb_DocVersion = Named(new QLineEdit(this), "txb_DocVersion");
  txb_DocVersion->setReadOnly(true);
  txb_DocVersion->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  txb_DocVersion->setStyleSheet(fieldStyle.arg("rgb(85, 0, 255)"));
  label_selectPage = Named(new QLabel(this), "label_selectPage");
  ddl_selectPage = Named(new QComboBox(this), "ddl_selectPage");
  ddl_selectPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ddl_selectPage->setMinimumWidth(135);
  layout_DocVersion->addWidget(l_TagDocVersion);
  layout_DocVersion->addWidget(txb_DocVersion);
  layout_DocVersion->addWidget(label_selectPage);
  layout_DocVersion->addWidget(ddl_selectPage);

  layout_Operation = Spaced(new QHBoxLayout(), "layout_Operation");
  btn_Redetect = Named(new QPushButton(this), "btn_Redetect");
  btn_Fix = Named(new QPushButton(this), "btn_Fix");
  btn_Fix->setEnabled(false);
  layout_Operation->addWidget(btn_Redetect);
  layout_Operation->addWidget(btn_Fix);

  layout_Header->addLayout(layout_DocName);
  layout_Header->addLayout(layout_DocVersion);
  layout_Header->addLayout(layout_Operation);

  line = Named(new QFrame(this), "line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  tv_TrapTree = Named(new QTreeView(this), "tv_TrapTree");
  tv_TrapTree->setModel(model_);
  tv_TrapTree->setEditTriggers(QAbstractItemView::NoEditTriggers);

  pb_Preflight = Named(new QProgressBar(this), "pb_Preflight");
  pb_Preflight->setAlignment(Qt::AlignCenter);

  layout_Root->addLayout(layout_Header);
  layout_Root->addWidget(line);
  layout_Root->addWidget(tv_TrapTree);
  layout_Root->addWidget(pb_Preflight);

  setTabOrder(btn_Redetect, btn_Fix);
  setTabOrder(btn_Fix, tv_TrapTree);
  setTabOrder(tv_TrapTree, txb_DocName);
  setTabOrder(txb_DocName, txb_DocVersion);

  RetranslateUi();
  tv_TrapTree->setColumnWidth(0, 200);
  tv_TrapTree->setColumnWidth(1, 50);
  tv_TrapTree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
}

void KxPreflightWindow::RetranslateUi() {
  setWindowTitle(Tr("印前检查"));
  l_TagDocName->setText(Tr("当前文档:"));
  l_TagDocVersion->setText(Tr("文档版本:"));
  label_selectPage->setText(Tr("检查页:"));
  btn_Redetect->setText(Tr("重新检测"));
  btn_Fix->setText(Tr("自动处理"));
  model_->setHorizontalHeaderLabels({Tr("陷阱项"), Tr("物件数")});
}

bool KxPreflightWindow::IsThreaded() const { return owner_ && owner_->GetThreadedPreflight() != 0; }

bool KxPreflightWindow::IsBusy() const { return thread_->isRunning(); }

QString KxPreflightWindow::PageText() const {
  const QString text = ddl_selectPage->currentText();
  return text.isEmpty() ? Tr("所有页") : text;
}

void KxPreflightWindow::ShowDocument(const wchar_t* documentName, const wchar_t* documentVersion,
                                     const std::vector<std::wstring>& pageEntries) {
  Open();
  if (IsBusy()) return;
  txb_DocName->setText(Wide(documentName));
  txb_DocName->setCursorPosition(0);
  txb_DocVersion->setText(Wide(documentVersion));
  txb_DocVersion->setCursorPosition(0);
  ddl_selectPage->clear();
  ddl_selectPage->addItem(Tr("所有页"));
  for (const std::wstring& entry : pageEntries) ddl_selectPage->addItem(QString::fromStdWString(entry));
  ddl_selectPage->setCurrentIndex(0);
  OnRedetect();
}

void KxPreflightWindow::SetResults(const KxPreflightReport* report) {
  // The rows point into the report: the tree is emptied, with its own
  // changes of the current row ignored, before the report is freed.
  ++selectionGuard_;
  model_->removeRows(0, model_->rowCount());
  tv_TrapTree->selectionModel()->clearCurrentIndex();
  --selectionGuard_;
  report_.reset();
  if (report) {
    try {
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
  btn_Fix->setEnabled(report_ && !report_->GetTrapObjects().empty() && !IsBusy());
}

void KxPreflightWindow::FillTree() {
  ++selectionGuard_;
  for (KxTrapItem* item : report_->GetTrapItems()) {
    QStandardItem* name = ReadOnly(Wide(item->GetName()));
    if (item->IsHighlighted()) name->setForeground(QBrush(QColor(255, 0, 0)));
    QStandardItem* count = ReadOnly(QString::number(item->GetObjects().size()));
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
  if (!documentName || Wide(documentName).compare(txb_DocName->text(), Qt::CaseInsensitive) != 0) return;
  thread_->wait();
  txb_DocName->clear();
  txb_DocVersion->clear();
  // Its shapes are gone with it.
  SetResults(nullptr);
  if (!IsBusy()) hide();
}

void KxPreflightWindow::closeEvent(QCloseEvent* event) {
  if (IsBusy()) {
    event->ignore();
    return;
  }
  KxWindow::closeEvent(event);
}

void KxPreflightWindow::SetBusy(bool busy) {
  btn_Redetect->setEnabled(!busy);
  btn_Fix->setEnabled(!busy);
  tv_TrapTree->setEnabled(!busy);
}

void KxPreflightWindow::StartCheck(const QString& page) {
  if (!owner_) return;
  if (IsThreaded()) {
    owner_->LogDebug("开始线程检查陷阱项...");
    pb_Preflight->setMaximum(0);
    pb_Preflight->show();
    SetBusy(true);
    thread_->Start(true, page, nullptr);
    return;
  }
  owner_->LogDebug("检查陷阱项...");
  owner_->Preflight(page.toStdWString().c_str());
}

void KxPreflightWindow::OnRedetect() { StartCheck(PageText()); }

void KxPreflightWindow::OnSelectPage(QString pageText) { StartCheck(pageText.isEmpty() ? Tr("所有页") : pageText); }

void KxPreflightWindow::OnRedetectSuccess() {
  pb_Preflight->hide();
  btn_Redetect->setEnabled(true);
  tv_TrapTree->setEnabled(true);
  // A check the core refused (a gate) handed no report: the button follows the one held.
  UpdateFixButton();
}

void KxPreflightWindow::OnFixAll() {
  if (!owner_ || !report_ || report_->GetTrapObjects().empty()) return;
  if (IsThreaded()) {
    pb_Preflight->setMaximum(static_cast<int>(report_->GetTrapObjects().size()));
    pb_Preflight->setValue(0);
    pb_Preflight->show();
    SetBusy(true);
    thread_->Start(false, PageText(), report_.get());
    return;
  }
  btn_Fix->setEnabled(false);
  std::unique_ptr<KxPreflightReport> work;
  try {
    work = std::make_unique<KxPreflightReport>(*report_);
  } catch (...) {
    owner_->LogWarn("印前修复: 列表中的物件已不存在, 未修复");
  }
  if (work) owner_->PreflightFix(work.get());
  // The check refills the window with what is left.
  owner_->Preflight(PageText().toStdWString().c_str());
}

void KxPreflightWindow::OnFixSuccess() {
  tv_TrapTree->setEnabled(true);
  OnRedetect();
}

void KxPreflightWindow::DropObject(int id) {
  ++selectionGuard_;
  tv_TrapTree->selectionModel()->clearCurrentIndex();
  RemoveObject(id, 0);
  --selectionGuard_;
}

void KxPreflightWindow::OnTrapTreeChanged(QModelIndex current, QModelIndex previous) {
  if (selectionGuard_ || !owner_) return;
  if (current.row() == previous.row() && current.parent() == previous.parent()) return;
  KxTrapObject* object = Entry<KxTrapObject>(current, kObjectRole);
  if (!object) return;
  if (owner_->LocatePreflightObject(object)) return;
  DropObject(object->GetId());
}

void KxPreflightWindow::OnProcessClicked(QModelIndex index) {
  KxTrapItem* item = Entry<KxTrapItem>(index, kItemRole);
  if (!item || !owner_) return;
  KxTrapObject* object = Entry<KxTrapObject>(index, kObjectRole);
  if (owner_->FixPreflightObject(item, object) && object) DropObject(object->GetId());
}

void KxPreflightWindow::RemoveObject(int id, int type) {
  for (int row = 0; row < model_->rowCount();) {
    QStandardItem* top = model_->item(row, 0);
    const KxTrapItem* item = static_cast<KxTrapItem*>(top->data(kItemRole).value<void*>());
    if (type != 0 && (!item || item->GetType() != type)) {
      ++row;
      continue;
    }
    for (int child = 0; child < top->rowCount(); ++child) {
      const auto* object = static_cast<KxTrapObject*>(top->child(child, 0)->data(kObjectRole).value<void*>());
      if (object && object->GetId() == id) {
        top->removeRow(child);
        break;
      }
    }
    if (top->rowCount() == 0) {
      model_->removeRow(row);
      continue;
    }
    ++row;
  }
  if (report_) report_->RemoveTrap(id, type);
  UpdateFixButton();
}
