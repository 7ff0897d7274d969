// The dialogs' forms at Qt's own style and font (as the host program shows
// them): no control is squeezed below what it needs to show its text.

#include "RecordingFacade.h"
#include "UiTestSupport.h"
#include "dialogs/KxBleedDialog.h"
#include "dialogs/KxCheckUpdateDialog.h"
#include "dialogs/KxLoginDialog.h"
#include "dialogs/KxReversePagingDialog.h"
#include "dialogs/KxStandardSizeDialog.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Every named control of the form (Qt's inner parts excepted) has at least
// the size it asks for; a spin box's edit field holds its whole text.
void ExpectNothingCrushed(QWidget* window, const char* state) {
  window->show();
  QCoreApplication::processEvents();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith("qt_") || !widget->isVisible()) continue;
    const QSize needed = widget->minimumSizeHint();
    EXPECT_GE(widget->width(), needed.width()) << state << ": " << qPrintable(name);
    EXPECT_GE(widget->height(), needed.height()) << state << ": " << qPrintable(name);
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
      QLineEdit* edit = box->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      EXPECT_GE(edit->width(), box->fontMetrics().horizontalAdvance(box->text()))
          << state << ": " << qPrintable(name) << " cuts " << qPrintable(box->text());
    }
  }
  window->hide();
}

class FormLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { host = UiTest::CreateHostWindow(QRect(0, 0, 1280, 800)); }
  void TearDown() override { UiTest::DestroyHostWindow(host); }

  HWND host = nullptr;
  RecordingFacade owner;
};

TEST_F(FormLayoutTest, ParameterDialogs) {
  KxBleedDialog bleed(host, &owner);
  bleed.SetValues(false, 12.5, 0.5, 1234.5, 567.8);
  ExpectNothingCrushed(&bleed, "bleed");

  KxStandardSizeDialog size(host, &owner);
  size.SetValues(1234.5, 567.8);
  ExpectNothingCrushed(&size, "standard size");

  KxReversePagingDialog paging(host, &owner);
  paging.Reset();
  ExpectNothingCrushed(&paging, "reverse paging");
}

TEST_F(FormLayoutTest, LoginDialog) {
  KxLoginDialog login(host, &owner);
  ExpectNothingCrushed(&login, "login");
  login.OnLoginFailed(QString::fromUtf8("用户名或密码错误"));
  ExpectNothingCrushed(&login, "login refused");
}

TEST_F(FormLayoutTest, UpdateDialogFitsEachStatesTexts) {
  KxCheckUpdateDialog update(host, &owner);
  ExpectNothingCrushed(&update, "not checked");
  update.OnCheckUpdateFailed(QString::fromUtf8("检查更新时发生网络错误 #7"));
  ExpectNothingCrushed(&update, "check failed");
  update.OnDownloadPackageFailed(QString::fromUtf8("下载安装包失败, 原因无法创建临时目录."));
  ExpectNothingCrushed(&update, "download failed");
  update.OnDownloadPackageSuccess();
  ExpectNothingCrushed(&update, "package ready");
  // Back to a short text: the dialog returns to its form's size.
  EXPECT_EQ(update.width(), qMax(400, update.minimumSizeHint().width()));
}

}  // namespace
