// The login dialog: the remembered users in its combo, the login name it
// sends, a refused login and a successful one through the facade.

#include "FacadeFixture.h"
#include "KxFakePrintService.h"
#include "KxLoginThread.h"
#include "dialogs/KxLoginDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using KxUI::Models::KxUser;
using UiTest::Child;
using UiTest::WhenShown;

// Fixture that starts the facade against a fake print service, with the internal account and the
// service URL handed over through environment variables.
class LoginDialogTest : public FacadeFixture {
 protected:
  // The variables are set before StartFacade, so the facade sees the internal account and sends
  // its calls to the fake service from the start; no test here is logged in at the outset.
  void SetUp() override {
    env.Set("KX_INTERNAL_USER", "inside");
    env.Set("KX_INTERNAL_PASSWORD", "secret");
    env.Set("KX_PRODUCT_API_URL", service.BaseUrl());
    StartFacade();
  }

  // Each user is parented to `users`, so it is destroyed with the fixture and needs no delete. The
  // combo lists a remembered user by its company name and logs in with its account name.
  KxUser* MakeUser(const char* name, const char* company) {
    auto* user = new KxUser(&users);
    user->SetUserName(name);
    user->SetCompanyName(company);
    return user;
  }

  // Helpers that find the dialog's controls by object name; a test that uses them reads and drives
  // the same widgets a person would.
  static QComboBox* Combo(QWidget* d) { return Child<QComboBox>(d, "ddl_UserName"); }
  static QLineEdit* Password(QWidget* d) { return Child<QLineEdit>(d, "txb_Password"); }
  static QLabel* Error(QWidget* d) { return Child<QLabel>(d, "l_ErrorMessage"); }

  // The fake answers each method as scripted, and afterwards it reports the requests it received.
  kxtest::KxFakePrintService service;
  // Parent of every user made by MakeUser.
  QObject users;
};

TEST_F(LoginDialogTest, ListsRememberedUsersAndSelectsTheCurrentOne) {
  KxUser* a = MakeUser("alpha", "甲公司");
  KxUser* b = MakeUser("beta", "乙公司");
  // A parentless user on the stack that is not in the remembered list, for the case of a current
  // user the combo does not hold.
  KxUser other(nullptr);
  other.SetUserName("Gamma");
  other.SetCompanyName("丙公司");
  KxLoginDialog dialog(host, facade.get());

  // With b current among {a, b}, the combo holds two items labelled by company name, selects index
  // 1 and keeps the user pointer as item data, which is how a chosen entry is mapped back to its
  // user.
  dialog.SetUsers(b, {a, b});
  ASSERT_EQ(Combo(&dialog)->count(), 2);
  EXPECT_EQ(Combo(&dialog)->itemText(0), "甲公司");
  EXPECT_EQ(Combo(&dialog)->currentIndex(), 1);
  EXPECT_EQ(Combo(&dialog)->currentData().value<void*>(), static_cast<void*>(b));
  EXPECT_TRUE(Password(&dialog)->text().isEmpty());

  // A current user that is not remembered shows its account name.
  dialog.SetUsers(&other, {a, b});
  EXPECT_EQ(Combo(&dialog)->currentText(), "Gamma");

  // A null current user with an empty list leaves no items and no text.
  dialog.SetUsers(nullptr, {});
  EXPECT_EQ(Combo(&dialog)->count(), 0);
  EXPECT_TRUE(Combo(&dialog)->currentText().isEmpty());

  // Picking another user empties the password.
  dialog.SetUsers(nullptr, {a, b});
  Password(&dialog)->setText("x");
  // Changing the selection empties the password, so a password typed for one account is never sent
  // for another.
  Combo(&dialog)->setCurrentIndex(1);
  EXPECT_TRUE(Password(&dialog)->text().isEmpty());
}

