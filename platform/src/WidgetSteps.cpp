// Fields of a showing window: found by object name (and text), set, clicked
// and read as a person would.
#include "WidgetSteps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QValidator>

#include <cmath>
#include <string_view>

#include "kxplatform/FileReplace.h"

namespace kx::detail {
namespace {

// toStdString encodes the text as UTF-8.
std::string Utf8(const QString& text) { return text.toStdString(); }

// FIELD, FIELD[TEXT] or TABLE[ROW,COL].
struct FieldRef {
  // The object name, which is the text before '['.
  QString name;
  // Set only when '[' follows a non-empty name and the spec ends with ']'.
  bool bracket = false;
  // Everything between the brackets: a caption to match, or ROW,COL.
  QString text;
  // True only when the bracket text is two whole numbers that both fit in an int.
  bool cell = false;
  int row = 0, column = 0;
};

// "grid[ 2 , 3 ]" gives name "grid", text " 2 , 3 ", cell true, row 2 and column 3. "ok[&Save]"
// gives bracket text "&Save" with no cell. "[x]" has '[' at 0, so the whole spec becomes the name.
FieldRef ParseField(const std::string& field) {
  FieldRef ref;
  const QString spec = QString::fromStdString(field);
  const int open = spec.indexOf('[');
  if (open <= 0 || !spec.endsWith(']')) {
    ref.name = spec;
    return ref;
  }
  ref.name = spec.left(open);
  ref.bracket = true;
  ref.text = spec.mid(open + 1, spec.size() - open - 2);
  static const QRegularExpression cell(QStringLiteral("^\\s*(\\d+)\\s*,\\s*(\\d+)\\s*$"));
  const QRegularExpressionMatch m = cell.match(ref.text);
  if (m.hasMatch()) {
    bool rowOk = false, columnOk = false;
    ref.row = m.captured(1).toInt(&rowOk);
    ref.column = m.captured(2).toInt(&columnOk);
    // Digits too large for int make toInt fail, so cell stays false and the text is treated as a
    // caption.
    ref.cell = rowOk && columnOk;
  }
  return ref;
}

// Drops each '&' not followed by another '&': "&Save" gives "Save" and "&&" gives "&".
QString WithoutMnemonic(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// The text a person reads on a field, to tell fields of one name apart.
QString Caption(QWidget* w) {
  // Checks buttons, labels, group boxes and line edits in turn, falling back to the window title.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return w->windowTitle();
}

// The field, or the reason it cannot be had now.
QWidget* FindField(QWidget* root, const FieldRef& ref, StepResult* problem) {
  // Searches all descendants, and adds the root itself when its own object name matches.
  QList<QWidget*> found = root->findChildren<QWidget*>(ref.name);
  if (root->objectName() == ref.name) found.prepend(root);
  // Bracket text is matched against captions unless it is a cell index and exactly one widget of
  // that name is an item view. "grid[1,2]" on a single table picks a cell, but with two widgets
  // named grid, "1,2" is looked for as caption text.
  const bool byText = ref.bracket && !(ref.cell && found.size() == 1 && qobject_cast<QAbstractItemView*>(found[0]));
  if (byText) {
    QList<QWidget*> matching;
    for (QWidget* w : found)
      if (Caption(w) == ref.text || WithoutMnemonic(Caption(w)) == ref.text) matching.push_back(w);
    // A missing name or an unmatched caption is reported with StepNotReady. More than one match,
    // below, is reported with StepFailed instead.
    if (found.isEmpty()) {
      *problem = StepNotReady("there is no field " + Utf8(ref.name));
      return nullptr;
    }
    if (matching.isEmpty()) {
      *problem = StepNotReady("no field " + Utf8(ref.name) + " reads \"" + Utf8(ref.text) + "\"");
      return nullptr;
    }
    found = matching;
  }
  if (found.isEmpty()) {
    *problem = StepNotReady("there is no field " + Utf8(ref.name));
    return nullptr;
  }
  if (found.size() > 1) {
    *problem = StepFailed(std::to_string(found.size()) + " fields are named " + Utf8(ref.name) + "; pick one with " +
                          Utf8(ref.name) + "[TEXT]");
    return nullptr;
  }
  return found.front();
}

// Uses the C locale, so '.' is the decimal point whatever the user's locale. Surrounding blanks
// are trimmed, and infinities and NaN are refused; " 2.5 " gives 2.5.
bool ParseNumber(const std::string& text, double* value) {
  bool ok = false;
  *value = QLocale::c().toDouble(QString::fromStdString(text).trimmed(), &ok);
  return ok && std::isfinite(*value);
}

// Formats the bounds with QString::number, so a minimum of 0 and a maximum of 99.5 read "0 to
// 99.5".
StepResult RangeError(const std::string& name, double min, double max, const std::string& value) {
  return StepFailed(name + " takes " + Utf8(QString::number(min)) + " to " + Utf8(QString::number(max)) + ", not '" +
                    value + "'");
}

// A double spin box takes any number and an int spin box a whole number. Values outside the range
// fail rather than being clamped, and any other spin box kind fails with "takes no value".
StepResult SetSpinBox(QAbstractSpinBox* box, const std::string& name, const std::string& value) {
  if (auto* d = qobject_cast<QDoubleSpinBox*>(box)) {
    double v = 0;
    if (!ParseNumber(value, &v)) return StepFailed(name + " takes a number, not '" + value + "'");
    if (v < d->minimum() || v > d->maximum()) return RangeError(name, d->minimum(), d->maximum(), value);
    d->setValue(v);
  } else if (auto* s = qobject_cast<QSpinBox*>(box)) {
    long long v = 0;
    if (!ParseIndex(value, &v)) return StepFailed(name + " takes a whole number, not '" + value + "'");
    if (v < s->minimum() || v > s->maximum()) return RangeError(name, s->minimum(), s->maximum(), value);
    s->setValue(static_cast<int>(v));
  } else {
    return StepFailed(name + " takes no value");
  }
  // As when the person leaves the field.
  QMetaObject::invokeMethod(box, "editingFinished");
  return StepDone();
}

// An editable combo takes any text. Otherwise the value is an item index from 0: with 3 items, "3"
// fails with "has no item 3 (it has 3)".
StepResult SetComboBox(QComboBox* combo, const std::string& name, const std::string& value) {
  if (combo->isEditable()) {
    combo->setCurrentText(QString::fromStdString(value));
    if (combo->lineEdit()) QMetaObject::invokeMethod(combo->lineEdit(), "editingFinished");
    return StepDone();
  }
  long long index = 0;
  if (!ParseIndex(value, &index)) return StepFailed(name + " takes an item index from 0, not '" + value + "'");
  if (index < 0 || index >= combo->count())
    return StepFailed(name + " has no item " + value + " (it has " + std::to_string(combo->count()) + ")");
  const int i = static_cast<int>(index);
  combo->setCurrentIndex(i);
  // A person's pick, which setCurrentIndex alone does not signal.
  QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, i));
  // Also sends the picked item's text, as a person's pick would.
  QMetaObject::invokeMethod(combo, "textActivated", Q_ARG(QString, combo->itemText(i)));
  return StepDone();
}

// Takes only "0" or "1". A button already in the wanted state is left alone, with no click and no
// signals. An auto-exclusive radio button cannot be turned off by clicking it, so that case fails
// instead.
StepResult SetCheckable(QAbstractButton* button, const std::string& name, const std::string& value) {
  if (value != "0" && value != "1") return StepFailed(name + " takes 0 or 1, not '" + value + "'");
  const bool want = value == "1";
  if (button->isChecked() == want) return StepDone();
  if (!want && qobject_cast<QRadioButton*>(button) && button->autoExclusive())
    return StepFailed(name + " is a radio button: set another one to 1 instead");
  button->click();
  // Catches a click that left the state unchanged.
  if (button->isChecked() != want) return StepFailed(name + " did not change when clicked");
  return StepDone();
}

// A click on the group's check box: toggled, then clicked.
StepResult SetGroupBox(QGroupBox* group, const std::string& name, const std::string& value) {
  // Takes only "0" or "1", and does nothing when the group is already in the wanted state.
  if (value != "0" && value != "1") return StepFailed(name + " takes 0 or 1, not '" + value + "'");
  const bool want = value == "1";
  if (group->isChecked() == want) return StepDone();
  group->setChecked(want);
  QMetaObject::invokeMethod(group, "clicked", Q_ARG(bool, want));
  return StepDone();
}

// A line edit's validator may refuse the text outright; an Intermediate result is accepted.
// textEdited and editingFinished are then invoked as if the text were typed. Plain and rich text
// edits only get setPlainText, and any other widget fails.
StepResult SetText(QWidget* field, const std::string& name, const std::string& value) {
  const QString text = QString::fromStdString(value);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    if (edit->isReadOnly()) return StepFailed(name + " is read-only");
    if (const QValidator* validator = edit->validator()) {
      QString copy = text;
      int pos = 0;
      if (validator->validate(copy, pos) == QValidator::Invalid)
        return StepFailed(name + " does not take '" + value + "'");
    }
    edit->setText(text);
    QMetaObject::invokeMethod(edit, "textEdited", Q_ARG(QString, text));
    QMetaObject::invokeMethod(edit, "editingFinished");
    return StepDone();
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
    if (edit->isReadOnly()) return StepFailed(name + " is read-only");
    edit->setPlainText(text);
    return StepDone();
  }
  if (auto* edit = qobject_cast<QTextEdit*>(field)) {
    if (edit->isReadOnly()) return StepFailed(name + " is read-only");
    edit->setPlainText(text);
    return StepDone();
  }
  return StepFailed(name + " takes no value");
}

