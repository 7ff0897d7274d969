#pragma once
// Texts between the web models (ANSI code page) and Qt. The ANSI and the
// local 8-bit code pages are both UTF-8 on this platform.
#include <QByteArray>
#include <QString>

namespace KxUI {
namespace Threads {

// A null text gives an empty string.
inline QString FromAnsi(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

inline QByteArray ToAnsi(const QString& text) { return text.toUtf8(); }

// A network-error text with "%0" replaced by the client's code.
inline QString NetworkErrorMessage(const char* format, int code) {
  return QString::fromUtf8(format).replace(QStringLiteral("%0"), QString::number(code));
}

}  // namespace Threads
}  // namespace KxUI
