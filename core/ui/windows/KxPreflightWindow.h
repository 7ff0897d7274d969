#pragma once
// The preflight window: the print problems of the open document by type
// with their shapes, a check of all pages or one, locating a shape by
// selecting its row, and "自动处理" to repair them all.
#include "KxWindow.h"

#include <QModelIndex>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class KxPreflightReport;
class QStandardItemModel;

namespace Ui {
class KxPreflightWindow;
}

namespace KxUI {
namespace Threads {
class KxPreflightThread;
}
}  // namespace KxUI

class KxPreflightWindow : public KxWindow {
  Q_OBJECT

 public:
  // Roles under which the rows carry their report entries.
  static constexpr int kItemRole = Qt::UserRole + 1;
  static constexpr int kObjectRole = Qt::UserRole + 2;

  KxPreflightWindow(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr);
  ~KxPreflightWindow() override;

  // Opens the window; unless a check runs, shows the document and checks it.
  void ShowDocument(const wchar_t* documentName, const wchar_t* documentVersion,
                    const std::vector<std::wstring>& pageEntries);
  // Takes a copy of the report (null empties the window) and refills the tree.
  void SetResults(const KxPreflightReport* report);
  void HideUnlessBusy();
  void OnDocumentClosed(const wchar_t* documentName);
  // Drops an object's rows (type 0: under every type) and its entry in the copy.
  void RemoveObject(int id, int type);

  const KxPreflightReport* GetReport() const { return report_.get(); }
  KxUI::Threads::KxPreflightThread* GetThread() const { return thread_; }

 public slots:
  void OnRedetect();
  void OnRedetectSuccess();
  void OnFixAll();
  void OnFixSuccess();
  void OnProcessClicked(QModelIndex index);
  void OnTrapTreeChanged(QModelIndex current, QModelIndex previous);
  void OnSelectPage(QString pageText);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetupUi();
  void RetranslateUi();
  void FillTree();
  void StartCheck(const QString& page);
  QString PageText() const;
  bool IsThreaded() const;
  bool IsBusy() const;
  void SetBusy(bool busy);
  void UpdateFixButton();
  // Removes an object while the tree changes are not the user's.
  void DropObject(int id);

  KxUI::Threads::KxPreflightThread* thread_ = nullptr;
  // The widgets, from KxPreflightWindow.ui.
  std::unique_ptr<Ui::KxPreflightWindow> ui_;

  std::unique_ptr<KxPreflightReport> report_;
  // Nonzero while the window itself changes the tree.
  int selectionGuard_ = 0;
  QStandardItemModel* model_ = nullptr;
};
