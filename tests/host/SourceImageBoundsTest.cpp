// Images of bitmaps' sources stay within one call's budget, an image that
// cannot be made fails the call (so does any memory a call cannot have, Qt's
// included), and shared sources, shared crops and sources named with
// different pixel boxes are drawn once per call.
#include "HostTestSupport.h"
#include "PublishSupport.h"
#include "RenderTestSupport.h"

#include "kxhost/KxHost.h"
#include "standin/Render.h"

#include <KxAllocationCount.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <sstream>
#include <vector>

#include <sys/resource.h>

using namespace hosttest;

namespace {

using rendertest::ImagesIn;
using rendertest::PublishedSize;

const char* const kHead = R"({"format": "kx-standin-document", "version": 1, )";

// A chain of sources 8000 units a side: entry 0 holds a red square; each
// later entry two bitmaps of the one before, side by side. The page's one
// bitmap (80 mm at (10, 10)) names the last. Every entry past the first is
// shared, so each level is drawn into an image of the largest size.
std::string SharedChain(int entries) {
  std::string sources = R"([{"type": 1, "box": [0, 0, 8000, 8000], "fill": {"uniform": {"rgb": [200, 0, 0]}},
                           "outline": {"type": 0}}])";
  auto bitmap = [](const std::string& matrix, int entry) {
    return R"({"type": 5, "box": [0, 0, 8000, 8000], "matrix": [)" + matrix +
           R"(], "bitmap": {"mode": 5, "px": [8000, 8000], "base": [1, 0, 0, 1, 0, 0], "provenance": )" +
           std::to_string(entry) + "}}";
  };
  for (int i = 1; i < entries; ++i)
    sources += ", [" + bitmap("0.5, 0, 0, 1, 0, 0", i - 1) + ", " + bitmap("0.5, 0, 0, 1, 4000, 0", i - 1) + "]";
  return kHead + std::string(R"("sources": )") + "[" + sources + R"(], "pages": [{"size": [100, 100], "layers": [
         {"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)" +
         bitmap("0.01, 0, 0, 0.01, 10, 10", entries - 1) + "]}]}]}";
}

bool Red(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }
bool Blue(QRgb pixel) { return qBlue(pixel) > 150 && qRed(pixel) < 60 && qGreen(pixel) < 60; }

QString BinDir() { return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath(); }

void WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// The host program in a child process whose memory is limited: under
// `ulimit -v` in a plain build. A sanitizer build reserves far more address
// space than any such limit for its shadow memory, so there the sanitizer's
// own limits stand in: the process is stopped past `megabytes` of memory, and
// an allocation larger than `largestMegabytes` (when given) fails.
rendertest::ProcessResult HostWithLimitedMemory(const QString& script, int megabytes, int largestMegabytes = 0) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#if defined(__SANITIZE_ADDRESS__)
  QString options =
      env.value("ASAN_OPTIONS") + ":allocator_may_return_null=1" + QString(":hard_rss_limit_mb=%1").arg(megabytes);
  if (largestMegabytes > 0) options += QString(":max_allocation_size_mb=%1").arg(largestMegabytes);
  env.insert("ASAN_OPTIONS", options);
  return rendertest::Run(BinDir() + "/kxhost", {"--script", "-"}, script.toUtf8(), env);
#else
  const int limit = largestMegabytes > 0 ? std::min(megabytes, largestMegabytes) : megabytes;
  return rendertest::Run(
      "sh", {"-c", QString("ulimit -v %1 && exec \"$0\" --script -").arg(limit * 1024), BinDir() + "/kxhost"},
      script.toUtf8(), env);
#endif
}

// Whether the process waits for its script: reading (system call 0) its
// standard input (0).
bool WaitsForInput(qint64 pid) {
  QFile call(QString("/proc/%1/syscall").arg(pid));
  return call.open(QIODevice::ReadOnly) && call.readAll().startsWith("0 0x0 ");
}

qint64 AddressSpaceOf(qint64 pid) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

