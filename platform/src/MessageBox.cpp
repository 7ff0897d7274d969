// MessageBoxW/A: a QMessageBox, or the scripted responder's answer.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <cstdio>

#include "Responder.h"
#include "Text.h"
#include "kxplatform/WinUser.h"

namespace {

using kx::detail::MessageBoxAnswerName;

// Pairs a QMessageBox button with the ID that MessageBox returns for it.
struct ButtonChoice {
  QMessageBox::StandardButton button;
  int id;
};

// Only the type bits choose buttons; MB_OK and any type not listed get a single OK button.
std::vector<ButtonChoice> ButtonsFor(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

// Icon types not listed show no icon.
QMessageBox::Icon IconFor(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

bool CanShowWidgets() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

int ShowRealBox(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type) {
  // Without a QApplication on its own thread the box cannot be shown. Its caption and text go to
  // stderr, and SafeMessageBoxAnswer's result for the type is returned.
  if (!CanShowWidgets()) {
    std::fprintf(stderr, "kxplatform: message box without a Qt application: %s: %s\n",
                 kx::detail::Narrow(caption).c_str(), kx::detail::Narrow(text).c_str());
    return kx::detail::SafeMessageBoxAnswer(type);
  }
  QMessageBox box(IconFor(type), QString::fromStdWString(caption), QString::fromStdWString(text));
  std::vector<ButtonChoice> choices = ButtonsFor(type);
  for (auto& c : choices) box.addButton(c.button);
  // Bits 8 to 11 select the default button by position, so MB_YESNO | MB_DEFBUTTON2 gives index 1,
  // which is No. An index past the buttons sets no default.
  int defaultIndex = static_cast<int>((type >> 8) & 0xF);
  if (defaultIndex < static_cast<int>(choices.size())) box.setDefaultButton(choices[defaultIndex].button);
  RECT r;
  // With an owner whose rectangle is known, the box is centred over it.
  if (owner && GetWindowRect(owner, &r)) {
    QSize size = box.sizeHint();
    box.move((r.left + r.right - size.width()) / 2, (r.top + r.bottom - size.height()) / 2);
  }
  // The owner is disabled while the box is up, as on Windows.
  BOOL ownerWasDisabled = owner ? EnableWindow(owner, FALSE) : TRUE;
  int clicked = box.exec();
  // EnableWindow returned nonzero if the owner was already disabled, so only an owner this call
  // disabled is enabled again.
  if (owner && !ownerWasDisabled) EnableWindow(owner, TRUE);
  // A result matching none of the buttons falls back to SafeMessageBoxAnswer.
  for (auto& c : choices)
    if (clicked == c.button) return c.id;
  return kx::detail::SafeMessageBoxAnswer(type);
}

int MessageBoxImpl(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type) {
  kx::test::DialogRequest request;
  request.kind = kx::test::DialogKind::MessageBox;
  request.caption = caption;
  request.text = text;
  request.flags = type;
  std::optional<kx::detail::ScriptedAnswer> scripted = kx::detail::TakeScriptedAnswer(request);
  if (scripted) {
    int id = kx::detail::ParseMessageBoxAnswer(scripted->answer);
    // A scripted answer counts only when the script expected a box and the type offers that
    // button; otherwise SafeMessageBoxAnswer's result is used.
    request.expected = scripted->expected && kx::detail::MessageBoxOffers(type, id);
    request.result = request.expected ? id : kx::detail::SafeMessageBoxAnswer(type);
  } else {
    request.expected = true;
    request.result = ShowRealBox(owner, text, caption, type);
  }
  request.answer = MessageBoxAnswerName(request.result);
  kx::detail::RecordRequest(request, scripted.has_value());
  return request.result;
}

}  // namespace

extern "C" {

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // A null caption shows as "Error", and null text as empty.
  return MessageBoxImpl(owner, text ? text : L"", caption ? caption : L"Error", type);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxImpl(owner, kx::detail::Widen(text), caption ? kx::detail::Widen(caption) : L"Error", type);
}

}  // extern "C"