// The focus is read inside the shown hook, while the modal dialog is up. The application's focus
// widget is tried first, and the dialog's own focus widget is used only when that gives no name.
TEST_F(LoginDialogTest, FocusStartsInTheFirstEmptyInput) {
  QString focused;
  WhenShown("KxLoginDialog", [&](QWidget* d) {
    focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    if (focused.isEmpty() && d->focusWidget()) focused = d->focusWidget()->objectName();
    d->close();
  });
  // Closing the dialog without a login makes ShowLoginDialog return 2. The combo is empty here, so
  // it takes the focus before the password box.
  EXPECT_EQ(facade->ShowLoginDialog(), 2);
  EXPECT_EQ(focused, "ddl_UserName");
}

// OnLogin starts no thread when the name is empty or the password is only blanks. The second case
// shows that the password is trimmed before it is checked.
TEST_F(LoginDialogTest, EmptyInputsStartNoLogin) {
  KxLoginDialog dialog(host, facade.get());
  struct Case {
    const char* name;
    const char* password;
  };
  for (const Case& c : {Case{"", "secret"}, Case{"inside", "   "}}) {
    Combo(&dialog)->setEditText(c.name);
    Password(&dialog)->setText(c.password);
    dialog.OnLogin();
    EXPECT_EQ(dialog.GetLoginThread(), nullptr) << c.name << "/" << c.password;
  }
}

TEST_F(LoginDialogTest, RefusalShowsTheServersTextUntilTheNextEdit) {
  // The fake answers the login method with an envelope whose first value is 0 and whose text the
  // dialog shows exactly as it was sent.
  service.Script("lorvantix.Login", kxtest::KxFakeAnswer::Envelope(0, "用户名或密码错误"));
  QString shownError;
  bool inputsEnabledAgain = false;
  WhenShown("KxLoginDialog", [&](QWidget* d) {
    Combo(d)->setEditText("  someone  ");
    Password(d)->setText(" wrong ");
    Child<QPushButton>(d, "btn_Login")->click();
    // These checks run straight after the click, while the login is still running: the inputs are
    // disabled and the button shows the busy text.
    EXPECT_FALSE(Combo(d)->isEnabled());
    EXPECT_EQ(Child<QPushButton>(d, "btn_Login")->text(), "登录中...");
    // The error text and the re-enabled inputs are set in separate steps, so the test waits for
    // both before it reads them.
    UiTest::WaitFor([d]() { return !Error(d)->text().isEmpty(); });
    UiTest::WaitFor([d]() { return Combo(d)->isEnabled(); });
    shownError = Error(d)->text();
    inputsEnabledAgain = Child<QPushButton>(d, "btn_Login")->isEnabled();
    EXPECT_EQ(Error(d)->toolTip(), shownError);
    EXPECT_EQ(Password(d)->text(), " wrong ") << "kept for a retry";
    // A key typed into the password clears the error label, but the password is still kept for a
    // retry.
    QTest::keyClick(Password(d), Qt::Key_X);
    EXPECT_TRUE(Error(d)->text().isEmpty());
    d->close();
  });
  EXPECT_EQ(facade->ShowLoginDialog(), 2);
  EXPECT_EQ(shownError, "用户名或密码错误");
  EXPECT_TRUE(inputsEnabledAgain);
  EXPECT_FALSE(facade->IsLoggedIn());

  // Exactly one request was sent, and its body holds the quoted name and password with their
  // blanks trimmed.
  const auto requests = service.RequestsFor("lorvantix.Login");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].body.find("\"someone\""), std::string::npos) << "the typed name is sent without its blanks";
  EXPECT_NE(requests[0].body.find("\"wrong\""), std::string::npos) << "the password is sent without its blanks";
}

