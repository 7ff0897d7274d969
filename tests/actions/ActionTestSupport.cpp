#include "ActionTestSupport.h"

#include <Communicator.h>
#include <KxChannelCommand.h>
#include <KxDockerGuid.h>
#include <kxhost/Frame.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxplatform/HostWindow.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTimer>
#include <log4cpp/Category.hh>
#include <log4cpp/OstreamAppender.hh>
#include <log4cpp/PatternLayout.hh>
#include <log4cpp/Priority.hh>

// The host version the core's build setting reports in these tests.
int KxHostVersion() { return 16; }

namespace {

// The arguments are static because QApplication keeps references to argc and argv for its whole
// life; the application is created once per process and reused by every later fixture.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "KxActionTests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

std::string Narrow(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

// The frame kind with which the docker answers a value request.
const char* AnswerKind(UINT code, LPARAM lParam) {
  // A null result means the docker leaves the request unanswered. Group is answered only for
  // lParam 1 and Paging only for lParam 0; the other known codes answer whatever lParam is.
  switch (code) {
    case KxChannelCommand::Group: return lParam == 1 ? "SameGroup" : nullptr;
    case KxChannelCommand::AutoBleed: return "AutoBleed";
    case KxChannelCommand::BleedLine: return "BleedLine";
    case KxChannelCommand::StandardSize: return "StandardSize";
    case KxChannelCommand::StandardBorder: return "StandardBorder";
    case KxChannelCommand::Paging: return lParam == 0 ? "AutoPage" : nullptr;
    default: return nullptr;
  }
}

}  // namespace

// The timer is parented to qApp, so it outlives the caller and fires inside any event loop, a
// modal dialog's exec included. It is stopped and scheduled for deletion before the action runs,
// so the action runs only once even if it opens a nested loop. If no such widget ever shows, it
// keeps polling every 5 ms.
void WhenShown(const char* objectName, std::function<void(QWidget*)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(5);
  const QString name = QString::fromLatin1(objectName);
  QObject::connect(poll, &QTimer::timeout, [poll, name, action]() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->objectName() == name) {
        poll->stop();
        poll->deleteLater();
        action(widget);
        return;
      }
    }
  });
  poll->start();
}

// ASSERT_NE in a void helper returns only from this helper, so the calling test keeps running
// after the failure is recorded.
void SetSpinBox(QWidget* dialog, const char* name, double value) {
  auto* box = dialog->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
  ASSERT_NE(box, nullptr) << name;
  box->setValue(value);
}

