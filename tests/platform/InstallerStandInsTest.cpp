// The registry, version resources, process and drive tables and shell links,
// as far as the installer relies on them.
#include <gtest/gtest.h>
#include <objbase.h>
#include <psapi.h>
#include <shobjidl.h>
#include <windows.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KxScopedEnvironment.h"
#include "kxplatform/ProcessRecord.h"

namespace {

// Binary mode keeps line endings as given. An existing file is overwritten, which later tests use
// to change a file between readings.
std::string Write(const QTemporaryDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.path().toStdString() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A missing file yields an empty string, since the stream simply has nothing to read.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The default value of a key, "<missing>" when the key does not open and
// "<error N>" when the value cannot be read.
std::wstring DefaultValue(const std::wstring& path, REGSAM access = KEY_READ) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, access, &key) != ERROR_SUCCESS) return L"<missing>";
  wchar_t value[64] = L"";
  // size is in bytes, 128 here. A default longer than 63 characters therefore gives "<error 234>"
  // (ERROR_MORE_DATA) rather than a truncated value.
  DWORD size = sizeof value;
  const LONG result = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  // The key is closed before the result is examined, so both the success and error paths leave no
  // handle open.
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? value : L"<error " + std::to_wstring(result) + L">";
}

// Lists subkeys by index until RegEnumKeyExW returns anything but ERROR_SUCCESS. size is reset on
// each pass because the call overwrites it with the length of the name it read. A name that does
// not fit ends the listing early.
std::vector<std::wstring> SubKeys(HKEY key) {
  std::vector<std::wstring> names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD size = 256;
    if (RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  return names;
}

// Later sections add to a key named earlier, even in different letter case. One section holds no
// values, and the Wow6432Node branch gives the 32-bit view its own default.
const char* const kRegistry =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "; CorelDRAW X6\n"
    "[HKEY_CLASSES_ROOT\\CorelDRAW.Application.16\\CLSID]\n"
    "@=\"{AAAA}\"\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{AAAA}\\LocalServer32]\n"
    "@=\"\\\"C:\\\\Program Files\\\\CorelDRW.exe\\\" /Automation\"\n"
    "\"Named\"=\"n\"\n"
    "[HKEY_CLASSES_ROOT\\Wow6432Node\\CLSID\\{AAAA}\\LocalServer32]\n"
    "@=\"32-bit view\"\n"
    "[HKEY_CLASSES_ROOT\\AcroExch.Document]\n"
    "[HKEY_CLASSES_ROOT\\corelDRAW.Application.16]\n"
    "@=\"later section, same key\"\n";

// KX_REGISTRY points the registry at the export, and x86 leaves only one view, so Wow6432Node
// reads as an ordinary key. The case-differing section adds no second root entry.
TEST(Registry, ReadsSectionsEscapesAndEnumerationOrder) {
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  env.Set("KX_REGISTRY", Write(dir, "machine.reg", kRegistry));
  env.Set("KX_NATIVE_ARCH", "x86");
  // Keys named by a section, or above one, in order of first appearance.
  EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT),
            (std::vector<std::wstring>{L"CorelDRAW.Application.16", L"CLSID", L"Wow6432Node", L"AcroExch.Document"}));
  // The .reg escapes for a quote and a backslash must decode to single characters; "clsid" and
  // "{aaaa}" match regardless of case.
  EXPECT_EQ(DefaultValue(L"clsid\\{aaaa}\\LocalServer32"), L"\"C:\\Program Files\\CorelDRW.exe\" /Automation");
  EXPECT_EQ(DefaultValue(L"CorelDRAW.Application.16"), L"later section, same key");
  // 2 is ERROR_FILE_NOT_FOUND from the value query on a key that does open, unlike "<missing>"
  // below, which comes from the open itself.
  EXPECT_EQ(DefaultValue(L"CLSID"), L"<error 2>");  // a key without a default value
  EXPECT_EQ(DefaultValue(L"CLSID\\{BBBB}"), L"<missing>");

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{AAAA}", 0, KEY_READ, &key), ERROR_SUCCESS);
  HKEY server = nullptr;
  ASSERT_EQ(RegOpenKeyExW(key, L"LocalServer32", 0, KEY_READ, &server), ERROR_SUCCESS);
  // 16 bytes cannot hold the default, so ERROR_MORE_DATA sets size to the bytes needed with the
  // terminator: 43 characters plus one, times two, is 88.
  wchar_t small[8];
  DWORD size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(server, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, (std::wstring(L"\"C:\\Program Files\\CorelDRW.exe\" /Automation").size() + 1) * sizeof(wchar_t));
  wchar_t named[8];
  size = sizeof named;
  // Value names match regardless of case: "named" finds "Named".
  ASSERT_EQ(RegQueryValueExW(server, L"named", nullptr, nullptr, reinterpret_cast<BYTE*>(named), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(named), L"n");
  wchar_t shortName[4];
  // Counted in characters; 4 cannot hold "LocalServer32", so ERROR_MORE_DATA.
  DWORD nameSize = 4;
  EXPECT_EQ(RegEnumKeyExW(key, 0, shortName, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(RegCloseKey(server), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Closing is expected to invalidate the handle, so a second close of the same one fails.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

// A 32-bit process on an x64, amd64 or ia64 machine is redirected to Wow6432Node unless it passes
// KEY_WOW64_64KEY. A 64-bit process reaches the 32-bit view only with KEY_WOW64_32KEY, and an x86
// machine has one view whatever flags are passed.
TEST(Registry, TheThirtyTwoBitViewOnSixtyFourBitMachines) {
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  env.Set("KX_REGISTRY", Write(dir, "machine.reg", kRegistry));
  const std::wstring server = L"CLSID\\{AAAA}\\LocalServer32";
  const std::wstring direct = L"\"C:\\Program Files\\CorelDRW.exe\" /Automation";
  struct Row {
    const char* arch;
    int processBits;
    REGSAM access;
    std::wstring expected;
  } rows[] = {
      {"x64", 32, KEY_READ, L"32-bit view"},              // WOW64 reads Wow6432Node
      {"amd64", 32, KEY_READ | KEY_WOW64_64KEY, direct},  // unless it asks for the 64-bit view
      {"ia64", 32, KEY_READ, L"32-bit view"},
      {"x86", 32, KEY_READ, direct},  // a 32-bit machine has one view
      {"x86", 32, KEY_READ | KEY_WOW64_64KEY, direct},
      {"x64", 64, KEY_READ, direct},  // a 64-bit program reads directly
      {"x64", 64, KEY_READ | KEY_WOW64_32KEY, L"32-bit view"},
  };
  for (const Row& row : rows) {
    env.Set("KX_NATIVE_ARCH", row.arch);
    kx::SetProcessWordSize(row.processBits);
    EXPECT_EQ(DefaultValue(server, row.access), row.expected) << row.arch << " " << row.processBits << "-bit";
  }
  // Leaves the word size at 64. GetNativeSystemInfo then reports the architecture named by
  // KX_NATIVE_ARCH, so ia64 maps to PROCESSOR_ARCHITECTURE_IA64.
  kx::SetProcessWordSize(64);
  env.Set("KX_NATIVE_ARCH", "ia64");
  SYSTEM_INFO info{};
  GetNativeSystemInfo(&info);
  EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_IA64);
}

// One malformed line empties the whole registry, even the valid Good section after it. The five
// cases are a dword value, a value before any section, an unknown escape, an unknown root and an
// unclosed bracket. With KX_REGISTRY unset the registry is also empty.
TEST(Registry, AFileThatDoesNotParseReadsAsEmpty) {
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  // Each file also holds a good key, which must not show either.
  for (const char* bad :
       {"[HKEY_CLASSES_ROOT\\A]\n@=dword:00000001\n", "@=\"before any section\"\n",
        "[HKEY_CLASSES_ROOT\\A]\n@=\"bad \\n escape\"\n", "[NOT_A_ROOT\\A]\n", "[HKEY_CLASSES_ROOT\\A\n"}) {
    env.Set("KX_REGISTRY", Write(dir, "bad.reg", std::string(bad) + "[HKEY_CLASSES_ROOT\\Good]\n"));
    EXPECT_TRUE(SubKeys(HKEY_CLASSES_ROOT).empty()) << bad;
  }
  env.Unset("KX_REGISTRY");
  EXPECT_TRUE(SubKeys(HKEY_CLASSES_ROOT).empty());
}

TEST(Registry, AKeyDeeperThanWindowsAllowsIsAMalformedLine) {
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  struct Row {
    size_t levels;
    bool read;
  } rows[] = {{512, true}, {513, false}, {5000, false}, {20000, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.levels);
    std::wstring below;
    // The separator goes before every level but the first, so 2 levels gives "k\\k".
    for (size_t i = 0; i < row.levels; ++i) below += i ? L"\\k" : L"k";
    env.Set("KX_REGISTRY", Write(dir, "deep.reg",
                                 "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\Good]\n"
                                 "[HKEY_CLASSES_ROOT\\" +
                                     QString::fromStdWString(below).toStdString() + "]\n"));
    // Capture covers only the listing, so the message is expected from that first use of the file.
    testing::internal::CaptureStderr();
    const std::vector<std::wstring> keys = SubKeys(HKEY_CLASSES_ROOT);
    const std::string errors = testing::internal::GetCapturedStderr();
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_CLASSES_ROOT, below.c_str(), 0, KEY_READ, &key);
    if (opened == ERROR_SUCCESS) RegCloseKey(key);
    if (row.read) {
      EXPECT_EQ(keys, (std::vector<std::wstring>{L"Good", L"k"}));
      EXPECT_EQ(opened, ERROR_SUCCESS);
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_TRUE(keys.empty());
      EXPECT_EQ(opened, ERROR_FILE_NOT_FOUND);
      EXPECT_NE(errors.find("deep.reg:3: the key lies more than 512 levels below its root"), std::string::npos)
          << errors;
    }
  }
}

// Bytes this process has read from files so far; -1 where the system does
// not count them.
long long BytesRead() {
  // rchar counts bytes read by any read call of the process, this file's own included. Differences
  // between two calls are therefore an upper bound on the registry's reading. Where /proc is
  // absent the stream has nothing to read, and the function returns -1.
  std::ifstream in("/proc/self/io");
  std::string name;
  long long value = 0;
  while (in >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// Listing 1000 root keys takes 1000 RegEnumKeyExW calls. A budget of ten file sizes allows only a
// few readings, so the file must not be reread per call. A rewrite must still show in the next
// listing.
TEST(Registry, ListingTheRootKeysReadsTheFileOncePerListing) {
  if (BytesRead() < 0) GTEST_SKIP() << "this system does not count the bytes a process reads";
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  std::string text = "Windows Registry Editor Version 5.00\n";
  for (int i = 0; i < 1000; ++i)
    text += "[HKEY_CLASSES_ROOT\\Some.Document." + std::to_string(i) + "\\CLSID]\n@=\"{X}\"\n";
  const std::string path = Write(dir, "machine.reg", text);
  env.Set("KX_REGISTRY", path);
  const long long before = BytesRead();
  EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT).size(), 1000u);
  EXPECT_LT(BytesRead() - before, 10 * static_cast<long long>(text.size()));  // a few readings, not one per call
  // The next listing sees a changed file.
  Write(dir, "machine.reg", text + "[HKEY_CLASSES_ROOT\\Added]\n");
  const std::vector<std::wstring> keys = SubKeys(HKEY_CLASSES_ROOT);
  ASSERT_EQ(keys.size(), 1001u);
  EXPECT_EQ(keys.back(), L"Added");
}

// The installer's search for CorelDRAW: list the root key, open each listed
// key's CLSID and read it.
TEST(Registry, OpeningEveryListedKeyReadsTheFileOnce) {
  // Spans 1000 enumerations plus 1000 opens and reads under the same budget of ten file sizes. The
  // final rewrite must show on an open made without listing first.
  if (BytesRead() < 0) GTEST_SKIP() << "this system does not count the bytes a process reads";
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  std::string text = "Windows Registry Editor Version 5.00\n";
  for (int i = 0; i < 1000; ++i)
    text += "[HKEY_CLASSES_ROOT\\CorelDRAW.Application.16.1." + std::to_string(i) + "\\CLSID]\n@=\"{X}\"\n";
  const std::string path = Write(dir, "machine.reg", text);
  env.Set("KX_REGISTRY", path);
  const long long before = BytesRead();
  const std::vector<std::wstring> keys = SubKeys(HKEY_CLASSES_ROOT);
  ASSERT_EQ(keys.size(), 1000u);
  for (const std::wstring& key : keys) ASSERT_EQ(DefaultValue(key + L"\\CLSID"), L"{X}") << key;
  EXPECT_LT(BytesRead() - before, 10 * static_cast<long long>(text.size()));  // a few readings, not one per open
  // The next open sees a changed file.
  Write(dir, "machine.reg", text + "[HKEY_CLASSES_ROOT\\Added\\CLSID]\n@=\"{Y}\"\n");
  EXPECT_EQ(DefaultValue(L"Added\\CLSID"), L"{Y}");
}

// Version data comes from a text sidecar named after the file plus ".versioninfo". [Translation]
// pairs become language and code page words in order, string table names match regardless of case,
// and a pair with no string section yields no values. A file without a sidecar reports size 0.
TEST(VersionInfo, TranslationsAndStringTablesFromTheSidecar) {
  QTemporaryDir dir;
  const std::string exe = Write(dir, "CorelDRW.exe", "MZ");
  Write(dir, "CorelDRW.exe.versioninfo",
        "[Translation]\npairs=0804:03a8, 0409:04B0\n[040904b0]\nFileVersion=16.1.0.843\n"
        "ProductName=CorelDRAW 图形\n");
  const std::wstring wide = QString::fromStdString(exe).toStdWString();
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(wide.c_str(), handle, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
  // Two pairs of two WORDs is 8 bytes.
  ASSERT_EQ(length, 8u);
  const auto* pairs = static_cast<const WORD*>(value);
  EXPECT_EQ(pairs[0], 0x0804);
  EXPECT_EQ(pairs[1], 0x03a8);
  EXPECT_EQ(pairs[2], 0x0409);
  EXPECT_EQ(pairs[3], 0x04b0);
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"16.1.0.843");
  EXPECT_EQ(length, 11u);
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductName", &value, &length));
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"CorelDRAW 图形");
  EXPECT_FALSE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080403a8\\FileVersion", &value, &length));

  const std::wstring bare = QString::fromStdString(Write(dir, "bare.exe", "MZ")).toStdWString();
  EXPECT_EQ(GetFileVersionInfoSizeW(bare.c_str(), &handle), 0u);
}

// Rows are id, tab, device path, and an optional "denied" that makes the process fail to open with
// ERROR_ACCESS_DENIED. bytes counts the ids returned, 3 DWORDs here, in table order.
TEST(Processes, TheTableListsOpensAndTerminates) {
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  const std::string table = Write(dir, "processes",
                                  "4\t\\Device\\HarddiskVolume2\\Windows\\System32\\smss.exe\tdenied\n"
                                  "1200\t\\Device\\HarddiskVolume2\\Corel\\CorelDRW.exe\n"
                                  "1300\t\\Device\\HarddiskVolume2\\Corel\\CorelDRW.exe\n");
  env.Set("KX_PROCESSES", table);
  DWORD ids[8], bytes = 0;
  ASSERT_TRUE(EnumProcesses(ids, sizeof ids, &bytes));
  ASSERT_EQ(bytes, 3 * sizeof(DWORD));
  EXPECT_EQ(ids[1], 1200u);
  const DWORD access = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE;
  EXPECT_EQ(OpenProcess(access, FALSE, 4), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE process = OpenProcess(access, FALSE, 1200);
  ASSERT_NE(process, nullptr);
  char image[MAX_PATH];
  ASSERT_GT(GetProcessImageFileNameA(process, image, MAX_PATH), 0u);
  EXPECT_STREQ(image, "\\Device\\HarddiskVolume2\\Corel\\CorelDRW.exe");
  char tiny[8];
  // 8 characters cannot hold the path, so 0 is returned instead of a truncated name.
  EXPECT_EQ(GetProcessImageFileNameA(process, tiny, sizeof tiny), 0u);

  // Termination is recorded and removes the row from the table file. A second call on the same
  // handle fails, and the other rows stay.
  kx::test::ClearTerminations();
  ASSERT_TRUE(TerminateProcess(process, 0));
  EXPECT_FALSE(TerminateProcess(process, 0));  // it is gone
  EXPECT_TRUE(CloseHandle(process));
  ASSERT_EQ(kx::test::Terminations().size(), 1u);
  EXPECT_EQ(kx::test::Terminations()[0].processId, 1200u);
  EXPECT_EQ(ReadAll(table),
            "4\t\\Device\\HarddiskVolume2\\Windows\\System32\\smss.exe\tdenied\n"
            "1300\t\\Device\\HarddiskVolume2\\Corel\\CorelDRW.exe\n");

  // A first line "!fail" makes the listing fail. With KX_PROCESSES unset the table is empty and
  // the listing succeeds with 0 bytes.
  Write(dir, "processes", "!fail\n1300\t\\Device\\X\n");
  EXPECT_FALSE(EnumProcesses(ids, sizeof ids, &bytes));
  env.Unset("KX_PROCESSES");
  ASSERT_TRUE(EnumProcesses(ids, sizeof ids, &bytes));
  EXPECT_EQ(bytes, 0u);
}

// The installer's check for a running CorelDRAW: list the processes, open
// each one listed.
TEST(Processes, OpeningEveryListedProcessReadsTheTableOnce) {
  // 10000 rows fill the 1024-entry array, so bytes equals sizeof ids. Each of those 1024 ids is
  // then opened, all within the read budget.
  if (BytesRead() < 0) GTEST_SKIP() << "this system does not count the bytes a process reads";
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  std::string table;
  for (int id = 1; id <= 10000; ++id) table += std::to_string(id) + "\t\\Device\\HarddiskVolume2\\p.exe\n";
  const std::string path = Write(dir, "processes", table);
  env.Set("KX_PROCESSES", path);
  const long long before = BytesRead();
  DWORD ids[1024], bytes = 0;
  ASSERT_TRUE(EnumProcesses(ids, sizeof ids, &bytes));
  ASSERT_EQ(bytes, sizeof ids);
  for (DWORD id : ids) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
    ASSERT_NE(process, nullptr) << id;
    CloseHandle(process);
  }
  EXPECT_LT(BytesRead() - before, 10 * static_cast<long long>(table.size()));  // a few readings, not one per call
  // A process gone from the table cannot be opened any more.
  Write(dir, "processes", "2\t\\Device\\HarddiskVolume2\\p.exe\n");
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 1), nullptr);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 2);
  EXPECT_NE(process, nullptr);
  CloseHandle(process);
}

