// The step queue and the watcher that runs steps inside each dialog's loop.
#include "kxplatform/DialogSteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <map>
#include <set>

#include "WidgetSteps.h"

namespace kx::test {

using detail::StepOutcome;
using detail::StepResult;
using Clock = std::chrono::steady_clock;

// Shared through shared_ptr by DialogSteps, the watcher and pending timer callbacks, so a callback
// fired after the DialogSteps is gone still finds the state with active false and does nothing.
struct DialogSteps::State {
  bool active = true;
  // Steps wait per window name and run front to back; shownNames collects each queued name whose
  // window showed, even with its queue empty.
  std::map<std::string, std::deque<DialogStep>> queues;
  std::set<std::string> shownNames;
  std::vector<std::string> shown, failures, reports;
  std::function<void(const std::string&)> onShown, onFailure, onReport;
  // How long a step waits for its field, and how long a modal dialog with no step left may stay
  // open before it is closed.
  std::chrono::milliseconds timeout{20000};

  void Print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      shown.push_back(line);
      if (onShown) onShown(line);
    }
  }
  void Fail(const std::string& failure) {
    failures.push_back(failure);
    if (onFailure) onFailure(failure);
  }
  void Report(const std::string& report) {
    reports.push_back(report);
    if (onReport) onReport(report);
  }
};

namespace {

using StatePtr = std::shared_ptr<DialogSteps::State>;

// The names a window answers to: object name, class name, title.
std::vector<std::string> NamesOf(QWidget* w) {
  std::vector<std::string> names;
  // Object name, class name and title in that order, skipping empty ones; the first gives the
  // report name.
  for (const QString& n : {w->objectName(), QString::fromLatin1(w->metaObject()->className()), w->windowTitle()})
    if (!n.isEmpty()) names.push_back(n.toStdString());
  return names;
}

// Counts a window's showings, to tell one showing from the next.
constexpr const char* kShowingProperty = "kxDialogStepsShowing";

bool Modal(QWidget* w) { return w->isModal() || w->testAttribute(Qt::WA_ShowModal); }

// Windows the steps are for: not message boxes and file dialogs (scripted
// answers take those), menus, tool tips or pop-ups.
bool StepWindow(QWidget* w) {
  if (!w->isWindow() || qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w) || qobject_cast<QMenu*>(w))
    return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// Prefers a visible match and otherwise remembers the first hidden one; without a widget
// application there are no windows to search, so it returns null.
QWidget* FindWindow(const std::string& name, bool visibleOnly) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  QWidget* hidden = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!StepWindow(w)) continue;
    for (const std::string& n : NamesOf(w)) {
      if (n != name) continue;
      if (w->isVisible()) return w;
      if (!hidden) hidden = w;
    }
  }
  return visibleOnly ? nullptr : hidden;
}

std::string Located(const DialogStep& step, const std::string& text) {
  return step.where.empty() ? text : step.where + ": " + text;
}

std::string ReportName(QWidget* w) {
  const std::vector<std::string> names = NamesOf(w);
  return names.empty() ? "a dialog" : names.front();
}

void CloseUnscripted(const StatePtr& state, QWidget* w, const std::string& why) {
  state->Report(ReportName(w) + " \"" + w->windowTitle().toStdString() + "\" " + why +
                "; closed as by its close button");
  w->close();
}

