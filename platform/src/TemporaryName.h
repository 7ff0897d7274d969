#pragma once
// The name of a temporary file written beside the file it is to replace.
#include <filesystem>

namespace kx {

// `destination`'s name with a suffix of this process and `serial`, cut so
// that it stays within a file name's 255 bytes whatever the destination's.
std::filesystem::path TemporaryBeside(const std::filesystem::path& destination, unsigned serial);

}  // namespace kx