TEST(Drives, TheTableListsRootsAndDevices) {
  QTemporaryDir dir;
  kxtest::KxScopedEnvironment env;
  // Rows are root, tab, device; a device of "!fail" fails QueryDosDevice for that drive only.
  env.Set("KX_DRIVES", Write(dir, "drives", "A:\\\t\\Device\\Floppy0\nC:\\\t\\Device\\HarddiskVolume2\nD:\\\t!fail\n"));
  char roots[64];
  const DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
  // Roots are null-separated. The length 12 leaves out the final terminator, and the too-small
  // call returns 13, which counts it.
  EXPECT_EQ(std::string(roots, length), std::string("A:\\\0C:\\\0D:\\\0", 12));
  EXPECT_EQ(GetLogicalDriveStringsA(4, roots), 13u);  // the size needed
  char device[100];
  // The drive name matches regardless of case; an unlisted drive also gives 0.
  ASSERT_GT(QueryDosDeviceA("c:", device, sizeof device), 0u);
  EXPECT_STREQ(device, "\\Device\\HarddiskVolume2");
  EXPECT_EQ(QueryDosDeviceA("D:", device, sizeof device), 0u);
  EXPECT_EQ(QueryDosDeviceA("E:", device, sizeof device), 0u);
  // A first line "!fail" fails the whole listing.
  Write(dir, "drives", "!fail\n");
  EXPECT_EQ(GetLogicalDriveStringsA(sizeof roots, roots), 0u);
}

