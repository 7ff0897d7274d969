/*
 * Tests the special-folder, path and shell-execute functions. Folders are resolved from
 * environment variables, backslash paths are mapped onto the host filesystem, and shell launches
 * are recorded without being run. ScopedEnv sets or removes one variable for a scope and restores
 * it afterwards, so each case runs against a known environment. Folder turns a failed lookup into
 * "<failed>" so the mismatch shows in the assertion message. The tests expect the variables to be
 * read on each call, so nested ScopedEnv scopes change what the next call returns.
 */
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <windows.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kxplatform/Paths.h"
#include "kxplatform/ShellRecord.h"

namespace {

class ScopedEnv {
 public:
  // A null value removes the variable; any other value sets it, including an empty one. name_
  // keeps the pointer rather than a copy, so the name must outlive the object; every caller here
  // passes a string literal.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, because the pointer from getenv may not stay valid
    // once the variable changes.
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Restoring in the destructor unwinds nested scopes in reverse order, so each inner scope hands
  // back what the outer one set.
  ~ScopedEnv() {
    if (hadOld_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  // Separates "was set, possibly to empty" from "was not set", which old_ alone cannot express.
  bool hadOld_ = false;
};

// Returns "<failed>" when the HRESULT is a failure, so a failing call and an empty path give
// different strings in the output.
std::string Folder(int csidl) {
  char path[MAX_PATH] = "unchanged";
  return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "<failed>";
}

// HOME points at a fresh directory and both XDG variables are removed, which fixes the fallback
// paths under root. Each folder then has three cases: the variable removed gives the fallback, the
// variable set with a trailing slash gives the value without it, and the variable set to empty
// fails.
TEST(SpecialFolders, FromTheEnvironmentUnsetSetOrEmpty) {
  QTemporaryDir dir;
  std::string root = dir.path().toStdString();
  ScopedEnv home("HOME", root.c_str());
  ScopedEnv xdgData("XDG_DATA_HOME", nullptr);
  ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
  // The last row passes CSIDL_DESKTOP with CSIDL_FLAG_DONT_VERIFY, and expects it to resolve
  // through the same variable and fallback as the desktop directory.
  struct Case {
    int csidl;
    const char* variable;
    std::string unsetPath;
  } cases[] = {{CSIDL_COMMON_APPDATA, "KX_COMMON_APPDATA", root + "/.local/share"},
               {CSIDL_APPDATA, "KX_USER_APPDATA", root + "/.config"},
               {CSIDL_DESKTOPDIRECTORY, "KX_DESKTOP", root + "/Desktop"},
               {CSIDL_DESKTOP | CSIDL_FLAG_DONT_VERIFY, "KX_DESKTOP", root + "/Desktop"}};
  for (const Case& c : cases) {
    {
      ScopedEnv unset(c.variable, nullptr);
      EXPECT_EQ(Folder(c.csidl), c.unsetPath) << c.variable;
    }
    {
      // setenv copies the string, so the temporary built here may end with the statement.
      ScopedEnv set(c.variable, (root + "/set/").c_str());
      EXPECT_EQ(Folder(c.csidl), root + "/set") << c.variable;
    }
    {
      // An empty value is a failure, not the fallback. The wide call masks the CSIDL with 0xFF,
      // which drops the flag bits and keeps the folder number.
      ScopedEnv empty(c.variable, "");
      EXPECT_EQ(Folder(c.csidl), "<failed>") << c.variable;
      wchar_t wide[MAX_PATH];
      EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, wide, c.csidl & 0xFF, FALSE)) << c.variable;
    }
  }
}

// Without CSIDL_FLAG_CREATE a missing sub-path fails. With it, every level is created and the
// sub-path comes back with forward slashes. The final call succeeds because the directory now
// exists.
TEST(SpecialFolders, SubFolderMustExistUnlessCreated) {
  QTemporaryDir dir;
  ScopedEnv appData("KX_USER_APPDATA", dir.path().toUtf8().constData());
  char path[MAX_PATH];
  const char* sub = "Corel\\CorelDRAW Graphics Suite X6\\Draw\\Workspace";
  EXPECT_TRUE(FAILED(SHGetFolderPathAndSubDirA(nullptr, CSIDL_APPDATA, nullptr, 0, sub, path)));
  EXPECT_EQ(SHGetFolderPathAndSubDirA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, sub, path), S_OK);
  std::string expected = dir.path().toStdString() + "/Corel/CorelDRAW Graphics Suite X6/Draw/Workspace";
  EXPECT_EQ(std::string(path), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(SHGetFolderPathAndSubDirA(nullptr, CSIDL_APPDATA, nullptr, 0, sub, path), S_OK);
}

TEST(Paths, BackslashesInSystemPathsReachTheRightFiles) {
  QTemporaryDir dir;
  std::string base = dir.path().toStdString();
  std::string logFolder = base + "\\RaDiza\\KxCorelDRAW\\log\\2024-05";
  // Each missing level of the backslash path is created. Repeating the call gives
  // ERROR_ALREADY_EXISTS, a relative path gives ERROR_BAD_PATHNAME, and a path naming a file gives
  // ERROR_FILE_EXISTS.
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, logFolder.c_str(), nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::is_directory(base + "/RaDiza/KxCorelDRAW/log/2024-05"));
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, logFolder.c_str(), nullptr), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, "relative\\folder", nullptr), ERROR_BAD_PATHNAME);
  // std::ofstream does not translate backslashes, so kx::NativePath converts the path first; the
  // PathFileExists calls take the backslash form as is.
  std::ofstream(kx::NativePath(logFolder + "\\2024-05-06.log")) << "x";
  EXPECT_TRUE(PathFileExistsA((logFolder + "\\2024-05-06.log").c_str()));
  EXPECT_TRUE(PathFileExistsW((dir.path() + "\\RaDiza").toStdWString().c_str()));
  EXPECT_FALSE(PathFileExistsA((logFolder + "\\missing.log").c_str()));
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, (logFolder + "\\2024-05-06.log").c_str(), nullptr), ERROR_FILE_EXISTS);

  // KX_DRIVE_C maps the drive onto base; the doubled backslash collapses into one separator.
  ScopedEnv drive("KX_DRIVE_C", base.c_str());
  EXPECT_EQ(kx::NativePath(std::string_view("C:\\RaDiza\\\\KxCorelDRAW")), base + "/RaDiza/KxCorelDRAW");

  // Both separators count: "/kx/lib\\KxCore.so" loses its last part, and "/file" keeps the root
  // "/" rather than becoming empty.
  char spec[] = "/kx/lib\\KxCore.so";
  EXPECT_TRUE(PathRemoveFileSpecA(spec));
  EXPECT_STREQ(spec, "/kx/lib");
  char root[] = "/file";
  EXPECT_TRUE(PathRemoveFileSpecA(root));
  EXPECT_STREQ(root, "/");
}

