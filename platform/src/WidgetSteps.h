#pragma once
// One dialog step done on a showing window: finding its field, setting,
// clicking and reading values as a person would.
#include <QString>

#include <string>
#include <vector>

#include "kxplatform/DialogSteps.h"

class QAbstractItemView;
class QWidget;

namespace kx::detail {

enum class StepOutcome { Done, NotReady, Failed };

struct StepResult {
  StepOutcome outcome = StepOutcome::Done;
  std::string reason;              // NotReady, Failed
  std::vector<std::string> shown;  // show
};

inline StepResult StepDone() { return {}; }
inline StepResult StepNotReady(std::string reason) { return {StepOutcome::NotReady, std::move(reason), {}}; }
inline StepResult StepFailed(std::string reason) { return {StepOutcome::Failed, std::move(reason), {}}; }

// The step on the window `root`; NotReady while its field or row is missing
// or disabled.
StepResult ApplyStep(QWidget* root, const kx::test::DialogStep& step);

// A picture of `widget` written to `path` as a PNG, by the rule every
// writer follows (encoded in memory first). Empty when written, else
// "cannot encode it" or "cannot write PATH: reason".
std::string WriteGrab(QWidget* widget, const std::string& path);

// The step as a script line would give it: "set FIELD=VALUE", "close"...
std::string StepText(const kx::test::DialogStep& step);

// A field's value set or read as shown (also used on delegate editors).
StepResult SetWidgetValue(QWidget* field, const std::string& name, const std::string& value);
bool WidgetValue(QWidget* field, QString* value);

// Parses a whole number; false when text is not one.
bool ParseIndex(const std::string& text, long long* value);

// Item views: rows as `show` lists them, parents before children.
StepResult SetViewRow(QAbstractItemView* view, const std::string& name, const std::string& value);
StepResult SetCell(QAbstractItemView* view, const std::string& name, int row, int column, const std::string& value);
StepResult ClickCell(QAbstractItemView* view, const std::string& name, int row, int column);
StepResult ShowCell(QAbstractItemView* view, const std::string& name, int row, int column);
StepResult ShowRows(QAbstractItemView* view, const std::string& name);

}  // namespace kx::detail
