/*
 * Runs the modal login form. SetUsers fills the name combo with remembered users, and Open puts
 * focus on the first empty input. OnLogin checks the typed name and password and passes them to a
 * worker thread, which is created on the first attempt and reused after that. The thread's result
 * signals either record the logged-in user in receivedUser_ or show the failure text. Its finished
 * signal re-enables the inputs and, when a user was recorded, emits LoginSuccess with the
 * remember-me flag and closes the dialog, so a result is expected to arrive before finished.
 */
#include "KxLoginDialog.h"

#include "KxLoginThread.h"
#include "KxUser.h"
#include "ui_KxLoginDialog.h"

#include <QCoreApplication>

using KxUI::Models::KxUser;

// setupUi creates every widget named here, so SetupUi must run before the connects. The explicit
// QOverload picks the int form of currentIndexChanged, because the signal is overloaded.
KxLoginDialog::KxLoginDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags), ui_(std::make_unique<Ui::KxLoginDialog>()) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(ui_->btn_Login, &QPushButton::clicked, this, &KxLoginDialog::OnLogin);
  connect(ui_->ddl_UserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &KxLoginDialog::OnUserNameIndexChanged);
  connect(ui_->ddl_UserName, &QComboBox::editTextChanged, this, &KxLoginDialog::OnUserNameEdited);
  connect(ui_->txb_Password, &QLineEdit::textEdited, this, &KxLoginDialog::OnPasswordEdited);
}

KxLoginDialog::~KxLoginDialog() {
  // A login still running is asked to stop before the thread object goes
  // with this dialog.
  if (loginThread_) loginThread_->Stop();
}

void KxLoginDialog::SetupUi() {
  ui_->setupUi(this);
  // The size the .ui draws, grown where the style and font need more.
  FixFormSize(size());
}

void KxLoginDialog::RetranslateUi() { ui_->retranslateUi(this); }

// Each item shows the company name and carries the user pointer, which OnLogin reads back; the
// pointers are not owned here. The current user is matched on user name, ignoring case. Example:
// users "alice" and "Bob" with current "bob" select index 1. With no match, the name goes into the
// edit text instead.
void KxLoginDialog::SetUsers(const KxUser* currentUser, const QList<KxUser*>& users) {
  // Clearing and then adding the first item both move the current index, and
  // OnUserNameIndexChanged empties the password box each time.
  ui_->ddl_UserName->clear();
  for (KxUser* user : users)
    ui_->ddl_UserName->addItem(user->GetCompanyName(), QVariant::fromValue(static_cast<void*>(user)));
  if (!currentUser) return;
  for (int i = 0; i < users.size(); ++i) {
    if (users[i]->GetUserName().compare(currentUser->GetUserName(), Qt::CaseInsensitive) == 0) {
      ui_->ddl_UserName->setCurrentIndex(i);
      return;
    }
  }
  ui_->ddl_UserName->setEditText(currentUser->GetUserName());
}

void KxLoginDialog::Open() {
  if (ui_->ddl_UserName->currentText().isEmpty())
    ui_->ddl_UserName->setFocus();
  else if (ui_->txb_Password->text().isEmpty())
    ui_->txb_Password->setFocus();
  else
    ui_->btn_Login->setFocus();
  KxDialog::Open();
}

