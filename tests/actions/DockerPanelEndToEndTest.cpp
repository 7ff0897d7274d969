// The host program with the core and the docker: the panel's buttons run
// their actions on the sample, one command group each; without a user whose
// login is cancelled nothing runs.
#include "ActionTestSupport.h"
#include "HostProgramRun.h"

#include <kxhost/Shape.h>
#include <standin/Host.h>

#include <QFile>
#include <QRegularExpression>

namespace {

QString Sample() { return HostProgramTest::SourceDir() + "/samples/business-cards.cdr"; }

using DockerPanelEndToEnd = HostProgramTest;

TEST_F(DockerPanelEndToEnd, EachButtonRunsItsActionAsOneUndoStep) {
  RememberUser();
  const QString rectangle = QString::number(IdOf(Sample(), "cardB"));
  const QString dump = dir.path() + "/after.json";
  // Standard border, rotation and the two process commands have no button:
  // other windows of the host send their codes (standard border then takes
  // the docker's values).
  const HostRun session = Run(QString(R"(open "%1"
select %2
set dBox_sizeW=80 dBox_sizeH=50 dBox_bleedwidth=3
send 1033 1 0
select %2
click pb_duplicateH
select %2
click pb_duplicateV
select all
click pb_autoGroup
click pb_bleedLine
click pb_standardSize
select %2
click pb_sameGroup
send 1036 1 0
send 1027 1 0
send 1025 0 0
dump "%3"
quit
)")
                                  .arg(Sample(), rectangle, dump));
  EXPECT_EQ(session.exitCode, 0) << session.output.toStdString();

  // One command group per command, none of them rolled back.
  const char* const names[] = {"统一标准框", "水平复制", "垂直复制", "自动群组", "出血线",
                               "统一尺寸",   "同类群组", "对称旋转", "智能处理", "预处理"};
  for (const char* name : names)
    EXPECT_EQ(session.log.count(QString("开始命令组: %1\n").arg(QString::fromUtf8(name))), 1) << name;
  EXPECT_EQ(session.log.count("开始命令组: "), 10) << session.log.toStdString();
  EXPECT_EQ(session.log.count("结束命令组"), 10);
  EXPECT_EQ(session.log.count("执行结果不成功, 则回滚操作"), 0);
  EXPECT_TRUE(MessageBoxes().isEmpty()) << MessageBoxes().toStdString();

  // The work is in the document: the duplicates added shapes.
  QFile file(dump);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString after = QString::fromUtf8(file.readAll());
  standin::Host host;
  const QString before = QString::fromStdString(standin::dumpCanonical(host.openFile(Sample().toStdString())));
  EXPECT_GT(after.count("\"bbox\""), before.count("\"bbox\""));
}

TEST_F(DockerPanelEndToEnd, RefusedLoginRunsNothing) {
  const HostRun session = Run(QString(R"(open "%1"
select all
click pb_duplicateH
quit
)")
                                  .arg(Sample()));
  // No step answers the login dialog: it is closed at once, which cancels the login.
  EXPECT_TRUE(
      session.output.contains("KxLoginDialog \"登录\" showed with no step for it; closed as by its close button"))
      << session.output.toStdString();
  EXPECT_FALSE(session.log.contains("BaseAction Begin..."));
  EXPECT_FALSE(session.log.contains("开始命令组"));
}

}  // namespace

// A host error reaching an action (here a mirror bleed on a card a long way
// out, which the host cannot turn into a bitmap) is shown as the unknown
// error; the host's code and text go on the log line after it, and the run
// is rolled back.
TEST_F(DockerPanelEndToEnd, AHostErrorInAnActionIsShownAsUnknownAndLoggedByItsCode) {
  RememberUser();
  const QString document = WriteDocument("far.cdr", PageJson(Rect("far", 1e300, 10, 1e300 + 1e290, 64)));
  const HostRun session = Run(QString(R"(open "%1"
set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=0
answer yes
click pb_autoBleed
quit
)")
                                  .arg(document));
  EXPECT_EQ(session.exitCode, 0) << session.output.toStdString();
  const QString boxes = MessageBoxes();
  EXPECT_TRUE(boxes.contains(QString::fromUtf8("\nMessageBox\t错误\t执行时发生未知异常\t"))) << boxes.toStdString();
  EXPECT_FALSE(boxes.contains(QString::fromUtf8("宿主调用失败"))) << boxes.toStdString();
  EXPECT_TRUE(session.log.contains(
      QRegularExpression(QString::fromUtf8("执行时发生未知异常\n[^\n]*宿主调用失败 0x8[0-9A-F]{7} [^\n]+\n"))))
      << session.log.toStdString();
  EXPECT_EQ(Rollbacks(session), 1) << session.log.toStdString();
}
