// The facade's start-up, getters, users and gates.

#include "FacadeFixture.h"
#include "dialogs/KxCheckUpdateDialog.h"
#include "dialogs/KxLoginDialog.h"
#include "KxCheckUpdateThread.h"
#include "ZaRovavoz/KxRemarksDB.pb.h"

#include <windows.h>

#include <kxplatform/ScriptedDialogs.h>

#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <functional>

namespace {

using UiTest::WhenShown;

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// A rewrite puts a new file in place: the inode tells it from no write.
ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A store a facade call forgets from, before the call, and what the call
// should leave: the one box it shows (none when `told` is empty) and what
// the store holds afterwards (no store when `kept` is empty).
struct ForgetRow {
  const char* what;
  std::function<bool()> make;
  std::wstring told;
  QByteArray kept;
};

// Makes the row's store, runs `start` then `forget`, and checks the box, the
// store (left untouched where nothing is told) and the copy set aside (the
// damaged bytes); the files are removed for the next row.
void ExpectForgetting(const ForgetRow& row, const QString& path, const QString& aside, const QByteArray& damaged,
                      const std::function<void()>& start, const std::function<void()>& forget) {
  SCOPED_TRACE(row.what);
  ASSERT_TRUE(row.make());
  const ino_t before = InodeOf(path);
  start();
  kx::test::ScriptedDialogs boxes;
  if (!row.told.empty()) boxes.ExpectMessageBox(L"警告", row.told, IDOK);
  forget();
  EXPECT_TRUE(boxes.Failures().empty()) << "a box that says nothing failed";
  EXPECT_EQ(boxes.PendingExpectations(), 0u) << "the failure was told";
  if (row.kept.isEmpty()) {
    EXPECT_FALSE(QFile::exists(path));
  } else {
    EXPECT_EQ(Read(path), row.kept);
  }
  if (row.told.empty()) {
    EXPECT_EQ(InodeOf(path), before) << "left untouched";
  }
  if (QFile::exists(aside)) {
    EXPECT_EQ(Read(aside), damaged);
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile::remove(path);
  QFile::remove(aside);
}

class FacadeTest : public FacadeFixture {};

TEST_F(FacadeTest, FirstStartHasTheDefaults) {
  StartFacade();
  RecordingFacade& f = *facade;
  double bleed = 0, edge = 0, fw = -1, fh = -1, sw = -1, sh = -1;
  f.GetSizeOptions(bleed, edge, fw, fh, sw, sh);
  EXPECT_EQ(bleed, 1.0);
  EXPECT_EQ(edge, 0.2);
  EXPECT_EQ(fw, 0);
  EXPECT_EQ(fh, 0);
  EXPECT_EQ(sw, 0);
  EXPECT_EQ(sh, 0);

  int version, compression, quality, colorRes, grayRes, monoRes, colorMode;
  bool icc, pdf, closeBySave;
  f.GetPdfOptions(version, compression, quality, colorRes, grayRes, monoRes, colorMode, icc, pdf, closeBySave);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(compression, 3);
  EXPECT_EQ(quality, 100);
  EXPECT_EQ(colorRes, 400);
  EXPECT_EQ(grayRes, 600);
  EXPECT_EQ(monoRes, 1200);
  EXPECT_EQ(colorMode, 1);
  EXPECT_TRUE(icc);
  EXPECT_TRUE(pdf);
  EXPECT_TRUE(closeBySave);
  EXPECT_TRUE(f.IsCountSuffix);

  bool doubleFace = true, uv = true, doubleUV = true;
  f.GetReversePagingOptions(doubleFace, uv, doubleUV);
  EXPECT_FALSE(doubleFace || uv || doubleUV);

  const double expected[6][2] = {{92, 56}, {143.5, 212}, {212, 287}, {287, 212}, {424, 287}, {574, 424}};
  ASSERT_EQ(f.GetQuickSizeCount(), 6);
  for (int i = 0; i < 6; ++i) {
    double w = 0, h = 0;
    f.GetQuickSize(w, h, i);
    EXPECT_EQ(w, expected[i][0]);
    EXPECT_EQ(h, expected[i][1]);
  }
  EXPECT_FALSE(f.IsLoggedIn());
  EXPECT_FALSE(f.IsPlainUser());
}

TEST_F(FacadeTest, StoredQuickSizesAreUsedAndAShortListIsCompleted) {
  struct Case {
    std::initializer_list<std::pair<double, double>> stored;
    std::vector<std::pair<double, double>> expected;
  };
  const Case cases[] = {
      {{{10, 20}, {30, 40}, {50, 60}, {70, 80}, {1, 2}, {3, 4}, {5, 6}, {7, 8}},
       {{10, 20}, {30, 40}, {50, 60}, {70, 80}, {1, 2}, {3, 4}, {5, 6}, {7, 8}}},
      {{{10, 20}, {30, 40}}, {{10, 20}, {30, 40}, {212, 287}, {287, 212}, {424, 287}, {574, 424}}},
  };
  for (const Case& c : cases) {
    UiTest::WriteMessage(ConfigFile("coreldraw.db"), UiTest::OptionsWithSizes(c.stored));
    StartFacade();
    ASSERT_EQ(facade->GetQuickSizeCount(), int(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      double w = 0, h = 0;
      facade->GetQuickSize(w, h, int(i));
      EXPECT_EQ(std::make_pair(w, h), c.expected[i]) << "size " << i;
    }
    // The stored options replace the defaults, the finished size excepted.
    EXPECT_EQ(facade->BleedWidth, 3);
    EXPECT_EQ(facade->FinalWidth, 0);
    EXPECT_EQ(facade->PDFVersion, 5);
    EXPECT_FALSE(facade->IsEmbedIccFile);
    facade.reset();
  }
}

TEST_F(FacadeTest, GetQuickSizeOutsideTheListLeavesTheOutputs) {
  StartFacade();
  for (int index : {6, 7, -1}) {
    double w = -5, h = -6;
    facade->GetQuickSize(w, h, index);
    EXPECT_EQ(w, -5) << index;
    EXPECT_EQ(h, -6) << index;
  }
}

TEST_F(FacadeTest, GetSaveFileCopiesOnlyIntoALargerBuffer) {
  StartFacade();
  facade->OnSaveAsOptionsCompleted(QString::fromUtf8("D:\\订单\\名片.cdr"));
  const QByteArray local = QString::fromUtf8("D:\\订单\\名片.cdr").toLocal8Bit();
  const int length = local.size();

  std::vector<char> exact(size_t(length), 'x');
  EXPECT_EQ(facade->GetSaveFile(exact.data(), length), length);
  EXPECT_EQ(std::string(exact.begin(), exact.end()), std::string(length, 'x'))
      << "an exact-size buffer has no room for the terminator";

  std::vector<char> larger(size_t(length) + 1, 'x');
  EXPECT_EQ(facade->GetSaveFile(larger.data(), length + 1), length);
  EXPECT_STREQ(larger.data(), local.constData());

  EXPECT_EQ(facade->GetSaveFile(nullptr, 0), length);
}

TEST_F(FacadeTest, NewestRememberedUserIsCurrentAndLogoutMovesOn) {
  KxUI::ProtoBuf::KxUserLocalDB users;
  UiTest::AddUser(&users, "older", "老公司", 1000);
  UiTest::AddUser(&users, "newer", "新公司", 2000, 0);
  UiTest::WriteMessage(ConfigFile("user.db"), users);
  StartFacade();

  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "newer");
  EXPECT_TRUE(facade->IsPlainUser());

  facade->SetCurrentUser("OLDER");
  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "older");
  facade->SetCurrentUser("nobody");
  EXPECT_FALSE(facade->IsLoggedIn());
  facade->SetCurrentUser("older");

  facade->Logout();
  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "newer");
  facade->Logout();
  EXPECT_FALSE(facade->IsLoggedIn());
  EXPECT_TRUE(facade->GetUsers().isEmpty());