// Under an address-space limit the sanitizer's own bookkeeping (its leak
// check at exit, its allocator's metadata) can find no room once the call
// has ended or while it runs. That says nothing of the call: such a row is
// judged only by what it wrote.
bool SanitizerOutOfRoom(const QString& err) {
  return err.contains("AddressSanitizer: internal allocator is out of memory") ||
         (err.contains("AddressSanitizer: CHECK failed") && err.contains("unable to mmap"));
}

// The host program with `megabytes` of address space above what it holds
// once started and waiting for its script: a limit just above what a call
// needs, the same in a plain build and a sanitizer build, whose own fixed
// reservations are far larger than any such limit (its allocations then
// fail, as they do without it).
rendertest::ProcessResult HostWithAddressSpaceAbove(const QString& script, int megabytes) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#if defined(__SANITIZE_ADDRESS__)
  // Freed memory goes back at once, as it does without the sanitizer, so
  // its leak check at exit has room again once a failed call freed its images.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":allocator_may_return_null=1:quarantine_size_mb=0");
#endif
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(BinDir() + "/kxhost", {"--script", "-"});
  rendertest::ProcessResult result;
  if (!process.waitForStarted(-1)) return result;
  const qint64 pid = process.processId();
  // However long start-up takes; a host that never gets there is left to ctest's timeout.
  while (process.state() == QProcess::Running && !WaitsForInput(pid)) QThread::msleep(5);
  const rlimit limit{static_cast<rlim_t>(AddressSpaceOf(pid) + (qint64{megabytes} << 20)), RLIM_INFINITY};
  EXPECT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_AS, &limit, nullptr), 0) << std::strerror(errno);
  process.write(script.toUtf8());
  process.closeWriteChannel();
  process.waitForFinished(-1);
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  if (!SanitizerOutOfRoom(result.err)) kxtest::ExpectNoSanitizerFinding("kxhost", result.exitCode, result.err);
  return result;
}

// The images pdfimages lists, as "WIDTHxHEIGHT" each.
QStringList ImageSizesIn(const QString& pdf) {
  QStringList sizes;
  for (const QString& line : rendertest::Run("pdfimages", {"-list", pdf}).out.split('\n')) {
    const QStringList fields = line.simplified().split(' ');
    if (fields.value(2) == "image") sizes << fields.value(3) + "x" + fields.value(4);
  }
  return sizes;
}

}  // namespace

// Under an address-space limit that runs out at any point of the call,
// publishing and rendering finish whole or fail with E_OUTOFMEMORY and the
// reason, writing nothing: never a PDF with an empty image, a hang on threads
// that cannot be started, or an abort while the painter finishes the file.
TEST(SourceImageBounds, UnderAMemoryLimitACallFinishesWholeOrFailsWithTheReason) {
  QTemporaryDir dir;
  const QString doc = dir.filePath("chain.cdr"), out = dir.filePath("out");
  WriteText(doc, SharedChain(2));  // one image of 4096 x 4096 (64 MiB), drawn twice
  const QString publish = QString("publish \"%1\"").arg(out);
  const QString render = QString("render \"%1\" 1 --dpi 300").arg(out);
  struct Row {
    QString command;
    int megabytes;  // above what the started host holds
    bool finishes;  // whether there is room to spare
  };
  const Row rows[] = {
      // Room for the image but not for a copy of it, nor for what the PDF
      // engine embeds it with; then room for all but finishing the file. (No
      // room for the image itself is the test above.)
      {publish, 100, false}, {publish, 150, false}, {publish, 200, false},
      {publish, 600, true},  {render, 100, false},  {render, 600, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QString("%1 at %2 MB").arg(row.command.section(' ', 0, 0)).arg(row.megabytes).toStdString());
    QFile::remove(out);
    const auto r = HostWithAddressSpaceAbove(QString("open \"%1\"\n%2\nquit\n").arg(doc, row.command), row.megabytes);
    if (!row.finishes && SanitizerOutOfRoom(r.err)) {
      if (QFile::exists(out)) {
        EXPECT_TRUE(row.command == publish ? ImageSizesIn(out) == QStringList({"4096x4096", "4096x4096"})
                                           : QImage(out).size() == QSize(1182, 1182))
            << "a file was written that is not whole";
      }
      continue;
    }
    if (r.exitCode != 0 || row.finishes) {
      EXPECT_EQ(r.exitCode, row.finishes ? 0 : 1) << r.err.toStdString();
    }
    if (r.exitCode != 0) {
      EXPECT_TRUE(r.err.contains("host error 0x8007000E")) << r.err.toStdString();
      EXPECT_TRUE(r.err.contains(QRegularExpression(": no memory (for|to) [^\n]{10,}\n"))) << r.err.toStdString();
      EXPECT_FALSE(QFile::exists(out));
    } else if (row.command == publish) {
      EXPECT_EQ(ImageSizesIn(out), QStringList({"4096x4096", "4096x4096"}));
    } else {
      EXPECT_EQ(QImage(out).size(), QSize(1182, 1182));
    }
  }
}

