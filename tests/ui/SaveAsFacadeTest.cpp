// The facade's save-as operation driven by queued dialog steps, as kxhost
// scripts drive it: gates, the dialog loaded with the facade's values, the
// chosen path kept, the options written on close.

#include "FacadeFixture.h"
#include "KxFakeCatalogue.h"
#include "KxFakePrintService.h"
#include "dialogs/KxSaveAsDialog.h"

#include <kxplatform/Clock.h>
#include <kxplatform/DialogSteps.h>
#include <kxplatform/ScriptedDialogs.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using kx::test::DialogSteps;

class SaveAsFacadeTest : public FacadeFixture {
 protected:
  void SetUp() override {
    env.Set("KX_PRODUCT_API_URL", fake.BaseUrl());
    kxtest::ScriptSampleCatalogue(fake, "site-1");
    StartFacade();
  }
  void LogInCompany() {
    KxUI::Models::KxUser company(nullptr);
    company.SetUserName("zhang");
    company.SetCompanyName(QString::fromUtf8("某公司"));
    company.SetWebSiteIDGuid("site-1");
    company.SetUserType(2);
    facade->OnLoginSuccess(false, &company);
  }
  std::string SaveFile() {
    char buffer[1024] = {};
    facade->GetSaveFile(buffer, sizeof buffer);
    return buffer;
  }

  kxtest::KxFakePrintService fake;
};

}  // namespace

TEST_F(SaveAsFacadeTest, WithoutAUserTheLoginGateComesFirst) {
  kx::test::ScriptedDialogs dialogs;
  DialogSteps steps;
  steps.Close("KxLoginDialog");
  EXPECT_EQ(2, facade->ShowSaveAsDialog("名片设计"));
  EXPECT_EQ(nullptr, facade->saveAsDialog_);
  EXPECT_TRUE(steps.Failures().empty());
}

TEST_F(SaveAsFacadeTest, StepsChooseAndThePathReachesTheFacade) {
  LogInCompany();
  kx::test::SetLocalTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  const QString name = QString::fromUtf8(
      "某公司-名片设计_双面5000张100件2模-名片-普通名片-300g铜版纸-90x54-5000张-否-双面-100件-2M-"
      "(圆角[角度-4个];覆膜[类型-哑膜])-12.01.cdr");
  QTemporaryDir chosen, desktop;
  env.Set("KX_DESKTOP", desktop.path().toStdString());
  const QString target = chosen.filePath(name);
  kx::test::ScriptedDialogs dialogs;
  dialogs.ExpectFileDialog(L"保存", target.toStdWString());
  DialogSteps steps;
  steps.Set("KxSaveAsDialog", "lv_NormalQuantityList", "2");  // waits for the catalogue
  steps.Set("KxSaveAsDialog", "ddl_FaceType", "1");
  steps.Set("KxSaveAsDialog", "cb_CraftText[圆角:]", "1");
  steps.Show("KxSaveAsDialog", "txb_ProductRemark");
  steps.Click("KxSaveAsDialog", "btn_Save");
  EXPECT_EQ(1, facade->ShowSaveAsDialog("名片设计"));

  EXPECT_EQ(target.toStdString(), SaveFile());
  ASSERT_EQ(1u, dialogs.Requests().size());
  EXPECT_EQ(QDir(desktop.path()).filePath(name).toStdWString(), dialogs.Requests()[0].text)
      << "first proposed on the desktop";
  ASSERT_EQ(1u, steps.Shown().size());
  EXPECT_EQ("txb_ProductRemark 名片设计", steps.Shown()[0]);

  // Closing wrote the save options: the PDF choice is never offered.
  KxUI::ProtoBuf::KxCorelDRAWDB stored;
  ASSERT_TRUE(UiTest::ReadMessage(ConfigFile("coreldraw.db"), &stored));
  EXPECT_FALSE(stored.isoutputpdf());
  EXPECT_FALSE(facade->IsOutputPDF);

  // The document now carries that name: the next showing preselects every
  // choice from the cache, asks the service nothing and proposes the folder
  // chosen before.
  fake.ClearRequests();
  const QString second = chosen.filePath("second.cdr");
  dialogs.ExpectFileDialog(L"保存", second.toStdWString());
  steps.Click("KxSaveAsDialog", "btn_Save");
  EXPECT_EQ(1, facade->ShowSaveAsDialog(name.toLocal8Bit().constData()));
  EXPECT_TRUE(fake.Requests().empty());
  ASSERT_EQ(2u, dialogs.Requests().size());
  EXPECT_EQ(target.toStdWString(), dialogs.Requests()[1].text);
  EXPECT_EQ(second.toStdString(), SaveFile());
  EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
  kx::test::ClearLocalTime();
}
