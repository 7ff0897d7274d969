/*
 * Main window of the installer, with one row for CorelDRAW X4 and one for X6. Every executable
 * found, whether by registry ProgId at start-up, from the file dialog or dropped on a status
 * label, goes through OnCorelDRAWFound. That method probes the file's version, fills the matching
 * row, checks its box, records the kind in installKinds and shows whether the plug-in is installed
 * there. OnCheckChange keeps the Install button enabled only while a checked row has a path.
 */
#include "ZaRovavozInit.h"

#include "KxCorelDRAWDiscovery.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxUsefullLabel.h"
#include "ui_ZaRovavozInit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// The window icon lives in the installer's library.
static void LoadInstallerResources() { Q_INIT_RESOURCE(KxPluginInit); }

namespace {

// Run-time texts are kept in the local 8-bit code page, form texts in UTF-8.
QString Local(const char* text) { return QString::fromLocal8Bit(text); }

}  // namespace

ZaRovavozInit::ZaRovavozInit(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::ZaRovavozInitClass>()) {
  // Resources are registered before setupUi, as the form takes its window icon from them.
  LoadInstallerResources();
  ui->setupUi(this);
  connect(ui->btn_GetCDRPath, &QPushButton::clicked, this, &ZaRovavozInit::GetCDRPath);
  connect(ui->btn_GetCDRPath_X6, &QPushButton::clicked, this, &ZaRovavozInit::GetCDRPathX6);
  connect(ui->btn_Install, &QPushButton::clicked, this, &ZaRovavozInit::OnInstallPlugins);
  connect(ui->btn_Uninstall, &QPushButton::clicked, this, &ZaRovavozInit::OnUninstallPlugins);
  connect(ui->checkBox, &QCheckBox::clicked, this, &ZaRovavozInit::OnCheckChange);
  connect(ui->checkBox_X6, &QCheckBox::clicked, this, &ZaRovavozInit::OnCheckChange);
  // A lambda is needed because the signal carries one argument; iVersion stays 0, so a dropped
  // file of any version is accepted.
  connect(ui->l_ZaRovavozStatus, &KxUsefullLabel::corelDRAWFound, this, [this](QString exe) { OnCorelDRAWFound(exe); });
  connect(ui->l_ZaRovavozStatus_X6, &KxUsefullLabel::corelDRAWFound, this,
          [this](QString exe) { OnCorelDRAWFound(exe); });
  installKinds = 0;
  DiscoverInstallations();
}

ZaRovavozInit::~ZaRovavozInit() = default;

void ZaRovavozInit::DiscoverInstallations() {
  // Version 0 means no particular version is required.
  for (const QString& progId : FindCorelDRAWProgIds()) OnCorelDRAWFound(FindCorelDRAWExe(progId), 0);
}

void ZaRovavozInit::OnCorelDRAWFound(QString cdrExe, int iVersion) {
  const KxExeProbe probe = ProbeCorelDRAWExe(cdrExe);
  // Only a dialog row asks for a version: picking an X4 file from the X6 button (16) shows "X6"
  // (16 - 10) and changes nothing.
  if (iVersion != 0 && iVersion != probe.majorVersion) {
    QMessageBox::information(this, Local("提示"), Local("请选择CorelDRAW X%1应用程序路径").arg(iVersion - 10),
                             QMessageBox::Ok);
    return;
  }
  if (probe.majorVersion == 14) {
    // The X4 bit is added to the others; the X6 bits below are replaced instead.
    installKinds |= kKindX4;
    ui->txb_CDRPath->setText(cdrExe);
    ui->txb_CDRPath->setCursorPosition(0);
    ui->checkBox->setChecked(true);
    UpdateInstallState(cdrExe, kKindX4);
  } else if (probe.majorVersion == 16) {
    ui->txb_CDRPath_X6->setText(cdrExe);
    ui->txb_CDRPath_X6->setCursorPosition(0);
    ui->checkBox_X6->setChecked(true);
    const int kind = probe.is64Bit ? kKindX6_64 : kKindX6;
    ui->l_TagCDRPath_X6->setText(Local(probe.is64Bit ? "CorelDrawX6_64路径：" : "CorelDraw X6路径："));
    // For example, installKinds 3 (X4 and X6 32-bit) with a 64-bit X6 found gives (3 & ~6) | 4 =
    // 5.
    installKinds = (installKinds & ~(kKindX6 | kKindX6_64)) | kind;
    UpdateInstallState(cdrExe, kind);
  } else {
    // Any other version only disables Install; rows filled earlier stay as they were.
    ui->btn_Install->setEnabled(false);
  }
}

void ZaRovavozInit::ChooseExecutable(QLineEdit* pathField, int version) {
  const QString start = KxInstallerPaths::ParentOf(pathField->text());
  const QString nativeStart =
      start.isEmpty() ? QString() : QString::fromStdString(KxInstallerPaths::Native(start).string());
  const QString chosen = QFileDialog::getOpenFileName(this, Local("选择CorelDRAW应用程序"), nativeStart,
                                                      Local("CorelDRAW应用程序(CorelDRW.exe)"));
  // The dialog returns forward slashes; the rows and the runs use backslashes.
  if (!chosen.isEmpty()) OnCorelDRAWFound(QDir::toNativeSeparators(chosen), version);
}

void ZaRovavozInit::GetCDRPath() { ChooseExecutable(ui->txb_CDRPath, 14); }

void ZaRovavozInit::GetCDRPathX6() { ChooseExecutable(ui->txb_CDRPath_X6, 16); }

// A checked row with an empty path is unchecked again. Install is enabled when a checked X4 row
// has a path, or otherwise when the X6 row stays checked.
void ZaRovavozInit::OnCheckChange() {
  const bool x4 = ui->checkBox->isChecked();
  bool x6 = ui->checkBox_X6->isChecked();
  if (x6 && ui->txb_CDRPath_X6->text().isEmpty()) {
    ui->checkBox_X6->setChecked(false);
    x6 = false;
  }
  if (x4) {
    if (!ui->txb_CDRPath->text().isEmpty()) {
      ui->btn_Install->setEnabled(true);
      return;
    }
    ui->checkBox->setChecked(false);
  }
  ui->btn_Install->setEnabled(x6);
}

// The result is also the success test of the runs, so the label always shows the state after a
// run.
bool ZaRovavozInit::UpdateInstallState(QString cdrExe, int kind) {
  const bool installed = IsPluginInstalled(KxInstallerPaths::RootOf(cdrExe), kind);
  if (kind == kKindX4)
    ui->l_ZaRovavozStatus->setText(Local(installed ? "CorelDRAW_X4 插件已安装" : "CorelDRAW_X4 插件未安装"));
  else
    ui->l_ZaRovavozStatus_X6->setText(Local(installed ? "CorelDRAW_X6 插件已安装" : "CorelDRAW_X6 插件未安装"));
  return installed;
}

int ZaRovavozInit::X6Kind() const {
  // The X6 bits are exclusive, so the order of these tests only matters if both were set; 0 when
  // no X6 was found.
  if (installKinds & kKindX6) return kKindX6;
  if (installKinds & kKindX6_64) return kKindX6_64;
  return 0;
}

void ZaRovavozInit::OnInstallPlugins() { InstallPlugins(false); }

void ZaRovavozInit::OnUninstallPlugins() { UninstallPlugins(false); }
