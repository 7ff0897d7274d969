#pragma once
// A started facade over a stand-in host window, with private configuration
// folders and no web service unless a test configures one.

#include "ConfigFiles.h"
#include "KxScopedEnvironment.h"
#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "KxCheckUpdateThread.h"
#include "KxDownloadPackageThread.h"
#include "dialogs/KxCheckUpdateDialog.h"

#include <KxUser.h>
#include <kxplatform/Watchdog.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

class FacadeFixture : public ::testing::Test {
 protected:
  FacadeFixture() {
    env.Unset("KX_UPDATE_API_URL");
    env.Unset("KX_PRODUCT_API_URL");
    host = UiTest::CreateHostWindow(QRect(0, 0, 1280, 800));
  }
  ~FacadeFixture() override {
    facade.reset();
    UiTest::DestroyHostWindow(host);
  }

  // Constructs and starts the facade; waits for the start-up check to end.
  void StartFacade(bool waitForCheck = true) {
    facade = std::make_unique<RecordingFacade>(host);
    facade->Init(false, 0);
    if (waitForCheck) WaitForCheckEnd();
  }
  void WaitForCheckEnd() {
    ASSERT_TRUE(UiTest::WaitFor([this]() {
      int state = facade->GetCheckUpdateDialog()->State;
      return state != KxCheckUpdateDialog::Checking && state != KxCheckUpdateDialog::Downloading;
    }));
  }

  // Waits until neither update thread runs and their signals are delivered.
  void WaitForUpdateThreadsIdle() {
    KxCheckUpdateDialog* dialog = facade->GetCheckUpdateDialog();
    ASSERT_TRUE(UiTest::WaitFor(
        [dialog]() { return !dialog->GetCheckThread()->isRunning() && !dialog->GetDownloadThread()->isRunning(); }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  QString ConfigFile(const char* name) const { return folders.ConfigFolder() + "/" + name; }

  // Makes a plain user current without a login dialog, remembered or not.
  void LogIn(const char* userName = "tester", bool remember = false) {
    KxUI::Models::KxUser user(nullptr);
    user.SetUserName(userName);
    user.SetCompanyName("测试公司");
    user.SetUserID("12");
    facade->OnLoginSuccess(remember, &user);
  }

  UiTest::ScopedFolders folders;
  kxtest::KxScopedEnvironment env;
  kx::test::Watchdog watchdog{std::chrono::seconds(30)};
  HWND host = nullptr;
  std::unique_ptr<RecordingFacade> facade;
};