TEST_F(LoginDialogTest, ChosenRememberedUserLogsInWithItsAccountName) {
  KxUser remembered(nullptr);
  remembered.SetUserName("inside");
  remembered.SetCompanyName("内部账号");

  KxLoginDialog* dialogSeen = nullptr;
  WhenShown("KxLoginDialog", [&](QWidget* d) {
    // The pointer is kept so the dialog can be inspected after ShowLoginDialog returns; the facade
    // reuses this same dialog object for the second showing.
    dialogSeen = static_cast<KxLoginDialog*>(d);
    // The remembered internal account, shown by its company name in
    // another letter case than stored.
    remembered.SetCompanyName("Inner 账号");
    static_cast<KxLoginDialog*>(d)->SetUsers(nullptr, {&remembered});
    // The typed text matches the remembered user's company name when letter case is ignored, so
    // the login uses that user's account name, "inside", which is the internal account configured
    // in SetUp.
    Combo(d)->setEditText("INNER 账号");
    Password(d)->setText("secret");
    Child<QCheckBox>(d, "cb_IsRememberMe")->setChecked(true);
    Child<QPushButton>(d, "btn_Login")->click();
  });
  // A return of 1 means logged in. The internal account logs in without a request to the service,
  // and the current user's name is the one checked on the next line.
  EXPECT_EQ(facade->ShowLoginDialog(), 1);
  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "_RaDiza");
  EXPECT_TRUE(service.Requests().empty()) << "the internal account needs no call";
  ASSERT_NE(dialogSeen, nullptr);
  // A successful login clears the password.
  EXPECT_TRUE(Password(dialogSeen)->text().isEmpty());

  KxUI::ProtoBuf::KxUserLocalDB file;
  // Remember-me was checked, so user.db now holds exactly one user, the one logged in.
  ASSERT_TRUE(UiTest::ReadMessage(ConfigFile("user.db"), &file));
  ASSERT_EQ(file.userlist_size(), 1);
  EXPECT_EQ(file.userlist(0).username(), "_RaDiza");

  // A second login reuses the thread.
  KxUI::Threads::KxLoginThread* thread = dialogSeen->GetLoginThread();
  WhenShown("KxLoginDialog", [&](QWidget* d) {
    // Typed, not chosen: the remembered "_RaDiza" shows "inside" as its
    // company name and would log in under its own account name.
    static_cast<KxLoginDialog*>(d)->SetUsers(nullptr, {});
    Combo(d)->setEditText("inside");
    Password(d)->setText("secret");
    Child<QPushButton>(d, "btn_Login")->click();
  });
  EXPECT_EQ(facade->ShowLoginDialog(), 1);
  // The second login runs on the same thread object as the first.
  EXPECT_EQ(dialogSeen->GetLoginThread(), thread);
}

// The login gives up by itself and ends its run with the abort as its
// reason; one terminated after the bounded wait would never end its run.
TEST_F(LoginDialogTest, DestroyingTheDialogStopsARunningLogin) {
  // A held answer never arrives, so the login stays in flight until the dialog is destroyed.
  service.Script("lorvantix.Login", [] {
    auto answer = kxtest::KxFakeAnswer::Envelope(0, "慢");
    answer.held = true;  // no answer while the test runs
    return answer;
  }());
  auto* dialog = new KxLoginDialog(host, facade.get());
  Combo(dialog)->setEditText("slow");
  Password(dialog)->setText("pw");
  dialog->OnLogin();
  ASSERT_NE(dialog->GetLoginThread(), nullptr);
  // The spy is attached before the request goes out, so the signal that ends the run cannot be
  // missed.
  QSignalSpy ended(dialog->GetLoginThread(), &KxUI::Threads::KxLoginThread::LoginFailed);
  // The test waits until the fake has the request, so the transfer is in progress when the dialog
  // is deleted.
  ASSERT_TRUE(service.WaitForRequests(1));
  delete dialog;
  // The count is read straight after delete without waiting, so the run must have ended with
  // LoginFailed before the destructor returned, and with the abort text as its reason.
  ASSERT_EQ(1, ended.count()) << "the login's run did not end by itself";
  EXPECT_EQ(QString::fromUtf8("网络传输出错: Callback aborted"), ended.first().first().toString());
}

}  // namespace
