/*
 * Hands a byte array to standin::writeOutputFile as a string view over its data, its size cast to
 * size_t.
 */
#include "OutputFile.h"

#include "standin/Host.h"

namespace kxhost::app {

void WriteOutputFile(const std::string& path, const QByteArray& bytes) {
  standin::writeOutputFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace kxhost::app
