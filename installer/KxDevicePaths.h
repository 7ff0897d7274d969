#pragma once
// "\Device\HarddiskVolume2\Program Files\..." to "C:\Program Files\...".
#include <cstddef>

// Writes the drive-letter form of devicePath into dosPath (size bytes,
// terminator included) and returns true when a drive's device name starts
// the path and is followed by "\" or its end; drives A and B and drives whose
// device cannot be queried are passed over. Otherwise dosPath receives
// devicePath as it is (cut to fit) and the result is false.
bool DevicePathToDosPath(const char* devicePath, char* dosPath, std::size_t size);