// With no memory for an image, rendering and publishing fail with the reason
// and write nothing, instead of a page without the image.
TEST(SourceImageBounds, AnImageThatCannotBeMadeFailsTheCallAndWritesNothing) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs one allocation to fail, which only the sanitizer's limit gives alone";
#endif
  QTemporaryDir dir;
  const QString doc = dir.filePath("chain.cdr"), png = dir.filePath("page.png"), pdf = dir.filePath("page.pdf");
  WriteText(doc, SharedChain(2));  // one image of 4096 x 4096 (64 MiB)
  const std::pair<QString, QString> cases[] = {
      {QString("render \"%1\" 1 --dpi 30").arg(png), "no memory for an image of 4096 x 4096 pixels"},
      {QString("publish \"%1\"").arg(pdf), "no memory for an image of 4096 x 4096 pixels"},
      // The page's own image (62 MB) is the one that cannot be had.
      {QString("render \"%1\" 1 --dpi 1000").arg(png), "no memory for the image of page 1, 3938 x 3938 pixels"},
  };
  for (const auto& [command, told] : cases) {
    SCOPED_TRACE(command.toStdString());
    const auto r = HostWithLimitedMemory(QString("open \"%1\"\n%2\nquit\n").arg(doc, command), 2200, 32);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("host error 0x8007000E")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(told)) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(png));
  EXPECT_FALSE(QFile::exists(pdf));
}

// A chain of shared sources 40 levels deep renders within 2.2 GB, as the
// budget of 1 GiB bounds all its images; one of 160 levels needs more than
// the budget and fails with the reason, writing nothing.
TEST(SourceImageBounds, TheBudgetBoundsTheImagesOfOneCall) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  const QString png = dir.filePath("page.png"), pdf = dir.filePath("page.pdf");
  WriteText(dir.filePath("40.cdr"), SharedChain(40));
  WriteText(dir.filePath("160.cdr"), SharedChain(160));

  const auto fits = HostWithLimitedMemory(
      QString("open \"%1\"\nrender \"%2\" 1 --dpi 30\nquit\n").arg(dir.filePath("40.cdr"), png), 2200);
  ASSERT_EQ(fits.exitCode, 0) << fits.err.toStdString();
  const QImage page(png);
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(Red(page.pixel(page.width() / 2, page.height() / 2)));
  QFile::remove(png);

  for (const QString& command : {QString("render \"%1\" 1 --dpi 30").arg(png), QString("publish \"%1\"").arg(pdf)}) {
    SCOPED_TRACE(command.toStdString());
    const auto r =
        HostWithLimitedMemory(QString("open \"%1\"\n%2\nquit\n").arg(dir.filePath("160.cdr"), command), 2200);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("host error 0x8007000E")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("pixels one drawing may use")) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(png));
  EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

// `copies` bitmaps on the page (4 x 2 mm, in rows of ten) naming one entry of
// `shapes` shapes: a red rectangle and small blue squares on it.
std::string PageCopies(int copies, int shapes) {
  std::ostringstream s;
  s << kHead << R"("sources": [[)";
  for (int i = 1; i < shapes; ++i)
    s << R"({"type": 1, "box": [)" << i % 40 << ", " << i / 40 % 20 << ", " << i % 40 + 0.5 << ", " << i / 40 % 20 + 0.5
      << R"(], "fill": {"uniform": {"rgb": [0, 0, 200]}}, "outline": {"type": 0}}, )";
  s << R"({"type": 1, "box": [0, 0, 40, 20], "fill": {"uniform": {"rgb": [200, 0, 0]}}, "outline": {"type": 0}}]],
        "pages": [{"size": [100, 100], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)";
  for (int i = 0; i < copies; ++i)
    s << (i ? ", " : "") << R"({"type": 5, "box": [0, 0, 40, 20], "matrix": [0.1, 0, 0, 0.1, )" << 5 * (i % 10) + 1
      << ", " << 3 * (i / 10) + 1
      << R"(], "bitmap": {"mode": 5, "px": [40, 20], "base": [1, 0, 0, 1, 0, 0], "provenance": 0}})";
  s << "]}]}]}";
  return s.str();
}

}  // namespace

