// The plug-in's dialogs driven by queued steps, as kxhost scripts drive them:
// steps queued by dialog name, the facade call, then what was shown.

#include "FacadeFixture.h"
#include "KxFakePrintService.h"

#include <kxplatform/DialogSteps.h>

namespace {

using kx::test::DialogStep;
using kx::test::DialogSteps;
using kx::test::StepAction;

class DialogStepsTest : public FacadeFixture {
 protected:
  void SetUp() override { StartFacade(); }
};

// Steps are taken in queue order by the facade call, so the first OK meets a finished width of 0
// and is refused. The later Set and Show then act on the same showing, and the second OK ends it
// with 1.
TEST_F(DialogStepsTest, BleedDialogRefusesThenRuns) {
  LogIn();
  DialogSteps steps;
  steps.Set("KxBleedDialog", "dsb_BleedWidth", "3");
  steps.Set("KxBleedDialog", "dsb_EdgeFault", "0.5");
  steps.Set("KxBleedDialog", "dsb_FinalWidth", "0");
  steps.Set("KxBleedDialog", "dsb_FinalHeight", "54");
  steps.Click("KxBleedDialog", "btn_OK");  // refused: no finished width; the dialog stays
  steps.Set("KxBleedDialog", "dsb_FinalWidth", "90");
  steps.Show("KxBleedDialog", "dsb_FinalWidth");
  steps.Click("KxBleedDialog", "btn_OK");
  EXPECT_EQ(facade->ShowBleedDialog(false), 1);
  double bleed, edge, width, height;
  facade->GetBleedOptions(bleed, edge, width, height);
  EXPECT_EQ(bleed, 3);
  EXPECT_EQ(edge, 0.5);
  EXPECT_EQ(width, 90);
  EXPECT_EQ(height, 54);
  ASSERT_EQ(steps.Shown().size(), 1u);
  // rfind from position 0 can only match at the start, so this is a starts-with check: the shown
  // text must begin with the field and its value, and anything after that is left open.
  EXPECT_EQ(steps.Shown()[0].rfind("dsb_FinalWidth 90", 0), 0u) << steps.Shown()[0];
  EXPECT_TRUE(steps.Failures().empty());
  // Unused being empty means the facade call used up every queued step, including those queued
  // after the refused OK.
  EXPECT_TRUE(steps.Unused().empty());
}

TEST_F(DialogStepsTest, StandardSizeStepsSpanTwoShowings) {
  LogIn();
  DialogSteps steps;
  steps.Set("KxStandardSizeDialog", "dsb_Width", "90");
  steps.Set("KxStandardSizeDialog", "dsb_Height", "54");
  steps.Click("KxStandardSizeDialog", "btn_Save");
  // The next showing.
  steps.Show("KxStandardSizeDialog", "dsb_Height");
  steps.Set("KxStandardSizeDialog", "dsb_Width", "1");
  steps.Click("KxStandardSizeDialog", "btn_Cancel");
  // The first showing ends with btn_Save and still returns 2. The second showing opens with the
  // saved 54 in dsb_Height, then sets the width to 1 and cancels. The stored size therefore stays
  // 90 by 54.
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 2);
  EXPECT_EQ(facade->ShowStandardSizeDialog(), 2);
  double w = 0, h = 0;
  facade->GetStandardSize(w, h);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 54);
  ASSERT_EQ(steps.Shown().size(), 1u);
  EXPECT_EQ(steps.Shown()[0].rfind("dsb_Height 54", 0), 0u);
}

TEST_F(DialogStepsTest, ReversePagingByRealClicks) {
  LogIn();
  DialogSteps steps;
  steps.Set("KxReversePagingDialog", "rbtn_SinglePageFace", "1");
  steps.Set("KxReversePagingDialog", "gb_UVPageFace", "1");
  steps.Set("KxReversePagingDialog", "rbtn_DoubleUVFace", "1");
  steps.Show("KxReversePagingDialog", "gb_UVPageFace");
  steps.Click("KxReversePagingDialog", "btn_OK");
  EXPECT_EQ(facade->ShowReversePagingDialog(), 1);
  // Each output starts opposite to what the dialog should give, so a getter that left them
  // untouched would fail all three checks.
  bool doubleFace = true, uv = false, doubleUV = false;
  facade->GetReversePagingOptions(doubleFace, uv, doubleUV);
  EXPECT_FALSE(doubleFace);
  EXPECT_TRUE(uv);
  EXPECT_TRUE(doubleUV);
  // For a checkable control, Show reports checked or unchecked rather than the 1 or 0 that Set
  // takes.
  EXPECT_EQ(steps.Shown(), std::vector<std::string>{"gb_UVPageFace checked"});
}