void Click(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

bool ScriptedAction::Check(Actions::KxActionParameter& parameter) {
  return check ? check(parameter) : KxBaseAction::Check(parameter);
}
void ScriptedAction::BeforeRun(Actions::KxActionParameter& parameter) {
  if (beforeRun) beforeRun(parameter);
}
// Success is set first, so a scripted run step can overwrite it, and an action with no run step
// reports success.
void ScriptedAction::Run(Actions::KxActionParameter& parameter) {
  parameter.status = Actions::kxStatusSuccess;
  if (run) run(parameter);
}
void ScriptedAction::AfterRun(Actions::KxActionParameter& parameter) {
  // Counted even when no afterRun step is scripted.
  ++afterRunCalls;
  if (afterRun) afterRun(parameter);
}

// rootExtra is spliced into the root object right after "name", so it must start with a comma,
// e.g. `,"selection":["r3"]`. Layer 1 is the guides layer and layer 2, "图层 1", is active and holds
// the shapes.
std::string PageJson(const std::string& shapes, const std::string& rootExtra) {
  return R"({"format":"kx-standin-document","version":1,"name":"test.cdr")" + rootExtra +
         R"(,"pages":[{"size":[210,297],"activeLayer":2,"layers":[{"kind":"guides","name":"辅助线"},)"
         R"({"name":"图层 1","shapes":[)" +
         shapes + "]}]}]}";
}

std::string Rect(const std::string& label, double left, double bottom, double right, double top,
                 const std::string& extra) {
  std::ostringstream json;
  // Twelve significant digits keep values such as 210.1 exact in the JSON; extra goes inside the
  // object and must start with a comma.
  json.precision(12);
  json << R"({"label":")" << label << R"(","type":1,"box":[)" << left << "," << bottom << "," << right << "," << top
       << "]" << extra << "}";
  return json.str();
}

ActionTest::ActionTest() {
  EnsureApplication();
  mainWindow = kx::CreateHostMainWindow();
  ownContext_ = std::make_unique<KxPluginContext>();
  context = ownContext_.get();
  previous_ = g_pluginContext;
  g_pluginContext = context;
  context->application = host.application();
  context->mainWindow = mainWindow;

  // The category is a process-wide singleton, so earlier tests' appenders are removed first. The
  // "%m%n" pattern writes bare messages one per line, which is what Logged compares against.
  // Logging is set up before CreateActions so lines written while the actions are created are
  // captured.
  log4cpp::Category& category = log4cpp::Category::getInstance("KxActionTests");
  category.removeAllAppenders();
  auto* appender = new log4cpp::OstreamAppender("KxActionTestsAppender", &log_);
  auto* layout = new log4cpp::PatternLayout();
  layout->setConversionPattern("%m%n");
  appender->setLayout(layout);
  category.addAppender(appender);
  category.setPriority(log4cpp::Priority::DEBUG);
  context->category = &category;

  context->CreateActions();
  context->communicator = new Communicator();
  context->communicator->Create(mainWindow);
  facade = new TestFacade(mainWindow);
  facade->LogIn();
  context->ui = facade;
}

ActionTest::~ActionTest() {
  // The docker goes first because it was handed the communicator's window, and the communicator is
  // destroyed before the actions. The appenders are removed here because the appender points at
  // log_, which is destroyed only after this body.
  docker.reset();
  delete facade;
  context->ui = nullptr;
  context->communicator->Destroy();
  delete context->communicator;
  context->communicator = nullptr;
  context->DestroyActions();
  log4cpp::Category::getInstance("KxActionTests").removeAllAppenders();
  context->category = nullptr;
  g_pluginContext = previous_;
  DestroyWindow(mainWindow);
}

kxhost::Document ActionTest::Open(const std::string& json) {
  document = host.openJson(json);
  return document;
}

// Index 2 because PageJson puts the guides layer first.
kxhost::Layer ActionTest::WorkLayer() const { return document.ActivePage().Layers().Item(2); }

void ActionTest::Select(const std::vector<std::string>& labels) {
  document.ClearSelection();
  for (const std::string& label : labels) document.byLabel(label).AddToSelection();
}

bool ActionTest::Logged(const std::string& line) const { return LoggedCount(line) > 0; }

// Whole lines must match exactly; a substring does not count.
int ActionTest::LoggedCount(const std::string& line) const {
  std::istringstream lines(log_.str());
  int count = 0;
  for (std::string each; std::getline(lines, each);) count += each == line;
  return count;
}

// Only message-box requests count; caption and text are narrowed through QString to UTF-8.
std::vector<std::string> ActionTest::Boxes() const {
  std::vector<std::string> boxes;
  for (const auto& request : dialogs.Requests()) {
    if (request.kind == kx::test::DialogKind::MessageBox)
      boxes.push_back(Narrow(request.caption) + "|" + Narrow(request.text));
  }
  return boxes;
}

// A new FakeDocker replaces any earlier one. It answers to the communicator's window, and
// AnswerKind decides which requests get an answer.
FakeDocker& ActionTest::ShowDocker() {
  host.application().FrameWork().ShowDocker(KxDocker::kGuid);
  docker = std::make_unique<FakeDocker>(mainWindow);
  docker->answerTo = context->communicator->Window();
  docker->answerKind = &AnswerKind;
  return *docker;
}