// Bitmaps on the page sharing their sources draw them once per call, so a
// PDF grows with the copies plus the sources, not their product; a bitmap
// alone on its sources still draws them as vectors.
TEST(SourceImageBounds, PageBitmapsSharingSourcesDrawThemOnce) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  const qint64 small = PublishedSize(host.openJson(PageCopies(50, 50)), dir.filePath("small.pdf"));
  const qint64 large = PublishedSize(host.openJson(PageCopies(200, 200)), dir.filePath("large.pdf"));
  EXPECT_LT(large, 6 * small) << small << " and " << large << " bytes";  // x16 when each copy draws them
  EXPECT_EQ(ImagesIn(dir.filePath("large.pdf")), std::make_pair(200, 1));

  PublishedSize(host.openJson(PageCopies(1, 50)), dir.filePath("alone.pdf"));
  EXPECT_EQ(ImagesIn(dir.filePath("alone.pdf")), std::make_pair(0, 0));

  // Each copy shows the drawing where it lies.
  const QImage page = standin::renderPage(host.openJson(PageCopies(20, 50)), 1, 254);
  for (int i : {0, 9, 19}) {
    const double x = 5 * (i % 10) + 1 + 1.7, y = 3 * (i / 10) + 1 + 1.5;  // clear of the blue squares
    EXPECT_TRUE(Red(page.pixel(static_cast<int>(x * 10), page.height() - static_cast<int>(y * 10)))) << i;
  }
  EXPECT_EQ(page.pixel(990, 10), qRgb(255, 255, 255));
}

namespace {

// `copies` bitmaps sharing one crop of `points` points (a circle of radius 9
// about the middle of their 40 x 20 pixel box), copies of one bitmap of a red
// rectangle, at half size in rows of eleven: the first at (2, 5) mm, the next
// 25 mm to the right.
std::string SharedCrop(int copies, int points) {
  std::ostringstream s;
  s.precision(9);
  s << kHead << R"("crops": [[)";
  for (int i = 0; i < points; ++i) {
    const double t = 2 * M_PI * i / points;
    s << (i ? ", [" : "[") << 20 + 9 * std::cos(t) << ", " << 10 + 9 * std::sin(t) << "]";
  }
  s << R"(]], "sources": [[{"type": 1, "box": [0, 0, 40, 20], "fill": {"uniform": {"rgb": [200, 0, 0]}},
        "outline": {"type": 0}}]], "pages": [{"size": [300, 100], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)";
  for (int i = 0; i < copies; ++i)
    s << (i ? ", " : "") << R"({"type": 5, "box": [0, 0, 40, 20], "matrix": [0.5, 0, 0, 0.5, )" << 25 * (i % 11) + 2
      << ", " << 12 * (i / 11 % 7) + 5 << R"(], "bitmap": {"mode": 5, "px": [40, 20], "base": [1, 0, 0, 1, 0, 0],
         "crop": 0, "provenance": 0}})";
  s << "]}]}]}";
  return s.str();
}

std::vector<double> LeftEdges(const kxhost::Document& doc) {
  auto shapes = doc.Pages().Item(1).Layers().Item(2).Shapes();
  std::vector<double> edges;
  for (long i = 1; i <= shapes.Count(); ++i) edges.push_back(shapes.Item(i).LeftX());
  std::sort(edges.begin(), edges.end());
  return edges;
}

}  // namespace