// An item view with a cell reference goes to SetCell, and one without goes to SetViewRow. Every
// other widget goes to SetWidgetValue.
StepResult SetOnField(QWidget* field, const FieldRef& ref, const std::string& name, const std::string& value) {
  auto* view = qobject_cast<QAbstractItemView*>(field);
  if (view && ref.cell) return SetCell(view, name, ref.row, ref.column, value);
  if (view) return SetViewRow(view, name, value);
  return SetWidgetValue(field, name, value);
}

// Only a cell of an item view or a button can be clicked. Any other widget fails.
StepResult ClickOnField(QWidget* field, const FieldRef& ref, const std::string& name) {
  auto* view = qobject_cast<QAbstractItemView*>(field);
  if (view && ref.cell) return ClickCell(view, name, ref.row, ref.column);
  auto* button = qobject_cast<QAbstractButton*>(field);
  if (!button) return StepFailed(name + " is not a button");
  button->click();
  return StepDone();
}

// On success, adds "NAME VALUE" to shown; a spin box named count showing 3 gives "count 3".
StepResult ShowField(QWidget* field, const FieldRef& ref, const std::string& name) {
  auto* view = qobject_cast<QAbstractItemView*>(field);
  if (view && ref.cell) return ShowCell(view, name, ref.row, ref.column);
  if (view) return ShowRows(view, name);
  QString value;
  if (!WidgetValue(field, &value)) return StepFailed(name + " shows no value");
  StepResult result;
  result.shown.push_back(name + " " + Utf8(value));
  return result;
}

}  // namespace