// The script would create "ran" if it were executed. ShellExecute must record the call, log it and
// report success (above 32) without running it. A missing target gives SE_ERR_FNF but is still
// recorded and logged.
TEST(Shell, ExecuteRecordsAndLogsButNeverRuns) {
  QTemporaryDir dir;
  std::string log = (dir.path() + "/shell.log").toStdString();
  std::string package = (dir.path() + "/KxSetup.exe").toStdString();
  std::ofstream(package) << "#!/bin/sh\ntouch " << dir.path().toStdString() << "/ran\n";
  std::filesystem::permissions(package, std::filesystem::perms::owner_all);
  ScopedEnv shellLog("KX_SHELL_LOG", log.c_str());
  ScopedEnv open("KX_SHELL_OPEN", "1");
  // Drops calls recorded earlier, so the two calls below are indices 0 and 1.
  kx::test::ClearShellCalls();
  HINSTANCE result = ShellExecuteA(nullptr, "open", package.c_str(), "/S", nullptr, SW_SHOWNORMAL);
  EXPECT_GT(reinterpret_cast<intptr_t>(result), 32);
  EXPECT_EQ(reinterpret_cast<intptr_t>(
                ShellExecuteW(nullptr, L"OPEN", L"C:\\missing\\CorelDRW.exe", nullptr, nullptr, SW_SHOWNORMAL)),
            SE_ERR_FNF);
  auto calls = kx::test::ShellCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].parameters, L"/S");
  EXPECT_EQ(calls[1].verb, L"OPEN");
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  // Each line holds the verb as passed, the file, the parameters and a fourth field, all
  // tab-separated; absent parameters and the null directory appear as empty fields.
  EXPECT_EQ(text.str(), "open\t" + package + "\t/S\t\nOPEN\tC:\\missing\\CorelDRW.exe\t\t\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path().toStdString() + "/ran"));
}

}  // namespace