// Loads path through the link's IPersistFile and reads the raw target. Each failing stage yields
// its own marker. Both interfaces are released once obtained.
std::wstring ShortcutTarget(const std::string& path) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return L"<no link object>";
  IPersistFile* file = nullptr;
  std::wstring target = L"<no IPersistFile>";
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t buffer[MAX_PATH];
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    if (FAILED(file->Load(wide.c_str(), STGM_READWRITE)))
      target = L"<load failed>";
    else if (link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK)
      target = L"<no path>";
    else
      target = buffer;
    file->Release();
  }
  link->Release();
  return target;
}

// A text file headed "[KxShortcut]" with a Target line loads as a shortcut, and a symbolic link
// named .lnk yields its resolved absolute target. Text without the header and a missing file both
// fail to load.
TEST(ShellLinks, TextShortcutsAndSymbolicLinks) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  EXPECT_EQ(ShortcutTarget(Write(dir, "CorelDRAW X6.lnk", "[KxShortcut]\r\nTarget=C:\\Corel\\CorelDRW.exe\r\n")),
            L"C:\\Corel\\CorelDRW.exe");
  Write(dir, "CorelDRW.exe", "MZ");
  std::filesystem::create_symlink("CorelDRW.exe", root + "/link.lnk");
  EXPECT_EQ(ShortcutTarget(root + "/link.lnk"), QString::fromStdString(root + "/CorelDRW.exe").toStdWString());
  EXPECT_EQ(ShortcutTarget(Write(dir, "text.lnk", "just text\nTarget=C:\\x.exe\n")), L"<load failed>");
  EXPECT_EQ(ShortcutTarget(root + "/missing.lnk"), L"<load failed>");

  // An interface id given as a class id is not a registered class.
  void* other = nullptr;
  EXPECT_EQ(CoCreateInstance(IID_IPersistFile, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &other),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