// Trims blanks and parses base 10, so signs are allowed and "1.0" fails. Negative numbers parse,
// and callers check the range.
bool ParseIndex(const std::string& text, long long* value) {
  bool ok = false;
  *value = QString::fromStdString(text).trimmed().toLongLong(&ok, 10);
  return ok;
}

// The order of tests matters: spin boxes, combos, sliders, tabs, buttons, then checkable group
// boxes. A group box that is not checkable falls through to SetText, which fails with "takes no
// value".
StepResult SetWidgetValue(QWidget* field, const std::string& name, const std::string& value) {
  if (auto* box = qobject_cast<QAbstractSpinBox*>(field)) return SetSpinBox(box, name, value);
  if (auto* combo = qobject_cast<QComboBox*>(field)) return SetComboBox(combo, name, value);
  // Sliders take a whole number within their range, checked before setValue, with no clamping.
  if (auto* slider = qobject_cast<QAbstractSlider*>(field)) {
    long long v = 0;
    if (!ParseIndex(value, &v)) return StepFailed(name + " takes a whole number, not '" + value + "'");
    if (v < slider->minimum() || v > slider->maximum())
      return RangeError(name, slider->minimum(), slider->maximum(), value);
    slider->setValue(static_cast<int>(v));
    return StepDone();
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(field)) {
    long long index = 0;
    if (!ParseIndex(value, &index) || index < 0 || index >= tabs->count())
      return StepFailed(name + " has no tab '" + value + "' (it has " + std::to_string(tabs->count()) + ")");
    tabs->setCurrentIndex(static_cast<int>(index));
    return StepDone();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(field)) {
    if (!button->isCheckable()) return StepFailed(name + " is a button: click it");
    return SetCheckable(button, name, value);
  }
  if (auto* group = qobject_cast<QGroupBox*>(field); group && group->isCheckable())
    return SetGroupBox(group, name, value);
  return SetText(field, name, value);
}

