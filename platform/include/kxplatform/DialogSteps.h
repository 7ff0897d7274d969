#pragma once
// Scripted steps for the plug-in's own Qt dialogs and windows: what a person
// would do, queued by dialog name and done inside the dialog's own loop as
// soon as it shows, so nothing waits for a person.
//
// NAME is a top-level widget's object name, its class name or its title.
// Steps for one NAME run in order; a step that ends the showing (a click on
// "确定", a close) leaves the rest for the next showing. A modal dialog that
// shows with no step left (or still shows FieldTimeout() after its steps ran
// out) is closed as its title-bar close button would, and reported. Message boxes and file
// dialogs are not steps: ScriptedDialogs answers them.
//
// FIELD is a child's object name; FIELD[TEXT] picks, among several with that
// name, the one whose text is TEXT; TABLE[ROW,COL] is a cell of an item view,
// ROW counted as `show TABLE` lists rows (parents before children, from 0).
// A step waits up to FieldTimeout() for its field (and row) to be present and
// enabled, then fails; a value the field cannot take fails at once.
//
// Values: a number (spin box, slider), an index from 0 (combo box, tab
// widget, item view row), the text (editable combo box, line or text edit,
// table cell through its delegate), 0 or 1 (check box, radio button: changed
// by a real click). All of it runs on the Qt application's thread.
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace kx::test {

enum class StepAction { Set, Click, Show, Close, Grab };

struct DialogStep {
  StepAction action = StepAction::Close;
  std::string field;  // set, click, show
  std::string value;  // set; grab: the PNG's path
  std::string where;  // where the step comes from ("session.txt:12"); starts its messages
};

// A step that cannot be done; the text names the step's source.
class DialogStepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class WindowState { Absent, Hidden, Visible };

class KX_PLATFORM_API DialogSteps {
 public:
  // Watches the Qt application (which must exist) while the object lives;
  // one at a time per process.
  DialogSteps();
  ~DialogSteps();
  DialogSteps(const DialogSteps&) = delete;
  DialogSteps& operator=(const DialogSteps&) = delete;

  // Queues a step for the next showing of NAME.
  void Queue(const std::string& name, const DialogStep& step);
  void Set(const std::string& name, const std::string& field, const std::string& value);
  void Click(const std::string& name, const std::string& field);
  void Show(const std::string& name, const std::string& field);
  void Close(const std::string& name);
  // Saves a PNG of the dialog as it is drawn at this point of its steps.
  void GrabWhenShown(const std::string& name, const std::string& pngPath);

  // Lines printed by `show` steps ("FIELD VALUE", or one line per row of an
  // item view: FIELD, depth and column texts, tab-separated), in order.
  std::vector<std::string> Shown() const;
  // Steps that failed (each fails the run), and modal dialogs closed for
  // want of a step (reports only), in order.
  std::vector<std::string> Failures() const;
  std::vector<std::string> Reports() const;
  // Called as each line, failure or report happens.
  void OnShown(std::function<void(const std::string&)> handler);
  void OnFailure(std::function<void(const std::string&)> handler);
  void OnReport(std::function<void(const std::string&)> handler);

  // Steps still queued: "where: NAME step" each.
  std::vector<std::string> Unused() const;
  // Names with steps queued that never showed.
  std::vector<std::string> NeverShown() const;

  // Modeless windows, at once. A missing window, field, row or a disabled
  // control (after FieldTimeout()), or a bad value throws DialogStepError.
  static WindowState StateOf(const std::string& name);
  // Returns the lines a show step prints (none for the other steps).
  std::vector<std::string> RunNow(const std::string& name, const DialogStep& step);
  void Grab(const std::string& name, const std::string& pngPath, const std::string& where = "");

  // How long a step waits for its field or row: 20 s unless set.
  std::chrono::milliseconds FieldTimeout() const;
  void SetFieldTimeout(std::chrono::milliseconds timeout);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace kx::test
