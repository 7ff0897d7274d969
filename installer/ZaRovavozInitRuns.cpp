// The install/repair and uninstall runs of the installer's window.
#include "ZaRovavozInit.h"

#include "KxDevicePaths.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxWorkspaceFiles.h"
#include "ui_ZaRovavozInit.h"

#include <psapi.h>
#include <shellapi.h>
#include <windows.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>

namespace {

QString Local(const char* text) { return QString::fromLocal8Bit(text); }

constexpr int kDeclined = 1;
constexpr int kFailed = 2;

// The && stops at the first failed step, so later files are not installed; the workspace comes
// last.
bool InstallSteps(const QString& root, int kind, QStringList& notes) {
  return InstallPluginModule(root, kind) && InstallMacroFile(root, kind) && InstallAddon(root, kind) &&
         InstallWorkspace(root, kind, &notes);
}

bool RemoveSteps(const QString& root, int kind, QStringList& notes) {
  const bool files = RemovePluginModule(root, kind) && RemoveMacroFile(root) && RemoveAddon(root, kind);
  const bool workspace = RemoveWorkspace(root, kind, &notes);  // also after a failed step
  return files && workspace;
}

// One row of a run: what the window held when it started, the texts to report, and whether it
// succeeded.
struct Selection {
  bool selected = false;
  QString exe;
  int kind = 0;
  const char* displayName = "";
  const char* success = "";
  const char* failure = "";
  bool result = false;
};

}  // namespace

bool ZaRovavozInit::CloseRunningCorelDRAW(QString exePath, const char* displayName) {
  // A missing path, or a process list that cannot be read, counts as nothing running.
  if (exePath.isEmpty() || !KxInstallerPaths::Exists(exePath)) return true;
  const QByteArray exe = exePath.toLocal8Bit();
  // The process list is cut off at 1024 ids; processes past that are not seen.
  DWORD ids[1024];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof ids, &bytes)) return true;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    if (ids[i] == 0) continue;
    // A process that cannot be opened with these rights is skipped.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE, FALSE, ids[i]);
    if (!process) continue;
    char image[MAX_PATH] = "";
    char dosPath[MAX_PATH] = "";
    // The image name is a device path, so it is turned into drive-letter form before it is
    // compared with the executable, case-insensitively.
    const bool same = GetProcessImageFileNameA(process, image, MAX_PATH) > 0 &&
                      DevicePathToDosPath(image, dosPath, sizeof dosPath) &&
                      QString::fromLocal8Bit(dosPath).compare(QString::fromLocal8Bit(exe), Qt::CaseInsensitive) == 0;
    if (same) {
      const QByteArray question = Local("检查到有%1在运行，是否关闭程序？").arg(displayName).toLocal8Bit();
      const int answer = MessageBoxA(nullptr, question.constData(), Local("提示").toLocal8Bit().constData(),
                                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
      if (answer != IDYES) {
        // No further instance is asked about or ended after a No.
        CloseHandle(process);
        return false;
      }
      // TerminateProcess returns before the process has ended; the short wait gives it time to
      // release its files.
      TerminateProcess(process, 0);
      Sleep(200);
    }
    CloseHandle(process);
  }
  return true;
}

int ZaRovavozInit::InstallPlugins(bool silent) { return RunSelected(silent, true); }

int ZaRovavozInit::UninstallPlugins(bool silent) { return RunSelected(silent, false); }

int ZaRovavozInit::RunSelected(bool silent, bool install) {
  // X4 runs before X6, so the report lists them in that order.
  Selection runs[2];
  runs[0] = {ui->checkBox->isChecked(),
             ui->txb_CDRPath->text(),
             kKindX4,
             "CorelDRAW X4",
             install ? "CorelDRAW X4 插件修复安装成功!" : "CorelDRAW X4 插件卸载成功!",
             install ? "CorelDRAW X4 插件修复安装失败!" : "CorelDRAW X4 插件卸载失败!"};
  runs[1] = {ui->checkBox_X6->isChecked(),
             ui->txb_CDRPath_X6->text(),
             X6Kind(),
             "CorelDRAW X6",
             install ? "CorelDRAW X6 插件修复安装成功!" : "CorelDRAW X6 插件卸载成功!",
             install ? "CorelDRAW X6 插件修复安装失败!" : "CorelDRAW X6 插件卸载失败!"};
  QStringList notes;  // files the run passed over or could not save
  for (Selection& run : runs) {
    if (!run.selected) continue;
    // A declined close ends a silent run with 1 at once; an interactive run skips this row, so its
    // result stays false and it is reported as failed.
    if (!CloseRunningCorelDRAW(run.exe, run.displayName)) {
      if (silent) return kDeclined;
      continue;
    }
    const QString root = KxInstallerPaths::RootOf(run.exe);
    // Only this row's new notes are written to stderr.
    const int logged = notes.size();
    // Success is what the installed test says afterwards (which also shows it).
    if (install && InstallSteps(root, run.kind, notes)) run.result = UpdateInstallState(run.exe, run.kind);
    // An uninstall succeeds only when the plug-in no longer shows as installed.
    if (!install && RemoveSteps(root, run.kind, notes)) run.result = !UpdateInstallState(run.exe, run.kind);
    for (int i = logged; i < notes.size(); ++i)
      std::fprintf(stderr, "KxPluginInit: %s\n", notes[i].toLocal8Bit().constData());
  }
  bool failed = false;
  QString report;
  for (const Selection& run : runs) {
    if (!run.selected) continue;
    // Any selected row that did not succeed makes the run fail; with nothing selected it returns
    // 0.
    failed |= !run.result;
    report += Local(run.result ? run.success : run.failure) + "\n";
  }
  for (const QString& note : notes) report += note + "\n";
  // A silent run shows no dialog and starts nothing.
  if (silent) return failed ? kFailed : 0;
  QMessageBox::information(this, Local("提示"), report, QMessageBox::Ok);
  if (install && ui->cb_RunCDR->isChecked()) {
    // A started CorelDRAW is not looked after.
    for (const Selection& run : runs) {
      // CorelDRAW is started only for rows that succeeded.
      if (!run.selected || !run.result) continue;
      const std::wstring exe = run.exe.toStdWString();
      ShellExecuteW(nullptr, L"OPEN", exe.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
  }
  return failed ? kFailed : 0;
}