// Runs NAME's steps on the showing window until one ends the showing, one
// must wait for its field (then again a little later) or none is left.
void RunShowing(const StatePtr& state, QPointer<QWidget> w, const std::string& name, Clock::time_point deadline) {
  // Stops when the steps are deactivated, the window is deleted (the QPointer turns null) or it is
  // hidden.
  while (state->active && w && w->isVisible()) {
    std::deque<DialogStep>& queue = state->queues[name];
    if (queue.empty()) {
      // The last step may end the showing later (a login answered by a
      // thread): a modal dialog is closed only if it still shows after the
      // steps' wait, well before the watchdog would.
      if (Modal(w)) {
        // The showing counter is captured so the timer acts only on this showing; if the dialog
        // closed and showed again, the counter differs and nothing is closed.
        const QVariant showing = w->property(kShowingProperty);
        QTimer::singleShot(state->timeout, w, [state, w, name, showing] {
          if (state->active && w && w->isVisible() && w->property(kShowingProperty) == showing &&
              state->queues[name].empty())
            CloseUnscripted(state, w, "has no step left");
        });
      }
      return;
    }
    const DialogStep step = queue.front();
    queue.pop_front();  // before the step: it may show this dialog's next showing
    StepResult result = detail::ApplyStep(w, step);
    if (result.outcome == StepOutcome::Done) {
      state->Print(result.shown);
      // Clearing the deadline gives the next step its own full wait.
      deadline = Clock::time_point();
      continue;
    }
    if (result.outcome == StepOutcome::NotReady) {
      const Clock::time_point now = Clock::now();
      // The deadline is set at the first NotReady and carried through the 50 ms retries, so with
      // the 20 s default a step is tried about 400 times before failing.
      if (deadline == Clock::time_point()) deadline = now + state->timeout;
      if (now < deadline) {
        state->queues[name].push_front(step);
        QTimer::singleShot(50, w, [state, w, name, deadline] { RunShowing(state, w, name, deadline); });
        return;
      }
      // A 20000 ms timeout appends " (waited 20 s)".
      result.reason += " (waited " + QString::number(state->timeout.count() / 1000.0).toStdString() + " s)";
    }
    state->Fail(Located(step, "dialog " + name + " " + detail::StepText(step) + ": " + result.reason));
    state->queues[name].clear();  // the rest were meant for what this step should have done
    // A modal dialog is closed after a failure so its event loop does not block the program.
    if (w && w->isVisible() && Modal(w)) w->close();
    return;
  }
}

class StepWatcher : public QObject {
 public:
  explicit StepWatcher(StatePtr state) : state_(std::move(state)) {}

  // Always returns false, so each event still reaches its widget; the filter only schedules work.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!StepWindow(w)) return false;
    std::string key;
    for (const std::string& n : NamesOf(w)) {
      auto it = state_->queues.find(n);
      if (it == state_->queues.end()) continue;
      state_->shownNames.insert(n);
      // The first name with steps left picks the queue; every queued name the window answers to is
      // marked shown, even an empty one.
      if (key.empty() && !it->second.empty()) key = n;
    }
    // Bumped on every Show, which lets the delayed close in RunShowing tell showings apart.
    w->setProperty(kShowingProperty, w->property(kShowingProperty).toInt() + 1);
    QPointer<QWidget> guard(w);
    StatePtr state = state_;
    if (!key.empty()) {
      // The zero delay runs the steps after the show event, inside the dialog's own event loop; w
      // as context drops the timer if the window is deleted.
      QTimer::singleShot(0, w, [state, guard, key] { RunShowing(state, guard, key, Clock::time_point()); });
    } else if (Modal(w)) {
      // A modal dialog with no steps would block the program, so it is closed as soon as it shows.
      QTimer::singleShot(0, w, [state, guard] {
        if (state->active && guard && guard->isVisible()) CloseUnscripted(state, guard, "showed with no step for it");
      });
    }
    return false;
  }

 private:
  StatePtr state_;
};

// One watcher for the whole process; a new DialogSteps replaces the previous one's.
QPointer<StepWatcher>& Watcher() {
  static QPointer<StepWatcher> watcher;
  return watcher;
}

}  // namespace

DialogSteps::DialogSteps() : state_(std::make_shared<State>()) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) throw std::logic_error("DialogSteps needs a Qt application");
  // Deleting the previous watcher also removes its event filter, so only the newest queues react
  // to windows.
  delete Watcher().data();
  Watcher() = new StepWatcher(state_);
  Watcher()->setParent(app);
  app->installEventFilter(Watcher());
}

DialogSteps::~DialogSteps() {
  // Deactivated before the watcher goes, so timers already queued stop at their active check.
  state_->active = false;
  delete Watcher().data();
}

