#pragma once
// Files held open by "another program", for tests: while a HeldOpenFile
// lives, its file cannot be deleted, moved or replaced (sharing violation),
// as a PDF open in a viewer on Windows.
#include <string>

#include "WinTypes.h"

namespace kx {
// Whether a system path names a file held open.
KX_PLATFORM_API bool IsFileHeldOpen(const std::wstring& path);
}  // namespace kx

namespace kx::test {

class KX_PLATFORM_API HeldOpenFile {
 public:
  explicit HeldOpenFile(const std::wstring& path);
  ~HeldOpenFile();
  HeldOpenFile(const HeldOpenFile&) = delete;
  HeldOpenFile& operator=(const HeldOpenFile&) = delete;

 private:
  std::string key_;
};

}  // namespace kx::test