// A crop many bitmaps share is worked out once: publishing adds little per
// copy, and measuring the copies walks it once.
TEST(SourceImageBounds, ASharedCropIsWorkedOutOnce) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  const qint64 two = PublishedSize(host.openJson(SharedCrop(2, 20000)), dir.filePath("two.pdf"));
  const qint64 forty = PublishedSize(host.openJson(SharedCrop(40, 20000)), dir.filePath("forty.pdf"));
  EXPECT_LT(forty - two, 38 * 2000) << two << " and " << forty << " bytes";  // each copy wrote the crop

  // The copies show the circle (radius 4.5 mm about (12, 10) and (37, 10)), not their boxes' corners.
  const QImage page = standin::renderPage(host.openJson(SharedCrop(2, 20000)), 1, 254);
  for (int left : {2, 27}) {
    EXPECT_TRUE(Red(page.pixel((left + 10) * 10, page.height() - 100))) << left;
    EXPECT_EQ(page.pixel(left * 10 + 5, page.height() - 55), qRgb(255, 255, 255)) << left;
  }

  // Each copy measures its own box; the crop is walked once for all of them:
  // measuring 300 copies allocates about what measuring one does, where each
  // walk of the crop's 200,000 points allocates their 3.2 MB again.
  EXPECT_EQ(LeftEdges(host.openJson(SharedCrop(3, 1000))), (std::vector<double>{7.5, 32.5, 57.5}));
  auto measure = [&](int copies) {
    const auto doc = host.openJson(SharedCrop(copies, 200000));
    kxtest::KxAllocationCount count;
    EXPECT_EQ(LeftEdges(doc).size(), static_cast<size_t>(copies));
    return count.Bytes();
  };
  const std::size_t one = measure(1);
  const std::size_t many = measure(300);
  EXPECT_LT(many, 2 * one) << one << " bytes for one copy, " << many << " for 300";
}

namespace {

// Entry 0 is red on its left half and blue on its right (40 x 20); entry 1
// holds four bitmaps of it, the pixel box of the i-th 10 (i + 1) wide, one
// above the other; the page's bitmap names entry 1 at (10, 10).
std::string Slices() {
  std::ostringstream s;
  s << kHead << R"("sources": [[{"type": 1, "box": [0, 0, 20, 20], "fill": {"uniform": {"rgb": [200, 0, 0]}},
        "outline": {"type": 0}}, {"type": 1, "box": [20, 0, 40, 20], "fill": {"uniform": {"rgb": [0, 0, 200]}},
        "outline": {"type": 0}}], [)";
  for (int i = 0; i < 4; ++i)
    s << (i ? ", " : "") << R"({"type": 5, "box": [0, 0, 1, 1], "matrix": [1, 0, 0, 1, 0, )" << 20 * i
      << R"(], "bitmap": {"mode": 5, "px": [)" << 10 * (i + 1)
      << R"(, 20], "base": [1, 0, 0, 1, 0, 0], "provenance": 0}})";
  s << R"(]], "pages": [{"size": [60, 100], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
        {"type": 5, "box": [0, 0, 1, 1], "matrix": [1, 0, 0, 1, 10, 10], "bitmap": {"mode": 5, "px": [40, 80],
         "base": [1, 0, 0, 1, 0, 0], "provenance": 1}}]}]}]})";
  return s.str();
}

}  // namespace

// Bitmaps among sources naming one entry with different pixel boxes share one
// image of it, each showing its own box.
TEST(SourceImageBounds, BoxesOfOneEntryShareOneImage) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  auto doc = host.openJson(Slices());
  doc.PublishToPDF(dir.filePath("slices.pdf").toStdWString());
  EXPECT_EQ(ImagesIn(dir.filePath("slices.pdf")), std::make_pair(4, 1));

  const QImage page = standin::renderPage(doc, 1, 254);
  for (int row = 0; row < 4; ++row) {
    const int y = page.height() - (20 + 20 * row) * 10;
    for (int x : {5, 15, 25, 35}) {
      SCOPED_TRACE(QString("row %1 at %2").arg(row).arg(x).toStdString());
      const QRgb pixel = page.pixel((10 + x) * 10, y);
      if (x > 10 * (row + 1))
        EXPECT_EQ(pixel, qRgb(255, 255, 255));
      else
        EXPECT_TRUE(x < 20 ? Red(pixel) : Blue(pixel));
    }
  }
}