void DialogSteps::Queue(const std::string& name, const DialogStep& step) { state_->queues[name].push_back(step); }

void DialogSteps::Set(const std::string& name, const std::string& field, const std::string& value) {
  Queue(name, {StepAction::Set, field, value, ""});
}
void DialogSteps::Click(const std::string& name, const std::string& field) {
  Queue(name, {StepAction::Click, field, "", ""});
}
void DialogSteps::Show(const std::string& name, const std::string& field) {
  Queue(name, {StepAction::Show, field, "", ""});
}
void DialogSteps::Close(const std::string& name) { Queue(name, {StepAction::Close, "", "", ""}); }
void DialogSteps::GrabWhenShown(const std::string& name, const std::string& pngPath) {
  Queue(name, {StepAction::Grab, "", pngPath, ""});
}

std::vector<std::string> DialogSteps::Shown() const { return state_->shown; }
std::vector<std::string> DialogSteps::Failures() const { return state_->failures; }
std::vector<std::string> DialogSteps::Reports() const { return state_->reports; }
void DialogSteps::OnShown(std::function<void(const std::string&)> handler) { state_->onShown = std::move(handler); }
void DialogSteps::OnFailure(std::function<void(const std::string&)> handler) { state_->onFailure = std::move(handler); }
void DialogSteps::OnReport(std::function<void(const std::string&)> handler) { state_->onReport = std::move(handler); }

// Lists each step still queued, with its location, for reporting after a run.
std::vector<std::string> DialogSteps::Unused() const {
  std::vector<std::string> unused;
  for (const auto& [name, queue] : state_->queues)
    for (const DialogStep& step : queue)
      unused.push_back(Located(step, "dialog " + name + " " + detail::StepText(step)));
  return unused;
}

// Names that still have steps but never showed a window; a name that showed and still has steps
// appears in Unused only.
std::vector<std::string> DialogSteps::NeverShown() const {
  std::vector<std::string> names;
  for (const auto& [name, queue] : state_->queues)
    if (!queue.empty() && !state_->shownNames.count(name)) names.push_back(name);
  return names;
}

WindowState DialogSteps::StateOf(const std::string& name) {
  QWidget* w = FindWindow(name, false);
  return !w ? WindowState::Absent : w->isVisible() ? WindowState::Visible : WindowState::Hidden;
}

// Runs one step at once on a visible window, letting events run up to 50 ms between tries, and
// throws on failure instead of recording it.
std::vector<std::string> DialogSteps::RunNow(const std::string& name, const DialogStep& step) {
  const std::string what = "window " + name + " " + detail::StepText(step);
  QPointer<QWidget> w = FindWindow(name, true);
  if (!w) throw DialogStepError(Located(step, what + ": no window " + name + " is showing"));
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    StepResult result = detail::ApplyStep(w, step);
    if (result.outcome == StepOutcome::Done) {
      state_->Print(result.shown);
      return result.shown;
    }
    if (result.outcome == StepOutcome::NotReady && waited.elapsed() < state_->timeout.count()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      // Processing events can close or delete the window, so it is checked again before the next
      // try.
      if (!w || !w->isVisible()) throw DialogStepError(Located(step, what + ": the window closed"));
      continue;
    }
    throw DialogStepError(Located(step, what + ": " + result.reason));
  }
}

void DialogSteps::Grab(const std::string& name, const std::string& pngPath, const std::string& where) {
  QWidget* w = FindWindow(name, true);
  const std::string what = where.empty() ? "" : where + ": ";
  if (!w) throw DialogStepError(what + "window " + name + " grab: no window " + name + " is showing");
  const std::string why = detail::WriteGrab(w, pngPath);
  if (!why.empty()) throw DialogStepError(what + "window " + name + " grab: " + why);
}

std::chrono::milliseconds DialogSteps::FieldTimeout() const { return state_->timeout; }
// RunShowing waits and modal close timers started after this use the new value; RunNow compares
// against it on every try.
void DialogSteps::SetFieldTimeout(std::chrono::milliseconds timeout) { state_->timeout = timeout; }

}  // namespace kx::test
