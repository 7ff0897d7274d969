#include "OutputFile.h"

#include "ScriptError.h"

#include <QSaveFile>

namespace kxhost::app {

void WriteOutputFile(const std::string& path, const QByteArray& bytes) {
  QSaveFile file(QString::fromStdString(path));
  auto failed = [&] {
    const std::string why = file.errorString().toStdString();
    file.cancelWriting();
    throw ScriptError("cannot write " + path + ": " + why);
  };
  if (!file.open(QIODevice::WriteOnly)) failed();
  // commit() alone misses a failed final flush (a full disk): flush first.
  if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) failed();
  if (!file.commit()) failed();
}

}  // namespace kxhost::app
