// Chains of symbols, each placing the one before: the shapes of a symbol's
// definition nest below each instance, so a chain counts against the nesting
// limit. One within it opens, dumps, renders and publishes in the host
// program; one past it is refused at open with its place, however long the
// chain, and nothing crashes.
#include "KxSessionEnvironment.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>

namespace {

using rendertest::ProcessResult;

QString BinDir() { return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath(); }

// Symbols "S1" to "S<count>" on a 40 x 40 mm page: S1 holds a cyan square
// [10, 10, 30, 30], each next one an instance of the one before inside
// `groups` groups, and the page one instance of the last. S<k> then takes up
// 1 + (k - 1) x (groups + 1) levels, and the page's instance one more.
std::string SymbolChain(int count, int groups) {
  std::string open, close;
  for (int g = 0; g < groups; ++g) {
    open += R"({"type":7,"members":[)";
    close += "]}";
  }
  std::string text = R"({"format":"kx-standin-document","version":1,"symbols":{"S1":[{"type":1,"box":[10,10,30,30],)"
                     R"("fill":{"uniform":{"cmyk":[100,0,0,0]}},"outline":{"type":0}}])";
  text.reserve(static_cast<size_t>(count) * (40 + 23 * static_cast<size_t>(groups)));
  for (int k = 2; k <= count; ++k)
    text += ",\"S" + std::to_string(k) + "\":[" + open + R"({"type":23,"symbol":"S)" + std::to_string(k - 1) + "\"}" +
            close + "]";
  return text + R"(},"pages":[{"size":[40,40],"layers":[{"shapes":[{"type":23,"symbol":"S)" + std::to_string(count) +
         "\"}]}]}]}";
}

class SymbolChainTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rendertest::EnsureGuiApplication(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFileInfo::exists(BinDir() + "/kxhost")) << "kxhost is built beside the tests";
  }
  QString Out(const QString& name) const { return dir.filePath(name); }
  // Opens the chain in the host program, then dumps, renders and publishes it.
  ProcessResult OpenDumpRenderPublish(int count, int groups) const {
    QFile file(Out("chain.cdr"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(SymbolChain(count, groups)));
    file.close();
    const QString script = QString("open \"%1\"\ndump \"%2\"\nrender \"%3\"\npublish \"%4\"\nquit\n")
                               .arg(Out("chain.cdr"), Out("dump.json"), Out("chain.png"), Out("chain.pdf"));
    return rendertest::Run(BinDir() + "/kxhost", {"--script", "-"}, script.toUtf8(),
                           kxtest::KxSessionEnvironment(dir.path()));
  }

  QTemporaryDir dir;
};

TEST_F(SymbolChainTest, AChainJustWithinTheLimitOpensDumpsRendersAndPublishes) {
  const struct {
    int count, groups;  // the page's instance takes up 500 levels
  } chains[] = {{499, 0}, {167, 2}};
  for (const auto& chain : chains) {
    SCOPED_TRACE(std::to_string(chain.count) + " symbols, " + std::to_string(chain.groups) + " groups each");
    const ProcessResult r = OpenDumpRenderPublish(chain.count, chain.groups);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The instance's box is its definition's, through the whole chain.
    QFile dump(Out("dump.json"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QJsonValue instance = QJsonDocument::fromJson(dump.readAll())["pages"][0]["layers"][0]["shapes"][0];
    EXPECT_EQ(instance["symbol"].toString(), "S" + QString::number(chain.count));
    EXPECT_EQ(instance["bbox"].toArray(), (QJsonArray{10, 10, 30, 30}));
    // The square innermost is drawn, and nothing around it.
    const QImage page(Out("chain.png"));
    ASSERT_EQ(page.size(), QSize(152, 152));  // 40 mm at 96 dpi, whole pixels up
    EXPECT_NE(page.pixel(76, 76), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(rendertest::ReadPdfInfo(Out("chain.pdf")).pages, 1);
  }
}

TEST_F(SymbolChainTest, AChainPastTheLimitIsRefusedAtOpenWithThePlaceAndWritesNothing) {
  const struct {
    const char* what;
    int count, groups;
    const char* told;  // after the file's name
  } chains[] = {
      // The page's instance takes up 501 levels.
      {"one level past", 500, 0,
       R"(: pages[0].layers[0].shapes[0]: shapes nest more than 500 deep (the symbol "S500" placed here holds 500 levels))"},
      // Told at the first symbol past the limit, long before the end of
      // the chain. Both used to overflow the stack of the sanitizer build:
      // the first in the dump, the second at open.
      {"a long chain", 3000, 0,
       R"(: symbols.S501[0]: shapes nest more than 500 deep (the symbol "S500" placed here holds 500 levels))"},
      {"a chain of groups", 1000, 10,
       R"(: symbols.S47[0](.members[0] x10): shapes nest more than 500 deep (the symbol "S46" placed here holds 496 levels))"},
  };
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.what);
    const ProcessResult r = OpenDumpRenderPublish(chain.count, chain.groups);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(Out("chain.cdr") + chain.told)) << r.err.left(2000).toStdString();
    for (const char* written : {"dump.json", "chain.png", "chain.pdf"}) EXPECT_FALSE(QFile::exists(Out(written)));
  }
}

}  // namespace
