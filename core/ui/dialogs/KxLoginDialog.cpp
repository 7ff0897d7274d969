#include "KxLoginDialog.h"

#include "DialogForm.h"
#include "KxLoginThread.h"
#include "KxUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using KxUI::Models::KxUser;

KxLoginDialog::KxLoginDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent,
                             Qt::WindowFlags flags)
    : KxDialog(host, owner, parent, flags) {
  SetupUi();
  LogCreated();
  AdjustDialogFlags();
  connect(btn_Login, &QPushButton::clicked, this, &KxLoginDialog::OnLogin);
  connect(ddl_UserName, QOverload<int>::of(&QComboBox::currentIndexChanged),
          this, &KxLoginDialog::OnUserNameIndexChanged);
  connect(ddl_UserName, &QComboBox::editTextChanged, this,
          &KxLoginDialog::OnUserNameEdited);
  connect(txb_Password, &QLineEdit::textEdited, this,
          &KxLoginDialog::OnPasswordEdited);
}

KxLoginDialog::~KxLoginDialog() {
  // A login still running is asked to stop before the thread object goes
  // with this dialog.
  if (loginThread_) loginThread_->Stop();
}

void KxLoginDialog::SetupUi() {
  using namespace KxForm;
  setObjectName("KxLoginDialog");
  setWindowModality(Qt::ApplicationModal);

  auto* gridLayout = MakeGrid(this, "gridLayout");
  l_UserName = Named(new QLabel(this), "l_UserName");
  ddl_UserName = Named(new QComboBox(this), "ddl_UserName");
  ddl_UserName->setEditable(true);
  gridLayout->addWidget(l_UserName, 0, 0);
  gridLayout->addWidget(ddl_UserName, 0, 1);

  l_Password = Named(new QLabel(this), "l_Password");
  txb_Password = Named(new QLineEdit(this), "txb_Password");
  txb_Password->setEchoMode(QLineEdit::Password);
  txb_Password->setPlaceholderText(QString());
  gridLayout->addWidget(l_Password, 1, 0);
  gridLayout->addWidget(txb_Password, 1, 1);

  auto* gridLayout1 = Named(new QGridLayout(), "gridLayout1");
  gridLayout1->setSpacing(6);
  cb_IsRememberMe = Named(new QCheckBox(this), "cb_IsRememberMe");
  cb_IsRememberMe->setChecked(true);
  gridLayout1->addWidget(cb_IsRememberMe, 0, 0);
  gridLayout->addLayout(gridLayout1, 2, 0, 1, 2);

  auto* hboxLayout = Named(new QHBoxLayout(), "hboxLayout");
  hboxLayout->setSpacing(6);
  l_ErrorMessage = Named(new QLabel(this), "l_ErrorMessage");
  l_ErrorMessage->setStyleSheet("color: rgb(255, 0, 0);");
  btn_Login = MakeButton(this, "btn_Login", true);
  btn_Login->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  hboxLayout->addWidget(l_ErrorMessage);
  hboxLayout->addWidget(btn_Login);
  gridLayout->addLayout(hboxLayout, 4, 0, 1, 2);

  setTabOrder(ddl_UserName, txb_Password);
  setTabOrder(txb_Password, cb_IsRememberMe);
  setTabOrder(cb_IsRememberMe, btn_Login);

  RetranslateUi();
  FixFormSize(QSize(250, 120));
}

void KxLoginDialog::RetranslateUi() {
  auto tr = [](const char* text) {
    return QCoreApplication::translate("KxLoginDialog", text);
  };
  setWindowTitle(tr("登录"));
  l_UserName->setText(tr("用户名："));
  l_Password->setText(tr("密\u3000码："));
  cb_IsRememberMe->setText(tr("记住我"));
  l_ErrorMessage->setText(QString());
  btn_Login->setText(tr("登录"));
}

void KxLoginDialog::SetUsers(const KxUser* currentUser,
                             const QList<KxUser*>& users) {
  ddl_UserName->clear();
  for (KxUser* user : users)
    ddl_UserName->addItem(user->GetCompanyName(),
                          QVariant::fromValue(static_cast<void*>(user)));
  if (!currentUser) return;
  for (int i = 0; i < users.size(); ++i) {
    if (users[i]->GetUserName().compare(currentUser->GetUserName(),
                                        Qt::CaseInsensitive) == 0) {
      ddl_UserName->setCurrentIndex(i);
      return;
    }
  }
  ddl_UserName->setEditText(currentUser->GetUserName());
}

void KxLoginDialog::Open() {
  if (ddl_UserName->currentText().isEmpty())
    ddl_UserName->setFocus();
  else if (txb_Password->text().isEmpty())
    txb_Password->setFocus();
  else
    btn_Login->setFocus();
  KxDialog::Open();
}

void KxLoginDialog::OnLogin() {
  QString userName;
  const KxUser* chosen = nullptr;
  if (ddl_UserName->currentIndex() >= 0)
    chosen = static_cast<const KxUser*>(
        ddl_UserName->currentData(Qt::UserRole).value<void*>());
  if (chosen && chosen->GetCompanyName().compare(ddl_UserName->currentText(),
                                                 Qt::CaseInsensitive) == 0)
    userName = chosen->GetUserName();
  else
    userName = ddl_UserName->currentText().trimmed();
  // Blanks around the password are dropped, as around the name: stored
  // accounts and the server expect it so.
  const QString password = txb_Password->text().trimmed();

  const QByteArray localName = userName.toLocal8Bit();
  const QByteArray localPassword = password.toLocal8Bit();
  if (localName.isEmpty()) {
    ddl_UserName->setFocus();
    return;
  }
  if (password.isEmpty()) {
    txb_Password->setFocus();
    return;
  }

  SetInputsEnabled(false);
  btn_Login->setText(
      QCoreApplication::translate("KxLoginDialog", "登录中..."));

  if (!loginThread_) {
    loginThread_ = new KxUI::Threads::KxLoginThread(this);
    connect(loginThread_, &KxUI::Threads::KxLoginThread::LoginSuccess, this,
            &KxLoginDialog::OnLoginSuccess);
    connect(loginThread_, &KxUI::Threads::KxLoginThread::LoginFailed, this,
            &KxLoginDialog::OnLoginFailed);
    connect(loginThread_, &QThread::finished, this,
            &KxLoginDialog::OnLoginThreadFinished);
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

void KxLoginDialog::OnLoginThreadFinished() {
  SetInputsEnabled(true);
  btn_Login->setText(QCoreApplication::translate("KxLoginDialog", "登录"));
  if (!receivedUser_) return;

  emit LoginSuccess(cb_IsRememberMe->isChecked(), receivedUser_);
  ddl_UserName->setEditText(QString());
  txb_Password->setText(QString());
  Result = Accepted;
  // Closed with its title-bar button meanwhile: no second close, so no
  // modal-loop end is signalled while no Open runs.
  if (isVisible()) close();
}

void KxLoginDialog::OnUserNameEdited(QString) { ShowError(QString()); }

void KxLoginDialog::OnPasswordEdited(QString) { ShowError(QString()); }

void KxLoginDialog::OnUserNameIndexChanged(int) { txb_Password->clear(); }

void KxLoginDialog::SetInputsEnabled(bool enabled) {
  ddl_UserName->setEnabled(enabled);
  txb_Password->setEnabled(enabled);
  cb_IsRememberMe->setEnabled(enabled);
  btn_Login->setEnabled(enabled);
}

void KxLoginDialog::ShowError(const QString& message) {
  l_ErrorMessage->setText(message);
  l_ErrorMessage->setToolTip(message);
}
