// Folder creation, deletion and moves with a file held open by another
// program, and the scripted save-file dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "kxplatform/HeldFiles.h"
#include "kxplatform/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

// Creates or truncates the file and writes text in binary mode, so no newline translation happens.
void Write(const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

TEST(Files, HeldOpenFileCanBeNeitherDeletedNorMovedNorReplaced) {
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  const std::wstring pdf = (root / "a.pdf").wstring(), aside = (root / "a.pdf.old").wstring();
  Write(root / "a.pdf", "old");
  Write(root / "b.pdf", "new");
  {
    // A system path with "\" names the same file.
    kx::test::HeldOpenFile viewer(root.wstring() + L"\\a.pdf");
    // The hold opened through the backslash path must be seen when the same file is asked for by
    // pdf.
    EXPECT_TRUE(kx::IsFileHeldOpen(pdf));
    EXPECT_FALSE(DeleteFileW(pdf.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileExW(pdf.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
    // Moving another file onto the held one is refused too, with a sharing violation.
    EXPECT_FALSE(MoveFileExW((root / "b.pdf").wstring().c_str(), pdf.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  // The hold ends once viewer leaves its scope.
  EXPECT_FALSE(kx::IsFileHeldOpen(pdf));
  // Replacing needs the flag; afterwards the move and the deletion work.
  EXPECT_FALSE(MoveFileExW((root / "b.pdf").wstring().c_str(), pdf.c_str(), 0));
  // Without MOVEFILE_REPLACE_EXISTING an existing target gives ERROR_ALREADY_EXISTS and leaves
  // both files in place.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExW(pdf.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(fs::exists(aside) && !fs::exists(pdf));
  EXPECT_TRUE(DeleteFileW(aside.c_str()));
  EXPECT_FALSE(DeleteFileW(aside.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, CreateDirectoryMakesOneLevel) {
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  // Only one level is made: while x is missing, x\y fails with ERROR_PATH_NOT_FOUND instead of
  // creating both.
  EXPECT_FALSE(CreateDirectoryW((root / "x" / "y").wstring().c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(CreateDirectoryA((root / "x").string().c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA((root / "x").string().c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // DeleteFileW refuses a folder with ERROR_ACCESS_DENIED.
  EXPECT_FALSE(DeleteFileW((root / "x").wstring().c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// Builds a save dialog over the caller's buffer. nMaxFile is its size in characters, and the
// filter is pairs of NUL-ended strings closed by an extra NUL. lpstrDefExt adds pdf to an answer
// without an extension.
OPENFILENAMEW SaveDialog(wchar_t* file, DWORD size) {
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrTitle = L"保存";
  dialog.lpstrFilter = L"Adobe PDF 文件(*.pdf)\0*.pdf\0\0";
  dialog.lpstrDefExt = L"pdf";
  dialog.lpstrFile = file;
  dialog.nMaxFile = size;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  return dialog;
}

TEST(SaveFileDialog, ScriptedAnswerIsCopiedOutWithTheDefaultExtension) {
  kx::test::ScriptedDialogs dialogs;
  // Answers are used in order, one per GetSaveFileNameW call, and the empty second answer acts as
  // a cancel.
  dialogs.ExpectFileDialog(L"保存", L"orders/名片");
  dialogs.ExpectFileDialog(L"保存", L"");
  wchar_t file[260] = L"图形1.pdf";
  OPENFILENAMEW dialog = SaveDialog(file, 260);
  ASSERT_TRUE(GetSaveFileNameW(&dialog));
  // The answer had no extension, so the default .pdf was appended.
  EXPECT_STREQ(file, L"orders/名片.pdf");
  // nFileOffset is the index of the file name within the path: orders/ takes 7 characters.
  EXPECT_EQ(dialog.nFileOffset, 7);
  EXPECT_FALSE(GetSaveFileNameW(&dialog));  // cancelled
  auto requests = dialogs.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, kx::test::DialogKind::FileDialog);
  // The request records what the buffer held before the call, which is the proposed name.
  EXPECT_EQ(requests[0].text, L"图形1.pdf");
  // The cancelled call is recorded with result 0.
  EXPECT_EQ(requests[1].result, 0);
  EXPECT_TRUE(dialogs.Failures().empty());
}

// As on Windows: a path that does not fit is no cancel, and the caller can
// tell the two apart and learn the size needed.
TEST(SaveFileDialog, PathLongerThanTheBufferFails) {
  kx::test::ScriptedDialogs dialogs;
  dialogs.ExpectFileDialog(L"", L"orders/a-rather-long-name.pdf");
  dialogs.ExpectFileDialog(L"", L"");
  // Eight characters cannot hold the 29-character answer plus its terminator.
  wchar_t file[8] = L"";
  OPENFILENAMEW dialog = SaveDialog(file, 8);
  EXPECT_FALSE(GetSaveFileNameW(&dialog));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // On FNERR_BUFFERTOOSMALL the first character holds the size needed in characters, terminator
  // included: 29 plus 1 is 30, which is sizeof the literal.
  EXPECT_EQ(file[0], static_cast<wchar_t>(sizeof "orders/a-rather-long-name.pdf"));
  EXPECT_FALSE(GetSaveFileNameW(&dialog));  // cancelled
  // A cancel leaves CommDlgExtendedError at 0, which is how the caller tells it apart from a
  // buffer that is too small.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace
