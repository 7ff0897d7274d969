#pragma once
// The stored-file targets read through the core's store, which logs to a
// logger that keeps and shows nothing.
#include <string>

class KxLocalConfig;

namespace kxfuzz {

// The store on the scratch folder as the common application data folder;
// the path of one of its files.
KxLocalConfig& Store();
std::string StoreFile(const char* name);

}  // namespace kxfuzz