// Reads what a person sees: spin box text as displayed, "checked" or "unchecked" for checkable
// buttons and group boxes, and the caption otherwise. Returns false for any widget type not
// listed, leaving *value untouched.
bool WidgetValue(QWidget* field, QString* value) {
  if (auto* box = qobject_cast<QAbstractSpinBox*>(field))
    *value = box->text();
  else if (auto* combo = qobject_cast<QComboBox*>(field))
    *value = combo->currentText();
  else if (auto* edit = qobject_cast<QLineEdit*>(field))
    *value = edit->text();
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(field))
    *value = edit->toPlainText();
  else if (auto* edit = qobject_cast<QTextEdit*>(field))
    *value = edit->toPlainText();
  else if (auto* button = qobject_cast<QAbstractButton*>(field))
    *value = button->isCheckable() ? QString(button->isChecked() ? "checked" : "unchecked") : button->text();
  else if (auto* label = qobject_cast<QLabel*>(field))
    *value = label->text();
  else if (auto* tabs = qobject_cast<QTabWidget*>(field))
    *value = tabs->tabText(tabs->currentIndex());
  else if (auto* slider = qobject_cast<QAbstractSlider*>(field))
    *value = QString::number(slider->value());
  else if (auto* bar = qobject_cast<QProgressBar*>(field))
    *value = bar->text();
  else if (auto* group = qobject_cast<QGroupBox*>(field))
    *value = group->isCheckable() ? QString(group->isChecked() ? "checked" : "unchecked") : group->title();
  else
    return false;
  return true;
}

// The grab is encoded to PNG in memory first, so an encoding failure writes no file. Returns an
// empty string on success, otherwise the reason.
std::string WriteGrab(QWidget* widget, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !widget->grab().save(&buffer, "PNG")) return "cannot encode it";
  const std::string why =
      kx::ReplaceFileFollowingLinks(path, std::string_view(png.constData(), static_cast<size_t>(png.size())));
  return why.empty() ? why : "cannot write " + path + ": " + why;
}

// Close and Grab act on the root without looking for a field. Show works on disabled fields, while
// Set and Click report a disabled field as not ready. Any action that is not Set or Show is
// handled as a click.
StepResult ApplyStep(QWidget* root, const kx::test::DialogStep& step) {
  using kx::test::StepAction;
  if (step.action == StepAction::Close) {
    root->close();
    return StepDone();
  }
  if (step.action == StepAction::Grab) {
    // Layouts still pending (a list filled just now) are applied first, as
    // they would be before the dialog is painted on screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::string why = WriteGrab(root, step.value);
    return why.empty() ? StepDone() : StepFailed("grab: " + why);
  }
  const FieldRef ref = ParseField(step.field);
  StepResult problem;
  QWidget* field = FindField(root, ref, &problem);
  if (!field) return problem;
  if (step.action == StepAction::Show) return ShowField(field, ref, step.field);
  if (!field->isEnabled()) return StepNotReady(step.field + " is disabled");
  if (step.action == StepAction::Set) return SetOnField(field, ref, step.field, step.value);
  return ClickOnField(field, ref, step.field);
}

// A Set of field "age" to "7" gives "set age=7". A value outside the listed actions gives "?".
std::string StepText(const kx::test::DialogStep& step) {
  switch (step.action) {
    case kx::test::StepAction::Set: return "set " + step.field + "=" + step.value;
    case kx::test::StepAction::Click: return "click " + step.field;
    case kx::test::StepAction::Show: return "show " + step.field;
    case kx::test::StepAction::Close: return "close";
    case kx::test::StepAction::Grab: return "grab " + step.value;
  }
  return "?";
}

}  // namespace kx::detail