  KxUI::ProtoBuf::KxUserLocalDB stored;
  ASSERT_TRUE(UiTest::ReadMessage(ConfigFile("user.db"), &stored));
  EXPECT_EQ(stored.userlist_size(), 0);
}

TEST_F(FacadeTest, LoginSuccessIsRememberedOrForgotten) {
  StartFacade();
  LogIn("Zhang", true);
  KxUI::ProtoBuf::KxUserLocalDB stored;
  ASSERT_TRUE(UiTest::ReadMessage(ConfigFile("user.db"), &stored));
  ASSERT_EQ(stored.userlist_size(), 1);
  EXPECT_EQ(stored.userlist(0).username(), "Zhang");
  EXPECT_EQ(stored.userlist(0).companyname(), "测试公司");

  // The same account in another letter case, without remember-me: the
  // remembered entry is updated in memory and removed from the file.
  LogIn("ZHANG", false);
  ASSERT_EQ(facade->GetUsers().size(), 1);
  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "ZHANG");
  ASSERT_TRUE(UiTest::ReadMessage(ConfigFile("user.db"), &stored));
  EXPECT_EQ(stored.userlist_size(), 0);

  facade->OnLoginSuccess(true, nullptr);
  EXPECT_EQ(facade->GetUsers().size(), 1);
}

