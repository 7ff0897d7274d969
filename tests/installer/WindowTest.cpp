// Discovery through the registry, the executable probe and the window's rows.
#include "InstallerTestSupport.h"
#include "KxCorelDRAWDiscovery.h"
#include "KxInstallKind.h"
#include "ZaRovavozInit.h"

#include <gtest/gtest.h>
#include <kxplatform/ScriptedDialogs.h>
#include <windows.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using kxinst::FakeMachine;
using kxinst::kX4Exe;
using kxinst::kX6Exe32;
using kxinst::kX6Exe64;
using kxinst::RegisterServer;

// Looks up a child widget by its object name and type. EXPECT_NE is used rather than an ASSERT, so
// a missing widget is reported under its name while the test goes on, and the null is handed back
// to the caller.
template <class T>
T* Field(QWidget& window, const char* name) {
  T* field = window.findChild<T*>(name);
  EXPECT_NE(field, nullptr) << name;
  return field;
}

// Reads a line edit if one has this name, and otherwise a label. One row field can then hold
// either a path box or a caption, and the caller never has to know which it is.
QString Text(QWidget& window, const char* name) {
  if (auto* edit = window.findChild<QLineEdit*>(name)) return edit->text();
  return Field<QLabel>(window, name)->text();
}

// A native path of the machine's C drive for the Linux file dialog.
QString NativeOf(const FakeMachine& machine, const char* windowsPath) {
  return QString::fromStdString(machine.Native(windowsPath));
}

// A bare FakeMachine means no program is registered, so this checks the form as it is built, not
// what discovery fills in.
TEST(Window, TheFormAsBuilt) {
  FakeMachine machine;
  ZaRovavozInit window;
  EXPECT_EQ(window.objectName(), "ZaRovavozInitClass");
  EXPECT_EQ(window.windowTitle(), "CorelDRAW插件修复/安装 - Tulvane");
  // Size, minimum and maximum are all 500x250, so the window cannot be resized.
  EXPECT_EQ(window.size(), QSize(500, 250));
  EXPECT_EQ(window.minimumSize(), QSize(500, 250));
  EXPECT_EQ(window.maximumSize(), QSize(500, 250));
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(Text(window, "l_TagCDRPath"), "CorelDRAW X4路径： ");
  EXPECT_EQ(Text(window, "l_TagCDRPath_X6"), "CorelDRAW X6路径： ");
  EXPECT_TRUE(Field<QLineEdit>(window, "txb_CDRPath")->isReadOnly());
  // The buddy link makes the label's mnemonic move focus to the read-only path box next to it.
  EXPECT_EQ(Field<QLabel>(window, "l_TagCDRPath")->buddy(), Field<QLineEdit>(window, "txb_CDRPath"));
  EXPECT_TRUE(Field<QCheckBox>(window, "cb_RunCDR")->isChecked());
  EXPECT_EQ(Field<QPushButton>(window, "btn_Install")->text(), "修复/安装");
  EXPECT_EQ(Field<QPushButton>(window, "btn_Uninstall")->text(), "卸载");
  EXPECT_EQ(Field<QLabel>(window, "l_ZaRovavozStatus")->font().pointSize(), 22);
  EXPECT_TRUE(Field<QLabel>(window, "l_ZaRovavozStatus_X6")->acceptDrops());
}

// One discovery case. `registry` is the text given to SetRegistry. An empty `x4` or `x6` means no
// path is expected, and the loop also uses that emptiness for the box and status checks. `kinds`
// is the expected installKinds bit set. Going by these rows, X4 adds 1, 32-bit X6 adds 2 and
// 64-bit X6 adds 4, so X4 with 64-bit X6 gives 5.
struct DiscoveryRow {
  const char* what;
  const char* arch;
  std::string registry;
  const char* x4;  // expected path fields
  const char* x6;
  int kinds;
  const char* x6Label;
  bool installEnabled;
};

