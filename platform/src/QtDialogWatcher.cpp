// Answers the Qt message boxes and file dialogs that the system opens itself
// (QMessageBox, QFileDialog) while requests are scripted: an application
// event filter sees each one shown and answers it from inside its own loop.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "Responder.h"
#include "kxplatform/WinUser.h"

namespace {

struct BoxButton {
  QMessageBox::StandardButton button;
  int id;
};
const BoxButton kBoxButtons[] = {{QMessageBox::Ok, IDOK},         {QMessageBox::Cancel, IDCANCEL},
                                 {QMessageBox::Abort, IDABORT},   {QMessageBox::Retry, IDRETRY},
                                 {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
                                 {QMessageBox::No, IDNO}};

QAbstractButton* ButtonFor(QMessageBox* box, int id) {
  for (auto& b : kBoxButtons)
    if (b.id == id) return box->button(b.button);
  return nullptr;
}

void AnswerMessageBox(QMessageBox* box) {
  kx::test::DialogRequest request;
  request.kind = kx::test::DialogKind::MessageBox;
  request.caption = box->windowTitle().toStdWString();
  request.text = box->text().toStdWString();
  std::optional<kx::detail::ScriptedAnswer> scripted = kx::detail::TakeScriptedAnswer(request);
  if (!scripted) return;  // the script went away meanwhile: leave the box to the user
  QAbstractButton* button = nullptr;
  if (scripted->expected) {
    request.result = kx::detail::ParseMessageBoxAnswer(scripted->answer);
    button = ButtonFor(box, request.result);
  }
  request.expected = button != nullptr;
  if (!button) {
    for (int safe : {IDNO, IDCANCEL, IDOK}) {
      if ((button = ButtonFor(box, safe))) {
        request.result = safe;
        break;
      }
    }
  }
  request.answer = kx::detail::MessageBoxAnswerName(request.result);
  kx::detail::RecordRequest(request, true);
  if (button)
    button->click();
  else
    box->reject();
}

// The start folder joined with any preset file name (the filter is no part of it).
QString ProposedPath(QFileDialog* dialog) {
  QString path = dialog->directory().absolutePath();
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString file = name ? name->text() : QString();
  if (file.isEmpty()) return path;
  if (QFileInfo(file).isAbsolute()) return file;
  return path.endsWith('/') ? path + file : path + '/' + file;
}

void AnswerFileDialog(QFileDialog* dialog) {
  kx::test::DialogRequest request;
  request.kind = kx::test::DialogKind::FileDialog;
  request.caption = dialog->windowTitle().toStdWString();
  request.text = ProposedPath(dialog).toStdWString();
  std::optional<kx::detail::ScriptedAnswer> scripted = kx::detail::TakeScriptedAnswer(request);
  if (!scripted) return;
  request.expected = scripted->expected;
  request.answer = scripted->expected ? scripted->answer : L"";
  request.result = request.answer.empty() ? 0 : 1;
  kx::detail::RecordRequest(request, true);
  if (request.result) {
    dialog->selectFile(QString::fromStdWString(request.answer));
    // done() rather than accept(): no overwrite question, no existence check.
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
  } else {
    dialog->reject();
  }
}

class DialogWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      QPointer<QMessageBox> guard(box);
      QTimer::singleShot(0, box, [guard] {
        if (guard && guard->isVisible()) AnswerMessageBox(guard);
      });
    } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
      QPointer<QFileDialog> guard(dialog);
      QTimer::singleShot(0, dialog, [guard] {
        if (guard && guard->isVisible()) AnswerFileDialog(guard);
      });
    }
    return false;
  }
};

void InstallWatcher() {
  auto* app = QCoreApplication::instance();
  if (!qobject_cast<QApplication*>(app)) return;
  auto* watcher = new DialogWatcher;
  watcher->setParent(app);
  app->installEventFilter(watcher);
  // The script answers real Qt dialogs only when they are Qt's own widgets.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallWatcher)
