#pragma once
// Fixtures of the action tests: the stand-in host with a document, a fresh
// context installed as the process-wide one with this library's actions and
// the command layer, a facade with a logged-in user, scripted message boxes,
// a captured log and a docker window that answers value requests.
#include <FakeDocker.h>
#include <KxActionParameter.h>
#include <KxBaseAction.h>
#include <KxPluginContext.h>
#include <TestFacade.h>
#include <kxplatform/ScriptedDialogs.h>
#include <standin/Host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Actions = ZaRovavoz::KxCorelDRAW::Actions;

// The shared doubles: the stand-in docker (answering value requests once
// ShowDocker gave it the core window) and the core facade set by the test.
using kxtest::FakeDocker;
using kxtest::PanelValues;
using kxtest::TestFacade;

// An action whose steps the test scripts.
class ScriptedAction : public Actions::KxBaseAction {
 public:
  using Step = std::function<void(Actions::KxActionParameter&)>;
  explicit ScriptedAction(Actions::IKxActionServices* services, const wchar_t* name = L"测试动作")
      : KxBaseAction(services, name) {}
  bool Check(Actions::KxActionParameter& parameter) override;
  void BeforeRun(Actions::KxActionParameter& parameter) override;
  void Run(Actions::KxActionParameter& parameter) override;
  void AfterRun(Actions::KxActionParameter& parameter) override;

  std::function<bool(Actions::KxActionParameter&)> check;
  Step beforeRun, run, afterRun;
  int afterRunCalls = 0;
};

// A one-page document of 210 x 297 mm whose second layer "图层 1" is active
// and holds the given shapes (a JSON list without its brackets).
std::string PageJson(const std::string& shapes, const std::string& rootExtra = "");
// A rectangle with a label, given by its box.
std::string Rect(const std::string& label, double left, double bottom, double right, double top,
                 const std::string& extra = "");

class QWidget;
// Runs the action once a visible top-level widget with that object name
// exists (polled from the event loop, so inside a dialog's own loop too).
void WhenShown(const char* objectName, std::function<void(QWidget*)> action);
// Sets a spin box of the widget and clicks one of its buttons, by object names.
void SetSpinBox(QWidget* dialog, const char* name, double value);
void Click(QWidget* dialog, const char* name);

class ActionTest : public ::testing::Test {
 protected:
  ActionTest();
  ~ActionTest() override;

  kxhost::Document Open(const std::string& json);
  // The active page's layer "图层 1".
  kxhost::Layer WorkLayer() const;
  kxhost::Shape Shape(const std::string& label) const { return document.byLabel(label); }
  void Select(const std::vector<std::string>& labels);
  // The document's canonical dump, to compare before and after a run.
  std::string Dump() const { return standin::dumpCanonical(document); }

  // The captured log (messages only, one a line) and whether a line is in it.
  std::string Log() const { return log_.str(); }
  bool Logged(const std::string& line) const;
  int LoggedCount(const std::string& line) const;
  void ClearLog() { log_.str(""); }

  // Message boxes asked so far, as "caption|text".
  std::vector<std::string> Boxes() const;

  // Makes the docker shown in the host frame and gives it a window.
  FakeDocker& ShowDocker();

  standin::Host host;
  kxhost::Document document;
  HWND mainWindow = nullptr;
  KxPluginContext* context = nullptr;
  TestFacade* facade = nullptr;
  kx::test::ScriptedDialogs dialogs;
  std::unique_ptr<FakeDocker> docker;

 private:
  std::unique_ptr<KxPluginContext> ownContext_;
  KxPluginContext* previous_ = nullptr;
  std::ostringstream log_;
};
