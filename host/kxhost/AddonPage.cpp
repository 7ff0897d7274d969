/*
 * Loads a docker control from a shared library and drives its widgets by name from a script. The
 * constructor opens the library, finds its Qt ActiveX factory and class-object entry points, picks
 * the control's class key and creates the control through its class factory, keeping the control
 * reference and its widget. Load shows the docker in the host frame and calls the widget's
 * onHtmlLoad slot; Set, Click and Show then find child widgets by object name to edit, press or
 * read them. Failures are reported as ScriptError with a readable message, and Close, also run by
 * the destructor, releases the control.
 */
#include "AddonPage.h"

#include "ScriptError.h"

#include <KxDockerGuid.h>

#include <ActiveQt/IAxServerObject>
#include <ActiveQt/QAxFactory>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include <dlfcn.h>

#include <charconv>
#include <utility>

namespace kxhost::app {

namespace {

constexpr const char* kControlKey = "KxCorelDRAWATL";

// The whole text must be consumed: "12" gives 12, while "12px" stops at 'p' so ptr differs from
// end, and an empty text fails with an error code; both throw.
double ParseNumber(const std::string& name, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) throw ScriptError("'" + text + "' is not a number for " + name);
  return value;
}

}  // namespace

AddonPage::AddonPage(const std::string& libraryPath) {
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror's text
  // rather than at a later call.
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    throw ScriptError("cannot load docker library " + libraryPath + ": " + (why ? why : "unknown error"));
  }
  auto instantiate = reinterpret_cast<QAxFactory* (*)()>(dlsym(library, "qax_instantiate"));
  auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(dlsym(library, "DllGetClassObject"));
  if (!instantiate || !getClassObject) throw ScriptError("docker library " + libraryPath + " is no control server");

  // The page names the control by its class key; the class id comes from the
  // library's factory, as the registry would give it.
  QAxFactory* factory = instantiate();
  QString key = QString::fromLatin1(kControlKey);
  // A library without the expected key falls back to its first listed control; only an empty list
  // is an error.
  if (!factory->featureList().contains(key)) {
    if (factory->featureList().isEmpty()) throw ScriptError("docker library " + libraryPath + " serves no control");
    key = factory->featureList().first();
  }
  const GUID clsid = qaxToGuid(factory->classID(key));

  IClassFactory* classFactory = nullptr;
  if (FAILED(getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&classFactory))) || !classFactory)
    throw ScriptError("docker library " + libraryPath + " has no class object for " + key.toStdString());
  const HRESULT created =
      classFactory->CreateInstance(nullptr, IID_IAxServerObject, reinterpret_cast<void**>(&control_));
  // The class factory is released whatever CreateInstance returned; control_ keeps the one
  // reference taken here.
  classFactory->Release();
  if (FAILED(created) || !control_) throw ScriptError("the docker control " + key.toStdString() + " cannot be created");
  widget_ = control_->widget();
  if (!widget_) {
    // A throwing constructor gets no destructor call, so the control is released here before the
    // exception leaves.
    Close();
    throw ScriptError("the docker control " + key.toStdString() + " has no widget");
  }
}

AddonPage::~AddonPage() { Close(); }

void AddonPage::Close() {
  // control_ is cleared before Release, so a second Close does nothing.
  if (control_) std::exchange(control_, nullptr)->Release();
  widget_ = nullptr;
}

void AddonPage::Load(const kxhost::Application& application, int hostWindow, int hostVersion) {
  application.FrameWork().ShowDocker(KxDocker::kGuid);
  widget_->show();
  // DirectConnection runs the slot synchronously, so the docker has handled the load before Load
  // returns; a missing slot makes invokeMethod return false.
  if (!QMetaObject::invokeMethod(widget_, "onHtmlLoad", Qt::DirectConnection, Q_ARG(int, hostWindow),
                                 Q_ARG(int, hostVersion)))
    throw ScriptError("the docker control has no onHtmlLoad(int,int)");
}

QWidget* AddonPage::Child(const std::string& name) const {
  if (!widget_) throw ScriptError("no docker is loaded (use --docker LIB)");
  // The search covers all descendants, not only direct children.
  QWidget* child = widget_->findChild<QWidget*>(QString::fromStdString(name));
  if (!child) throw ScriptError("the docker has no field or button named " + name);
  return child;
}

void AddonPage::Set(const std::string& assignment) {
  const size_t eq = assignment.find('=');
  // An empty name is rejected; an empty value reaches ParseNumber and is rejected there.
  if (eq == std::string::npos || eq == 0) throw ScriptError("expected NAME=VALUE, not '" + assignment + "'");
  const std::string name = assignment.substr(0, eq);
  const std::string text = assignment.substr(eq + 1);
  QWidget* field = Child(name);
  if (auto* box = qobject_cast<QDoubleSpinBox*>(field)) {
    box->setValue(ParseNumber(name, text));
  } else if (auto* box = qobject_cast<QSpinBox*>(field)) {
    // The cast truncates toward zero, so "2.9" sets 2.
    box->setValue(static_cast<int>(ParseNumber(name, text)));
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    const double index = ParseNumber(name, text);
    // With three items, "1" selects the second item, while "3", "-1" or "1.5" throw.
    if (index < 0 || index >= combo->count() || index != static_cast<int>(index))
      throw ScriptError(name + " has no item " + text + " (it has " + std::to_string(combo->count()) + ")");
    combo->setCurrentIndex(static_cast<int>(index));
  } else {
    throw ScriptError(name + " is neither a spin box nor a combo box");
  }
  // As when the user leaves the field.
  if (auto* box = qobject_cast<QAbstractSpinBox*>(field)) QMetaObject::invokeMethod(box, "editingFinished");
}

void AddonPage::Click(const std::string& name) {
  auto* button = qobject_cast<QAbstractButton*>(Child(name));
  if (!button) throw ScriptError(name + " is not a button");
  // Qt ignores a click on a disabled button, so this is reported instead of passing silently.
  if (!button->isEnabled()) throw ScriptError("the button " + name + " is disabled");
  button->click();
}

std::string AddonPage::Show(const std::string& name) const {
  QWidget* field = Child(name);
  QString value;
  if (auto* box = qobject_cast<QAbstractSpinBox*>(field)) {
    value = box->text();
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    value = combo->currentText();
  } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    value = edit->text();
  } else if (auto* check = qobject_cast<QCheckBox*>(field)) {
    // Tested before QAbstractButton because a check box is also a button and would otherwise show
    // its caption.
    value = check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
  } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
    value = button->text();
  } else if (auto* label = qobject_cast<QLabel*>(field)) {
    value = label->text();
  } else {
    throw ScriptError(name + " shows no value");
  }
  return value.toStdString();
}

}  // namespace kxhost::app
