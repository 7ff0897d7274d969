#pragma once
// "登录": logs a user in to the print service on a worker thread and hands
// the logged-in user to the facade.

#include "windows/KxDialog.h"

#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class KxLoginDialog;
}

namespace KxUI {
namespace Models {
class KxUser;
}
namespace Threads {
class KxLoginThread;
}
}  // namespace KxUI

class KxLoginDialog : public KxDialog {
  Q_OBJECT

 public:
  KxLoginDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~KxLoginDialog() override;

  void SetUsers(const KxUI::Models::KxUser* currentUser, const QList<KxUI::Models::KxUser*>& users);
  // Focuses the first empty input, then runs the modal dialog.
  void Open() override;

  KxUI::Threads::KxLoginThread* GetLoginThread() const { return loginThread_; }

 signals:
  void LoginSuccess(bool rememberme, const KxUI::Models::KxUser* pUser);

 public slots:
  void OnLogin();
  void OnLoginThreadFinished();
  void OnLoginSuccess();
  void OnLoginFailed(QString message);
  void OnUserNameEdited(QString message);
  void OnUserNameIndexChanged(int index);
  void OnPasswordEdited(QString message);

 private:
  void SetupUi();
  void RetranslateUi();
  void SetInputsEnabled(bool enabled);
  void ShowError(const QString& message);

  KxUI::Threads::KxLoginThread* loginThread_ = nullptr;
  const KxUI::Models::KxUser* receivedUser_ = nullptr;

  // The widgets, from KxLoginDialog.ui.
  std::unique_ptr<Ui::KxLoginDialog> ui_;
};
