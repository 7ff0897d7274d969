#include "ZaRovavozInit.h"

#include "KxCorelDRAWDiscovery.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxUsefullLabel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <array>

// The window icon lives in the installer's library.
static void LoadInstallerResources() { Q_INIT_RESOURCE(KxPluginInit); }

namespace {

// Run-time texts are kept in the local 8-bit code page, form texts in UTF-8.
QString Local(const char* text) { return QString::fromLocal8Bit(text); }

QString FormText(const char* text) { return QCoreApplication::translate("ZaRovavozInitClass", text); }

KxUsefullLabel* StatusLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new KxUsefullLabel(parent);
  label->setObjectName(name);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  policy.setHorizontalStretch(0);
  policy.setVerticalStretch(0);
  label->setSizePolicy(policy);
  QFont font;
  font.setFamily("SimSun-ExtB");
  font.setPointSize(22);
  font.setWeight(50);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setText(FormText(text));
  return label;
}

// One path row: its check box, label, read-only path field and "设置路径" button.
QHBoxLayout* PathRow(QWidget* parent, const char* layoutName, std::array<const char*, 4> names, const char* labelText,
                     QCheckBox*& check, QLabel*& label, QLineEdit*& path, QPushButton*& button) {
  auto* row = new QHBoxLayout();
  row->setObjectName(layoutName);
  row->setSpacing(6);
  check = new QCheckBox(parent);
  label = new QLabel(parent);
  label->setText(FormText(labelText));
  path = new QLineEdit(parent);
  path->setReadOnly(true);
  button = new QPushButton(parent);
  button->setText(FormText("设置路径"));
  const std::array<QWidget*, 4> widgets = {check, label, path, button};
  for (size_t i = 0; i < widgets.size(); ++i) {
    widgets[i]->setObjectName(names[i]);
    row->addWidget(widgets[i]);
  }
  return row;
}

}  // namespace

ZaRovavozInit::ZaRovavozInit(QWidget* parent) : QMainWindow(parent) {
  LoadInstallerResources();
  BuildForm();
  connect(btn_GetCDRPath, &QPushButton::clicked, this, &ZaRovavozInit::GetCDRPath);
  connect(btn_GetCDRPath_X6, &QPushButton::clicked, this, &ZaRovavozInit::GetCDRPathX6);
  connect(btn_Install, &QPushButton::clicked, this, &ZaRovavozInit::OnInstallPlugins);
  connect(btn_Uninstall, &QPushButton::clicked, this, &ZaRovavozInit::OnUninstallPlugins);
  connect(checkBox, &QCheckBox::clicked, this, &ZaRovavozInit::OnCheckChange);
  connect(checkBox_X6, &QCheckBox::clicked, this, &ZaRovavozInit::OnCheckChange);
  connect(l_ZaRovavozStatus, &KxUsefullLabel::corelDRAWFound, this, [this](QString exe) { OnCorelDRAWFound(exe); });
  connect(l_ZaRovavozStatus_X6, &KxUsefullLabel::corelDRAWFound, this,
          [this](QString exe) { OnCorelDRAWFound(exe); });
  installKinds = 0;
  DiscoverInstallations();
}

void ZaRovavozInit::BuildForm() {
  if (objectName().isEmpty()) setObjectName("ZaRovavozInitClass");
  resize(500, 250);
  setMinimumSize(500, 250);
  setMaximumSize(500, 250);
  setWindowTitle(FormText("CorelDRAW插件修复/安装 - Tulvane"));
  QIcon icon;
  icon.addFile(":/ZaRovavozInit/app.ico", QSize(), QIcon::Normal, QIcon::Off);
  setWindowIcon(icon);

  auto* central = new QWidget(this);
  central->setObjectName("centralWidget");
  auto* grid = new QGridLayout(central);
  grid->setObjectName("gridLayout");
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);

  l_ZaRovavozStatus = StatusLabel(central, "l_ZaRovavozStatus", "[CorelDRAW X4 插件安装状态]");
  grid->addWidget(l_ZaRovavozStatus, 1, 0);
  l_ZaRovavozStatus_X6 = StatusLabel(central, "l_ZaRovavozStatus_X6", "[CorelDRAW X6 插件安装状态]");
  grid->addWidget(l_ZaRovavozStatus_X6, 2, 0);

  grid->addLayout(PathRow(central, "horizontalLayout_2", {"checkBox", "l_TagCDRPath", "txb_CDRPath", "btn_GetCDRPath"},
                          "CorelDRAW X4路径： ", checkBox, l_TagCDRPath, txb_CDRPath, btn_GetCDRPath),
                  4, 0);
  l_TagCDRPath->setLayoutDirection(Qt::RightToLeft);
  l_TagCDRPath->setBuddy(txb_CDRPath);
  grid->addLayout(PathRow(central, "horizontalLayout_3",
                          {"checkBox_X6", "l_TagCDRPath_X6", "txb_CDRPath_X6", "btn_GetCDRPath_X6"},
                          "CorelDRAW X6路径： ", checkBox_X6, l_TagCDRPath_X6, txb_CDRPath_X6, btn_GetCDRPath_X6),
                  5, 0);
  l_TagCDRPath_X6->setLayoutDirection(Qt::LeftToRight);
  l_TagCDRPath_X6->setIndent(-1);

  auto* buttonRow = new QHBoxLayout();
  buttonRow->setObjectName("horizontalLayout");
  buttonRow->setSpacing(6);
  buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  cb_RunCDR = new QCheckBox(central);
  cb_RunCDR->setObjectName("cb_RunCDR");
  cb_RunCDR->setChecked(true);
  cb_RunCDR->setText(FormText("成功后启动CorelDRAW"));
  btn_Install = new QPushButton(central);
  btn_Install->setObjectName("btn_Install");
  btn_Install->setText(FormText("修复/安装"));
  btn_Uninstall = new QPushButton(central);
  btn_Uninstall->setObjectName("btn_Uninstall");
  btn_Uninstall->setText(FormText("卸载"));
  buttonRow->addWidget(cb_RunCDR);
  buttonRow->addWidget(btn_Install);
  buttonRow->addWidget(btn_Uninstall);
  grid->addLayout(buttonRow, 6, 0);

  setCentralWidget(central);
  QWidget::setTabOrder(txb_CDRPath, btn_GetCDRPath);
  QWidget::setTabOrder(btn_GetCDRPath, cb_RunCDR);
  QWidget::setTabOrder(cb_RunCDR, btn_Install);
  QWidget::setTabOrder(btn_Install, btn_Uninstall);
}

