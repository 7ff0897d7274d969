// The host program driving the plug-in's dialogs and command bars from a
// session script, end to end.
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#ifdef KX_HOST_PROGRAM

namespace {

// Outcome of one host run. exitCode stays -1 when waitForFinished returns false, and no case
// expects -1, so such a run fails its exit-code check.
struct ScriptRun {
  int exitCode = -1;
  QString out, err;
};

// Writes the script into a fresh temporary folder and runs the host on it with the X6 core. It
// returns both output streams; the folder and its files are removed when dir goes out of scope.
ScriptRun RunScript(const QByteArray& script) {
  QTemporaryDir dir;
  QFile file(dir.filePath("session.txt"));
  file.open(QIODevice::WriteOnly);
  file.write(script);
  file.close();
  QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
  // The host sees this user in its environment, and the first test types the same user and
  // password into the login dialog.
  env.insert("KX_INTERNAL_USER", "inside");
  env.insert("KX_INTERNAL_PASSWORD", "secret");
  QProcess host;
  host.setProcessEnvironment(env);
  host.setWorkingDirectory(dir.path());
  // The script is named relatively, so it is found only because the working directory is the
  // temporary folder; errors then quote it as session.txt:N.
  host.start(KX_HOST_PROGRAM, {"--script", "session.txt", "--core", KX_CORE_X6});
  ScriptRun run;
  if (!host.waitForFinished(-1)) return run;  // a hang is left to ctest
  run.exitCode = host.exitCode();
  run.out = QString::fromUtf8(host.readAllStandardOutput());
  run.err = QString::fromUtf8(host.readAllStandardError());
  // Runs before the caller's expectations, so a sanitizer report fails the test even when the exit
  // code matches.
  kxtest::ExpectNoSanitizerFinding("kxhost", run.exitCode, run.err);
  return run;
}

const QByteArray kOpen = "open " KX_SAMPLES "/business-cards.cdr\nselect all\n";

// The login window is queried before its steps and after the login. It must first read absent and
// later hidden, and the bar's Size1 command must print a line starting with 1, a tab and Size1.
TEST(DialogScript, LoginDialogStepsThenQuickSizeCommand) {
  const ScriptRun run = RunScript(kOpen +
                                  "window KxLoginDialog\n"
                                  "dialog KxLoginDialog show btn_Login\n"
                                  "dialog KxLoginDialog set ddl_UserName=inside txb_Password=secret cb_IsRememberMe=0\n"
                                  "dialog KxLoginDialog click btn_Login\n"
                                  "send 1029\n"  // auto group: the login gate asks first
                                  "window KxLoginDialog\n"
                                  "bar 修改尺寸\n"
                                  "select all\n"
                                  "command Size1\n"
                                  "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("KxLoginDialog absent\n")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("btn_Login 登录\n")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("KxLoginDialog hidden\n"));
  EXPECT_TRUE(run.out.contains("1\tSize1\t")) << run.out.toStdString();
  // The dialog had scripted steps, so the host's fallback of closing an unscripted dialog must not
  // appear.
  EXPECT_FALSE(run.err.contains("closed as by its close button")) << run.err.toStdString();
}

// Each case runs its own host and looks for its text in standard error. Only the first case, where
// an unscripted modal dialog is closed and the session goes on, expects exit code 0.
TEST(DialogScript, FailuresNameTheScriptLine) {
  struct Case {
    QByteArray script;
    int exitCode;
    QString text;
  };
  // The two KxBleedDialog cases run the same script, so one failed run must report both that the
  // dialog never showed and that the step went unused.
  const Case cases[] = {
      // A modal dialog without steps is closed at once; the session goes on.
      {kOpen + "send 1029\nquit\n", 0,
       "KxLoginDialog \"登录\" showed with no step for it; closed as by its close button"},
      {"dialog KxBleedDialog click btn_OK\nquit\n", 1, "the dialog KxBleedDialog never showed"},
      {"dialog KxBleedDialog click btn_OK\nquit\n", 1, "unused step: session.txt:1: dialog KxBleedDialog click btn_OK"},
      {kOpen + "dialog KxLoginDialog set cb_IsRememberMe=2\nsend 1029\nquit\n", 1,
       "session.txt:3: dialog KxLoginDialog set cb_IsRememberMe=2: cb_IsRememberMe takes 0 or 1, not '2'"},
      {"window KxLoginDialog show btn_Login\n", 1,
       "session.txt:1: window KxLoginDialog show btn_Login: no window KxLoginDialog is showing"},
      {"dialog KxLoginDialog push btn_Login\n", 1,
       "usage: dialog NAME set FIELD=VALUE ...|click FIELD|show FIELD|grab PATH|close"},
      {"command Nowhere\n", 1, "session.txt:1: command Nowhere: no plug-in command Nowhere is registered"},
      {"command Size1\n", 1, "the command Size1 is disabled"},  // nothing selected
      {"bar Nowhere\n", 1, "the host has no command bar Nowhere"},
      {"answer menu x\n", 1, "a menu answer is an item id (0 dismisses), not 'x'"},
  };
  for (const Case& c : cases) {
    const ScriptRun run = RunScript(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.text)) << c.script.toStdString() << "\n" << run.err.toStdString();
  }
}

}  // namespace

#endif
