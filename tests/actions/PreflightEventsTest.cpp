// The host's events reach the preflight window: deactivating the host's
// window hides it, closing its document clears and hides it.
#include "ActionTestSupport.h"

#include <KxCommandHandlers.h>
#include <KxCoreExports.h>
#include <KxPreflightReport.h>
#include <kxhost/Application.h>
#include <windows/KxPreflightWindow.h>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Each test starts with one grouped RGB rectangle, so the check run when the window is shown has
// something to report.
class PreflightEventsTest : public ActionTest {
 protected:
  PreflightEventsTest() {
    Open(PageJson(R"({"type":7,"members":[)" +
                  Rect("a", 10, 10, 40, 30, R"(,"fill":{"uniform":{"rgb":[200,10,10]}},"outline":{"type":0})") + "]}"));
  }
  KxCommandHandlers& commands = *context->commandLayer;
};

TEST_F(PreflightEventsTest, DeactivationHidesAndClosingClearsTheWindow) {
  commands.TogglePreflightWindow();
  ASSERT_TRUE(facade->IsPreflightWindowVisible());
  // The exported handler receives the document and the host's active window through KxHandOver; a
  // visible preflight window is hidden.
  OnWindowDeactivate(KxHandOver(document), KxHandOver(host.application().ActiveWindow()));
  EXPECT_FALSE(facade->IsPreflightWindowVisible());

  commands.TogglePreflightWindow();
  ASSERT_TRUE(facade->IsPreflightWindowVisible());
  KxPreflightWindow* window = facade->GetPreflightWindow();
  ASSERT_NE(window->GetReport(), nullptr);
  // Closing the document hides the window, empties its document-name field and drops the report it
  // held.
  OnDocumentClose(KxHandOver(document));
  EXPECT_FALSE(facade->IsPreflightWindowVisible());
  EXPECT_TRUE(window->findChild<QLineEdit*>("txb_DocName")->text().isEmpty());
  EXPECT_EQ(window->GetReport(), nullptr);
}

}  // namespace