void ZaRovavozInit::DiscoverInstallations() {
  for (const QString& progId : FindCorelDRAWProgIds()) OnCorelDRAWFound(FindCorelDRAWExe(progId), 0);
}

void ZaRovavozInit::OnCorelDRAWFound(QString cdrExe, int iVersion) {
  const KxExeProbe probe = ProbeCorelDRAWExe(cdrExe);
  if (iVersion != 0 && iVersion != probe.majorVersion) {
    QMessageBox::information(this, Local("提示"), Local("请选择CorelDRAW X%1应用程序路径").arg(iVersion - 10),
                             QMessageBox::Ok);
    return;
  }
  if (probe.majorVersion == 14) {
    installKinds |= kKindX4;
    txb_CDRPath->setText(cdrExe);
    txb_CDRPath->setCursorPosition(0);
    checkBox->setChecked(true);
    UpdateInstallState(cdrExe, kKindX4);
  } else if (probe.majorVersion == 16) {
    txb_CDRPath_X6->setText(cdrExe);
    txb_CDRPath_X6->setCursorPosition(0);
    checkBox_X6->setChecked(true);
    const int kind = probe.is64Bit ? kKindX6_64 : kKindX6;
    l_TagCDRPath_X6->setText(Local(probe.is64Bit ? "CorelDrawX6_64路径：" : "CorelDraw X6路径："));
    installKinds = (installKinds & ~(kKindX6 | kKindX6_64)) | kind;
    UpdateInstallState(cdrExe, kind);
  } else {
    btn_Install->setEnabled(false);
  }
}

void ZaRovavozInit::ChooseExecutable(QLineEdit* pathField, int version) {
  const QString start = KxInstallerPaths::ParentOf(pathField->text());
  const QString nativeStart = start.isEmpty() ? QString() : QString::fromStdString(KxInstallerPaths::Native(start).string());
  const QString chosen = QFileDialog::getOpenFileName(this, Local("选择CorelDRAW应用程序"), nativeStart,
                                                      Local("CorelDRAW应用程序(CorelDRW.exe)"));
  if (!chosen.isEmpty()) OnCorelDRAWFound(QDir::toNativeSeparators(chosen), version);
}

void ZaRovavozInit::GetCDRPath() { ChooseExecutable(txb_CDRPath, 14); }

void ZaRovavozInit::GetCDRPathX6() { ChooseExecutable(txb_CDRPath_X6, 16); }

void ZaRovavozInit::OnCheckChange() {
  const bool x4 = checkBox->isChecked();
  bool x6 = checkBox_X6->isChecked();
  if (x6 && txb_CDRPath_X6->text().isEmpty()) {
    checkBox_X6->setChecked(false);
    x6 = false;
  }
  if (x4) {
    if (!txb_CDRPath->text().isEmpty()) {
      btn_Install->setEnabled(true);
      return;
    }
    checkBox->setChecked(false);
  }
  btn_Install->setEnabled(x6);
}

bool ZaRovavozInit::UpdateInstallState(QString cdrExe, int kind) {
  const bool installed = IsPluginInstalled(KxInstallerPaths::RootOf(cdrExe), kind);
  if (kind == kKindX4)
    l_ZaRovavozStatus->setText(Local(installed ? "CorelDRAW_X4 插件已安装" : "CorelDRAW_X4 插件未安装"));
  else
    l_ZaRovavozStatus_X6->setText(Local(installed ? "CorelDRAW_X6 插件已安装" : "CorelDRAW_X6 插件未安装"));
  return installed;
}

int ZaRovavozInit::X6Kind() const {
  if (installKinds & kKindX6) return kKindX6;
  if (installKinds & kKindX6_64) return kKindX6_64;
  return 0;
}

void ZaRovavozInit::OnInstallPlugins() { InstallPlugins(false); }

void ZaRovavozInit::OnUninstallPlugins() { UninstallPlugins(false); }