// Among the rows, only arm64, a class without a server and an overlong command line expect the
// install button disabled. An empty registry still leaves it enabled.
TEST(Window, DiscoveryFillsTheRowsFromTheRegistry) {
  // The X4 entry is registered quoted and followed by a switch, and the X6 entry unquoted. The
  // expected paths show that both the quotes and the switch are stripped.
  const std::string x4 =
      RegisterServer("CorelDRAW.Application.14", "{C4}", std::string("\"") + kX4Exe + "\" /Automation");
  const std::string x6 = RegisterServer("CorelDRAW.Application.16.1", "{C6}", std::string(kX6Exe64) + " /AUTOMATION");
  // 300 characters after the drive prefix overrun the buffer that holds the command line, so that
  // row expects no path at all.
  const std::string tooLong = RegisterServer("CorelDRAW.Application.16.1", "{C6}", "C:\\" + std::string(300, 'x'));
  const DiscoveryRow rows[] = {
      {"nothing installed", "x64", "", "", "", 0, "CorelDRAW X6路径： ", true},
      {"X4 quoted and X6 unquoted with the switch in capitals", "x64", x4 + x6, kX4Exe, kX6Exe64, 5,
       "CorelDrawX6_64路径：", true},
      {"ProgIDs in any case", "x64",
       RegisterServer("coreldraw.application.16.1.1", "{C6}", std::string("\"") + kX6Exe64 + "\""), "", kX6Exe64, 4,
       "CorelDrawX6_64路径：", true},
      {"X6 without .1 is not looked at", "x64", RegisterServer("CorelDRAW.Application.16", "{C6}", kX6Exe64), "", "", 0,
       "CorelDRAW X6路径： ", true},
      // A 32-bit program reads the redirected key; the 64-bit key only on x64 and ia64.
      {"32-bit X6 in Wow6432Node", "x64", RegisterServer("CorelDRAW.Application.16.1", "{C6}", kX6Exe32, true), "",
       kX6Exe32, 2, "CorelDraw X6路径：", true},
      {"64-bit key read on ia64", "ia64", x6, "", kX6Exe64, 4, "CorelDrawX6_64路径：", true},
      {"64-bit key not read on arm64", "arm64", x6, "", "", 0, "CorelDRAW X6路径： ", false},
      {"a later name replaces the row", "x64",
       x6 + RegisterServer("CorelDRAW.Application.16.1.2", "{C632}", kX6Exe32, true), "", kX6Exe32, 2,
       "CorelDraw X6路径：", true},
      {"a class without a server", "x64", "[HKEY_CLASSES_ROOT\\CorelDRAW.Application.14\\CLSID]\n@=\"{NONE}\"\n", "",
       "", 0, "CorelDRAW X6路径： ", false},
      {"a command line too long for its buffer", "x64", tooLong, "", "", 0, "CorelDRAW X6路径： ", false},
  };
  // The "later name" row registers 64-bit X6 and then a 16.1.2 entry pointing at the 32-bit file.
  // The last match wins, so kinds drops from 4 to 2 and the label switches.
  for (const DiscoveryRow& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh machine per row keeps the registry and the environment from leaking between cases.
    FakeMachine machine;
    // Real executables with a version and a bitness stand at the registered paths, so a discovered
    // path can pass the probe.
    machine.MakeExe(kX4Exe, 14, false);
    machine.MakeExe(kX6Exe64, 16, true);
    machine.MakeExe(kX6Exe32, 16, false);
    // The row's architecture decides whether the 64-bit registry view is read. Here x64 and ia64
    // read it and arm64 does not.
    machine.env.Set("KX_NATIVE_ARCH", row.arch);
    machine.SetRegistry(row.registry);
    // The window is built only after the machine is set up. The checks right after construction
    // show that discovery has already run by then.
    ZaRovavozInit window;
    EXPECT_EQ(Text(window, "txb_CDRPath"), row.x4);
    EXPECT_EQ(Text(window, "txb_CDRPath_X6"), row.x6);
    // A row's box is checked exactly when a path was found for it.
    EXPECT_EQ(Field<QCheckBox>(window, "checkBox")->isChecked(), *row.x4 != 0);
    EXPECT_EQ(Field<QCheckBox>(window, "checkBox_X6")->isChecked(), *row.x6 != 0);
    EXPECT_EQ(window.installKinds, row.kinds);
    EXPECT_EQ(Text(window, "l_TagCDRPath_X6"), row.x6Label);
    EXPECT_EQ(Field<QPushButton>(window, "btn_Install")->isEnabled(), row.installEnabled);
    // A found path swaps the bracketed placeholder for the not-installed status text.
    EXPECT_EQ(Text(window, "l_ZaRovavozStatus"), *row.x4 ? "CorelDRAW_X4 插件未安装" : "[CorelDRAW X4 插件安装状态]");
    EXPECT_EQ(Text(window, "l_ZaRovavozStatus_X6"),
              *row.x6 ? "CorelDRAW_X6 插件未安装" : "[CorelDRAW X6 插件安装状态]");
  }
}

