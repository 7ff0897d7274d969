#pragma once
// How a path written by the system reaches a file here.
//
// The system builds paths the Windows way, joining folders with "\"
// ("<common app data>\RaDiza\KxCorelDRAW\log"). In a system path every "\"
// is a folder separator, exactly like "/": NativePath turns each into "/"
// and collapses repeated separators, so the parts become a std::filesystem
// join. A leading drive ("C:\...") is replaced by the folder named by
// KX_DRIVE_C (KX_DRIVE_D, ...) when that variable is set and is left alone
// otherwise. Every file call of KxPlatform converts its paths this way;
// system code that hands such a path to another library (Qt, log4cpp,
// std::fstream) converts it with NativePath first.
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

#include "WinTypes.h"

namespace kx {

KX_PLATFORM_API std::filesystem::path NativePath(std::string_view utf8Path);
KX_PLATFORM_API std::filesystem::path NativePath(std::wstring_view widePath);
KX_PLATFORM_API QString NativePathString(const QString& path);
// UTF-8 text of a native path.
KX_PLATFORM_API std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace kx