// A login without "记住我" forgets the account: a store that does not hold it
// is left alone without a word, whoever may write it; one that holds it and
// cannot be written is told, and a damaged one, where the account may sit
// in what could not be read, is set aside and told as a removal.
TEST_F(FacadeTest, ALoginWithoutRememberMeTellsOnlyWhatCouldNotBeForgotten) {
  const QString path = ConfigFile("user.db"), aside = ConfigFile("user.db.damaged");
  const auto bytesOf = [](std::initializer_list<const char*> names) {
    KxUI::ProtoBuf::KxUserLocalDB db;
    for (const char* name : names) UiTest::AddUser(&db, name, "公司", 1000);
    return QByteArray::fromStdString(db.SerializePartialAsString());
  };
  const QByteArray others = bytesOf({"older"}), damaged = others + "\x0F garbage" + bytesOf({"Zhang"});
  const auto readOnly = [&path](const QByteArray& bytes) {
    return Write(path, bytes) &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  };
  const ForgetRow rows[] = {
      {"a read-only store of other accounts", [&] { return readOnly(others); }, L"", others},
      {"no store", [] { return true; }, L"", QByteArray()},
      {"a read-only store holding the account",
       [&] {
         return readOnly(bytesOf({"older", "zhang"}));
       },
       L"保存登录信息失败: 无法写入配置文件“" + path.toStdWString() + L"”: it is read-only. 未能取消记住此账号.",
       bytesOf({"older", "zhang"})},
      {"a damaged store", [&] { return Write(path, damaged); },
       L"配置文件“user.db”已经损坏, 已另存为“user.db.damaged”, 新的配置文件不再记住此账号.", others},
  };
  for (const auto& row : rows) {
    QDir().mkpath(folders.ConfigFolder());
    ExpectForgetting(
        row, path, aside, damaged, [this] { StartFacade(); }, [this] { LogIn("Zhang", false); });
  }
}

// Removing a remark phrase follows the same rule: a store without it is left
// alone without a word; a failure to remove it is told, and a damaged store
// is set aside and told as a removal.
TEST_F(FacadeTest, ARemovedRemarkTellsOnlyWhatCouldNotBeRemoved) {
  const QString path = ConfigFile("remarks.db"), aside = ConfigFile("remarks.db.damaged");
  const auto bytesOf = [](std::initializer_list<const char*> phrases) {
    KxUI::ProtoBuf::KxRemarksDB db;
    for (const char* phrase : phrases) db.add_remarkslist(phrase);
    return QByteArray::fromStdString(db.SerializePartialAsString());
  };
  const QByteArray others = bytesOf({"常用"}), damaged = bytesOf({"常用", "加急"}) + "\x0F garbage";
  const auto readOnly = [&path](const QByteArray& bytes) {
    return Write(path, bytes) && QFile::setPermissions(path, QFileDevice::ReadOwner);
  };
  const ForgetRow rows[] = {
      {"a read-only store without the phrase", [&] { return readOnly(others); }, L"", others},
      {"a read-only store holding the phrase", [&] { return readOnly(bytesOf({"加急"})); },
       L"保存备注短语失败: 无法写入配置文件“" + path.toStdWString() + L"”: it is read-only. 备注短语“加急”未删除.",
       bytesOf({"加急"})},
      {"a damaged store", [&] { return Write(path, damaged); },
       L"配置文件“remarks.db”已经损坏, 已另存为“remarks.db.damaged”, 其余备注短语已保存到新的配置文件.", others},
  };
  StartFacade();
  for (const auto& row : rows)
    ExpectForgetting(
        row, path, aside, damaged, [] {}, [this] { facade->OnChangeRemark("加急", false); });
}

// The update gate answers from what the last delivered check found.
TEST_F(FacadeTest, UpdateGateFollowsTheDeliveredCheck) {
  struct Case {
    const char* name;
    bool needUpgrade;
    const char* lastVersion;
    bool upToDate;
  };
  const Case cases[] = {
      {"needs upgrade", true, "2.0.0.5", false},
      {"up to date", false, nullptr, true},
      {"upgrade to the running version", true, "2.0.0.4", true},
  };
  StartFacade();
  KxCheckUpdateDialog* dialog = facade->GetCheckUpdateDialog();
  // A failed check (no service configured) lets commands run.
  EXPECT_EQ(dialog->State, KxCheckUpdateDialog::CheckFailed);
  EXPECT_TRUE(facade->IsUpToDate());

  for (const Case& c : cases) {
    // While the check runs the gate passes, whatever it will find.
    WaitForUpdateThreadsIdle();
    dialog->StartCheck();
    EXPECT_TRUE(facade->IsUpToDate()) << c.name;
    WaitForUpdateThreadsIdle();
    // Then the service's answer arrives.
    dialog->GetCheckThread()->SetNeedUpgrade(c.needUpgrade);
    dialog->GetCheckThread()->SetLastVersion(c.lastVersion);
    dialog->OnCheckUpdateSuccess();
    EXPECT_EQ(facade->IsUpToDate(), c.upToDate) << c.name;
  }
  WaitForUpdateThreadsIdle();
}

TEST_F(FacadeTest, NewerVersionOpensTheUpdateDialogAndRefuses) {
  StartFacade();
  LogIn();
  KxCheckUpdateDialog* dialog = facade->GetCheckUpdateDialog();
  dialog->GetCheckThread()->SetNeedUpgrade(false);
  dialog->GetCheckThread()->SetLastVersion("2.0.0.9");
  dialog->OnCheckUpdateSuccess();
  ASSERT_FALSE(facade->IsUpToDate());

  int shown = 0;
  auto closeUpdate = [&](QWidget* w) {
    ++shown;
    UiTest::Child<QPushButton>(w, "btn_Close")->click();
  };
  WhenShown("KxCheckUpdateDialog", closeUpdate);
  EXPECT_EQ(facade->ShowBleedDialog(false), 2);
  WhenShown("KxCheckUpdateDialog", closeUpdate);
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 2);
  WhenShown("KxCheckUpdateDialog", closeUpdate);
  EXPECT_EQ(facade->ShowReversePagingDialog(), 2);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(facade->bleedDialog_, nullptr);
  EXPECT_EQ(facade->standardSizeDialog_, nullptr);
  EXPECT_EQ(facade->reversePagingDialog_, nullptr);
}

TEST_F(FacadeTest, RefusedLoginGateCreatesNoDialog) {
  StartFacade();
  ASSERT_FALSE(facade->IsLoggedIn());
  WhenShown("KxLoginDialog", [](QWidget* w) { w->close(); });
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 2);
  EXPECT_NE(facade->loginDialog_, nullptr);
  EXPECT_EQ(facade->standardSizeDialog_, nullptr);
  EXPECT_FALSE(QFile::exists(ConfigFile("coreldraw.db")));
}

TEST_F(FacadeTest, AcceptedLoginGateGoesOnToTheDialog) {
  env.Set("KX_INTERNAL_USER", "inside");
  env.Set("KX_INTERNAL_PASSWORD", "secret");
  StartFacade();
  WhenShown("KxLoginDialog", [](QWidget* w) {
    UiTest::Child<QComboBox>(w, "ddl_UserName")->setEditText("inside");
    UiTest::Child<QLineEdit>(w, "txb_Password")->setText("secret");
    UiTest::Child<QPushButton>(w, "btn_Login")->click();
  });
  WhenShown("KxStandardSizeDialog", [](QWidget* w) {
    UiTest::Child<QDoubleSpinBox>(w, "dsb_Width")->setValue(90);
    UiTest::Child<QDoubleSpinBox>(w, "dsb_Height")->setValue(54);
    UiTest::Child<QPushButton>(w, "btn_OK")->click();
  });
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 1);
  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "_RaDiza");
  double w = 0, h = 0;
  facade->GetStandardSize(w, h);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 54);
}

TEST_F(FacadeTest, DeletingWithoutCloseAllDoesNotReachTheCore) {
  StartFacade();
  LogIn();
  WhenShown("KxBleedDialog", [](QWidget* w) { w->close(); });
  facade->ShowBleedDialog(true);
  // The facade's own destructor closes the dialogs after the core's part of
  // the object is gone: their last log lines must not call into it.
  facade->closeAllOnDestroy = false;
  facade.reset();
  SUCCEED();
}

}  // namespace