// The combo shows company names, but the login uses user names. While the selected item's company
// name still matches the visible text (ignoring case), that item's user name is sent; otherwise
// the trimmed text is sent. Example: item "Acme" for user "u1" with text "acme" sends "u1"; text
// edited to " u2 " sends "u2".
void KxLoginDialog::OnLogin() {
  QString userName;
  const KxUser* chosen = nullptr;
  if (ui_->ddl_UserName->currentIndex() >= 0)
    chosen = static_cast<const KxUser*>(ui_->ddl_UserName->currentData(Qt::UserRole).value<void*>());
  if (chosen && chosen->GetCompanyName().compare(ui_->ddl_UserName->currentText(), Qt::CaseInsensitive) == 0)
    userName = chosen->GetUserName();
  else
    userName = ui_->ddl_UserName->currentText().trimmed();
  // Blanks around the password are dropped, as around the name: stored
  // accounts and the server expect it so.
  const QString password = ui_->txb_Password->text().trimmed();

  const QByteArray localName = userName.toLocal8Bit();
  const QByteArray localPassword = password.toLocal8Bit();
  // An empty name or password only moves the focus to that input; no message is shown.
  if (localName.isEmpty()) {
    ui_->ddl_UserName->setFocus();
    return;
  }
  if (password.isEmpty()) {
    ui_->txb_Password->setFocus();
    return;
  }
  // Name and password travel as zero-terminated texts: one with a zero
  // character would be cut short there, so it is refused, not sent shortened.
  if (userName.contains(QChar(0))) {
    ShowError(QCoreApplication::translate("KxLoginDialog", "用户名含有不可用的字符 (U+0000)"));
    ui_->ddl_UserName->setFocus();
    return;
  }
  if (password.contains(QChar(0))) {
    ShowError(QCoreApplication::translate("KxLoginDialog", "密码含有不可用的字符 (U+0000)"));
    ui_->txb_Password->setFocus();
    return;
  }

  // The inputs stay disabled until OnLoginThreadFinished, so a second click cannot restart a
  // thread that is still running.
  SetInputsEnabled(false);
  ui_->btn_Login->setText(QCoreApplication::translate("KxLoginDialog", "登录中..."));

  // The thread is parented to the dialog and connected only once, so later attempts reuse it
  // without calling each slot twice.
  if (!loginThread_) {
    loginThread_ = new KxUI::Threads::KxLoginThread(this);
    connect(loginThread_, &KxUI::Threads::KxLoginThread::LoginSuccess, this, &KxLoginDialog::OnLoginSuccess);
    connect(loginThread_, &KxUI::Threads::KxLoginThread::LoginFailed, this, &KxLoginDialog::OnLoginFailed);
    connect(loginThread_, &QThread::finished, this, &KxLoginDialog::OnLoginThreadFinished);
  }
  loginThread_->SetUserName(localName.constData());
  loginThread_->SetPassword(localPassword.constData());
  loginThread_->start(QThread::InheritPriority);
}

void KxLoginDialog::OnLoginSuccess() {
  ShowError(QString());
  receivedUser_ = loginThread_->GetUser();
}

void KxLoginDialog::OnLoginFailed(QString message) {
  ShowError(message);
  receivedUser_ = nullptr;
}

// After a failure it returns here with the inputs enabled again for a retry.
void KxLoginDialog::OnLoginThreadFinished() {
  SetInputsEnabled(true);
  ui_->btn_Login->setText(QCoreApplication::translate("KxLoginDialog", "登录"));
  if (!receivedUser_) return;

  emit LoginSuccess(ui_->cb_IsRememberMe->isChecked(), receivedUser_);
  // The fields are emptied so that the next Open starts with blank inputs.
  ui_->ddl_UserName->setEditText(QString());
  ui_->txb_Password->setText(QString());
  Result = Accepted;
  // Closed with its title-bar button meanwhile: no second close, so no
  // modal-loop end is signalled while no Open runs.
  if (isVisible()) close();
}

// Any edit clears a shown error.
void KxLoginDialog::OnUserNameEdited(QString) { ShowError(QString()); }

void KxLoginDialog::OnPasswordEdited(QString) { ShowError(QString()); }

// Choosing another user drops the password typed for the previous one.
void KxLoginDialog::OnUserNameIndexChanged(int) { ui_->txb_Password->clear(); }

void KxLoginDialog::SetInputsEnabled(bool enabled) {
  ui_->ddl_UserName->setEnabled(enabled);
  ui_->txb_Password->setEnabled(enabled);
  ui_->cb_IsRememberMe->setEnabled(enabled);
  ui_->btn_Login->setEnabled(enabled);
}

// An empty message clears both. The tooltip holds the same text, so a message cut off by the
// label's width can still be read.
void KxLoginDialog::ShowError(const QString& message) {
  ui_->l_ErrorMessage->setText(message);
  ui_->l_ErrorMessage->setToolTip(message);
}