// Each file probes to a major version and a bitness. A missing or unreadable file gives -1 and
// false.
TEST(Window, ProbeReadsTheVersionResourceAndTheImageMachine) {
  FakeMachine machine;
  const QString dir = "C:\\probe\\";
  machine.MakeExe(dir + "x6.exe", 16, true);
  machine.MakeExe(dir + "x4.exe", 14, false);
  // Without a version resource the major is -1, but the bitness is still read from the image
  // header.
  machine.MakeExe(dir + "bare.exe", -1, true);
  // The file is too short to hold a header at all, so the result is -1 and 32-bit.
  machine.Write(dir + "short.exe", "MZ short");
  std::string beyond(64, '\0');
  // Offset 60 is where the DOS header stores the PE header's offset. 0x7f (127) points past this
  // 64-byte file.
  beyond[60] = '\x7f';  // the PE header would lie beyond the end
  machine.Write(dir + "beyond.exe", beyond);
  machine.MakeExe(dir + "second.exe", -1, false);
  // The first translation's block has no FileVersion, so the probe tries the second pair and reads
  // 14 from "14.0".
  machine.Write(dir + "second.exe.versioninfo",
                "[Translation]\npairs=0804:03a8, 0409:04b0\n[080403a8]\nProductName=x\n[040904b0]\nFileVersion=14.0\n");
  machine.MakeExe(dir + "garbage.exe", -1, false);
  // The first translation's FileVersion "v16" does not parse. The probe gives 0 rather than
  // falling back to the second block's valid 16.
  machine.Write(dir + "garbage.exe.versioninfo",
                "[Translation]\npairs=0409:04b0, 0804:03a8\n[040904b0]\nFileVersion=v16\n[080403a8]\nFileVersion=16\n");
  struct Row {
    const char* file;
    int major;
    bool is64;
  } rows[] = {{"x6.exe", 16, true},      {"x4.exe", 14, false},     {"bare.exe", -1, true},
              {"short.exe", -1, false},  {"beyond.exe", -1, false}, {"second.exe", 14, false},
              {"garbage.exe", 0, false}, {"missing.exe", -1, false}};
  for (const Row& row : rows) {
    // The last row names a file that was never made, and it yields -1 and false.
    const KxExeProbe probe = ProbeCorelDRAWExe(dir + row.file);
    EXPECT_EQ(probe.majorVersion, row.major) << row.file;
    EXPECT_EQ(probe.is64Bit, row.is64) << row.file;
  }
}

