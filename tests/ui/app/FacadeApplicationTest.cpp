// The facade creates the process's Qt application when asked and deletes it
// last, after every window.

#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "dialogs/KxCheckUpdateDialog.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(FacadeApplication, CreatesAndDeletesTheApplication) {
  UiTest::ScopedFolders folders;
  UiTest::ScopedEnv noUpdates("KX_UPDATE_API_URL", nullptr);
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  {
    RecordingFacade facade(nullptr);
    facade.Init(true, 1);
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    // Qt reads the arguments it was given: they must still be there.
    EXPECT_EQ(QCoreApplication::arguments(), QStringList({"KxCorelDRAW"}));
    EXPECT_NE(facade.GetCheckUpdateDialog(), nullptr);
    UiTest::WaitFor([&]() { return facade.GetCheckUpdateDialog()->State != 1; });
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
