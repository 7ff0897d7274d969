#pragma once
// Helpers of the rendering, publishing and host-program tests.
#include <KxSanitizerFinding.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace rendertest {

// Rendering needs a QGuiApplication; one is made for the whole test program.
inline void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "host_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

struct ProcessResult {
  int exitCode = -1;
  QString out, err;
};

inline ProcessResult Run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  ProcessResult result;
  if (!process.waitForStarted(-1)) return result;
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(-1);  // however long it works; a hang is left to ctest's timeout
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  kxtest::ExpectNoSanitizerFinding(program, result.exitCode, result.err);
  return result;
}

// What pdfinfo reports of a PDF: page count, page sizes in points, title, creator.
struct PdfInfo {
  bool ok = false;
  int pages = 0;
  std::vector<std::pair<double, double>> sizes;
  QString title, creator;
};

inline PdfInfo ReadPdfInfo(const QString& path) {
  PdfInfo info;
  const ProcessResult r = Run("pdfinfo", {"-f", "1", "-l", "9999", path});
  if (r.exitCode != 0) return info;
  info.ok = true;
  const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
  const QRegularExpression size("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts",
                                QRegularExpression::MultilineOption);
  const QRegularExpression title("^Title:\\s+(.*)$", QRegularExpression::MultilineOption);
  const QRegularExpression creator("^Creator:\\s+(.*)$", QRegularExpression::MultilineOption);
  info.pages = pages.match(r.out).captured(1).toInt();
  for (auto it = size.globalMatch(r.out); it.hasNext();) {
    const auto m = it.next();
    info.sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  info.title = title.match(r.out).captured(1).trimmed();
  info.creator = creator.match(r.out).captured(1).trimmed();
  return info;
}

inline double MmToPt(double mm) { return mm * 72.0 / 25.4; }
// Qt 5 writes page boxes in whole points.
constexpr double kPointTolerance = 0.5;

}  // namespace rendertest