TEST_F(DialogStepsTest, LoginTypedAndUnscripted) {
  env.Set("KX_INTERNAL_USER", "inside");
  env.Set("KX_INTERNAL_PASSWORD", "secret");
  DialogSteps steps;
  // No step: closed at once as by its close button, and reported.
  EXPECT_EQ(facade->ShowLoginDialog(), 2);
  ASSERT_EQ(steps.Reports().size(), 1u);
  EXPECT_NE(steps.Reports()[0].find("KxLoginDialog"), std::string::npos);

  steps.Set("KxLoginDialog", "ddl_UserName", "inside");
  steps.Set("KxLoginDialog", "txb_Password", "secret");
  steps.Set("KxLoginDialog", "cb_IsRememberMe", "0");
  steps.Show("KxLoginDialog", "cb_IsRememberMe");
  steps.Click("KxLoginDialog", "btn_Login");
  // The typed name and password are the ones placed in the environment above. With them the login
  // succeeds, the dialog returns 1 and a user is current.
  EXPECT_EQ(facade->ShowLoginDialog(), 1);
  ASSERT_TRUE(facade->IsLoggedIn());
  EXPECT_EQ(facade->GetCurrentUser()->GetUserName(), "_RaDiza");
  EXPECT_EQ(steps.Shown(), std::vector<std::string>{"cb_IsRememberMe unchecked"});
  EXPECT_TRUE(steps.Failures().empty());
}

TEST_F(DialogStepsTest, FailingStepsCloseTheDialogAndNameTheirLine) {
  LogIn();
  struct Case {
    DialogStep step;
    std::string message;
  };
  // Each step carries a source place such as s.txt:2. Its failure message starts with that place,
  // then the dialog, the action and the field with its value. The third case matches only the
  // reason part.
  const Case cases[] = {
      {{StepAction::Set, "dsb_Nothing", "1", "s.txt:2"},
       "s.txt:2: dialog KxBleedDialog set dsb_Nothing=1: there is no field"},
      {{StepAction::Set, "dsb_BleedWidth", "-4", "s.txt:3"},
       "s.txt:3: dialog KxBleedDialog set dsb_BleedWidth=-4: dsb_BleedWidth takes"},
      {{StepAction::Set, "dsb_BleedWidth", "wide", "s.txt:4"}, "dsb_BleedWidth takes a number, not 'wide'"},
  };
  for (const Case& c : cases) {
    DialogSteps steps;
    // The wait is short because the first case names a field that never exists, so the step can
    // only fail once the wait runs out.
    steps.SetFieldTimeout(std::chrono::milliseconds(200));
    steps.Queue("KxBleedDialog", c.step);
    steps.Click("KxBleedDialog", "btn_OK");
    // The failing step closes the dialog before the queued btn_OK is reached, so the call returns
    // 2.
    EXPECT_EQ(facade->ShowBleedDialog(false), 2) << c.message;
    ASSERT_EQ(steps.Failures().size(), 1u);
    EXPECT_NE(steps.Failures()[0].find(c.message), std::string::npos) << steps.Failures()[0];
  }
}

class LoginStepsTest : public FacadeFixture {
 protected:
  void SetUp() override {
    // The service address must be set before StartFacade, so that the started facade sends its
    // login to the fake service.
    env.Set("KX_PRODUCT_API_URL", service.BaseUrl());
    StartFacade();
  }
  kxtest::KxFakePrintService service;
};

TEST_F(LoginStepsTest, DisabledControlFailsAfterItsWait) {
  // The login dialog's inputs are disabled while its login runs, here for
  // as long as the test: the step's wait ends first at any load.
  service.Script("lorvantix.Login", [] {
    auto answer = kxtest::KxFakeAnswer::Envelope(0, "用户名或密码错误");
    // A held answer is not delivered while the test runs, so the login stays in progress and the
    // dialog's inputs stay disabled.
    answer.held = true;
    return answer;
  }());
  DialogSteps steps;
  steps.SetFieldTimeout(std::chrono::milliseconds(300));
  steps.Set("KxLoginDialog", "ddl_UserName", "someone");
  steps.Set("KxLoginDialog", "txb_Password", "pw");
  steps.Click("KxLoginDialog", "btn_Login");
  // This step comes after btn_Login, while the inputs are disabled. It waits its 300 ms, fails
  // with its place s.txt:9 and closes the dialog, so no user is logged in.
  steps.Queue("KxLoginDialog", {StepAction::Set, "txb_Password", "again", "s.txt:9"});
  EXPECT_EQ(facade->ShowLoginDialog(), 2);
  ASSERT_EQ(steps.Failures().size(), 1u);
  EXPECT_NE(steps.Failures()[0].find("s.txt:9: dialog KxLoginDialog set txb_Password=again: txb_Password is disabled"),
            std::string::npos)
      << steps.Failures()[0];
  EXPECT_FALSE(facade->IsLoggedIn());
}

}  // namespace