// The registry lists only 64-bit X6, while the 32-bit X6, X4 and an unsupported version-15 file
// exist on disk for the picks.
TEST(Window, ChoosingAnExecutableForEachRow) {
  FakeMachine machine;
  machine.MakeExe(kX6Exe64, 16, true);
  machine.MakeExe(kX6Exe32, 16, false);
  machine.MakeExe(kX4Exe, 14, false);
  machine.MakeExe("C:\\Other\\CorelDRW.exe", 15, false);
  machine.SetRegistry(RegisterServer("CorelDRAW.Application.16.1", "{C6}", kX6Exe64));
  ZaRovavozInit window;
  // Discovery must already have filled the X6 row with the 64-bit executable.
  ASSERT_EQ(window.installKinds, kKindX6_64);
  window.show();  // clicks land on laid-out widgets
  // Each dialog the window opens is answered from the expectations queued below, in order, and
  // recorded in Requests().
  kx::test::ScriptedDialogs dialogs;

  // A 32-bit X6 chosen afterwards takes the row over.
  dialogs.ExpectFileDialog(L"选择CorelDRAW应用程序", NativeOf(machine, kX6Exe32).toStdWString());
  // Picking the 32-bit file replaces the row's path and label, and installKinds becomes kKindX6
  // alone.
  QTest::mouseClick(Field<QPushButton>(window, "btn_GetCDRPath_X6"), Qt::LeftButton);
  EXPECT_EQ(Text(window, "txb_CDRPath_X6"), NativeOf(machine, kX6Exe32));
  EXPECT_EQ(Text(window, "l_TagCDRPath_X6"), "CorelDraw X6路径：");
  EXPECT_EQ(window.installKinds, kKindX6);
  ASSERT_FALSE(dialogs.Requests().empty());
  // It opened in the folder of the path shown.
  EXPECT_EQ(QString::fromStdWString(dialogs.Requests()[0].text), NativeOf(machine, kX6Exe64).section('/', 0, -2));

  // An X6 chosen with the X4 button only asks for the right one.
  dialogs.ExpectFileDialog(L"选择CorelDRAW应用程序", NativeOf(machine, kX6Exe64).toStdWString());
  // An X6 pick through the X4 button brings up a hint box, answered with OK. The X4 box stays
  // empty and the X6 row is untouched.
  dialogs.ExpectMessageBox(L"提示", L"请选择CorelDRAW X4应用程序路径", IDOK);
  QTest::mouseClick(Field<QPushButton>(window, "btn_GetCDRPath"), Qt::LeftButton);
  EXPECT_EQ(Text(window, "txb_CDRPath"), "");
  EXPECT_EQ(Text(window, "txb_CDRPath_X6"), NativeOf(machine, kX6Exe32));

  // A cancelled dialog changes nothing.
  dialogs.ExpectFileDialog(L"选择CorelDRAW应用程序", L"");
  QTest::mouseClick(Field<QPushButton>(window, "btn_GetCDRPath"), Qt::LeftButton);
  EXPECT_EQ(Text(window, "txb_CDRPath"), "");

  // An unknown version disables the install button; a good pick afterwards
  // checks its box but only a click on a box enables the button again.
  window.OnCorelDRAWFound("C:\\Other\\CorelDRW.exe");
  EXPECT_FALSE(Field<QPushButton>(window, "btn_Install")->isEnabled());
  EXPECT_EQ(window.installKinds, kKindX6);  // version 15 gets no kind
  dialogs.ExpectFileDialog(L"选择CorelDRAW应用程序", NativeOf(machine, kX4Exe).toStdWString());
  // A valid X4 pick checks its box but leaves the button disabled. Only the box click below
  // re-evaluates it.
  QTest::mouseClick(Field<QPushButton>(window, "btn_GetCDRPath"), Qt::LeftButton);
  EXPECT_TRUE(Field<QCheckBox>(window, "checkBox")->isChecked());
  EXPECT_FALSE(Field<QPushButton>(window, "btn_Install")->isEnabled());
  QTest::mouseClick(Field<QCheckBox>(window, "checkBox_X6"), Qt::LeftButton);  // unchecks X6
  EXPECT_TRUE(Field<QPushButton>(window, "btn_Install")->isEnabled());
  // Every queued answer was consumed and no request went unmatched.
  EXPECT_TRUE(dialogs.Failures().empty());
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);
}

// With nothing discovered both boxes start unchecked. A click would check one, but with no path
// behind it the window clears it again straight away.
TEST(Window, ABoxWithoutAPathUnchecksAtOnce) {
  FakeMachine machine;
  ZaRovavozInit window;
  window.show();
  auto* x4 = Field<QCheckBox>(window, "checkBox");
  auto* x6 = Field<QCheckBox>(window, "checkBox_X6");
  QTest::mouseClick(x4, Qt::LeftButton);
  EXPECT_FALSE(x4->isChecked());
  EXPECT_FALSE(Field<QPushButton>(window, "btn_Install")->isEnabled());
  QTest::mouseClick(x6, Qt::LeftButton);
  EXPECT_FALSE(x6->isChecked());
}

}  // namespace
