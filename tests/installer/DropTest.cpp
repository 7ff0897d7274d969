// Dropping an executable, a folder or a shortcut on a status label.
#include "InstallerTestSupport.h"
#include "KxUsefullLabel.h"
#include "ZaRovavozInit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace {

using kxinst::FakeMachine;
namespace fs = std::filesystem;

// What the label reports for a drop of `url`, "" for nothing.
QString Drop(QWidget* label, const QUrl& url) {
  // Spies on corelDRAWFound. The result is the first argument of its first emission.
  QSignalSpy found(label, SIGNAL(corelDRAWFound(QString)));
  QMimeData data;
  data.setUrls({url});
  // The drag-enter event must be accepted before the drop, for every URL including ones that find
  // nothing.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &drop);
  // With no emission this returns a null QString, which compares equal to the empty expected
  // strings in the table.
  return found.isEmpty() ? QString() : found.first().first().toString();
}

TEST(Drop, WhatADropLeadsTo) {
  FakeMachine machine;
  kxinst::App();
  QTemporaryDir dir;
  const QString root = dir.path();
  // Writes a file under root, creating parent folders as needed, with the content "MZ" unless
  // given. It returns the file's path.
  auto file = [&](const QString& relative, const std::string& content = "MZ") {
    const std::string path = (root + "/" + relative).toStdString();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return root + "/" + relative;
  };
  const QString exe = file("Suite/Programs64/CorelDRW.exe");
  file("Deep/a/b/CorelDRW.exe");
  file("Deep/readme.txt");
  file("Empty/notes.txt");
  // The Backup folder's only match has CorelDRW.exe as the tail of a longer name. The table
  // expects this file to be reported.
  file("Backup/OldCorelDRW.exe");
  // A text shortcut's Target line is reported as written, as a Windows path that does not exist
  // here.
  const QString shortcut = file("CorelDRAW X6.lnk", "[KxShortcut]\nTarget=C:\\Corel\\Programs64\\CorelDRW.exe\n");
  const QString badShortcut = file("broken.lnk", "not a shortcut\n");
  // A symlink named .lnk resolves to the executable it points at.
  fs::create_symlink(exe.toStdString(), (root + "/linked.lnk").toStdString());
  // A link back up: the walk visits each folder once and still finds the file.
  file("Loop/x/CorelDRW.exe");
  // This link points from inside Loop back to Loop itself.
  fs::create_directory_symlink((root + "/Loop").toStdString(), (root + "/Loop/x/back").toStdString());
  const QString text = file("note.txt", "hello");

  struct Row {
    const char* what;
    QUrl url;
    QString expected;
  } rows[] = {
      {"the executable", QUrl::fromLocalFile(exe), exe},
      {"a folder with the executable two levels down", QUrl::fromLocalFile(root + "/Deep"),
       root + "/Deep/a/b/CorelDRW.exe"},
      {"a name that merely contains CorelDRW.exe", QUrl::fromLocalFile(root + "/Backup"),
       root + "/Backup/OldCorelDRW.exe"},
      {"a text shortcut", QUrl::fromLocalFile(shortcut), "C:\\Corel\\Programs64\\CorelDRW.exe"},
      {"a linked shortcut", QUrl::fromLocalFile(root + "/linked.lnk"), exe},
      {"a folder holding a link loop", QUrl::fromLocalFile(root + "/Loop"), root + "/Loop/x/CorelDRW.exe"},
      {"a shortcut that does not resolve", QUrl::fromLocalFile(badShortcut), ""},
      {"a text file", QUrl::fromLocalFile(text), ""},
      {"a folder without the executable", QUrl::fromLocalFile(root + "/Empty"), ""},
      {"a missing file", QUrl::fromLocalFile(root + "/missing.exe"), ""},
      {"a web address", QUrl("http://127.0.0.1/CorelDRW.exe"), ""},
  };
  KxUsefullLabel label;
  // One label serves every row, so each drop must not depend on earlier ones.
  for (const Row& row : rows) EXPECT_EQ(Drop(&label, row.url), row.expected) << row.what;

  QStringList all;
  // Four matches are expected: those under Suite, Deep, Backup and Loop. The back link does not
  // add the Loop file twice.
  FindFileRecursive(root, all);
  EXPECT_EQ(all.size(), 4) << all.join("\n").toStdString();

  // Both labels of the window fill the row of the version found.
  machine.MakeExe(kxinst::kX6Exe64, 16, true);
  const QString x6 = QString::fromStdString(machine.Native(kxinst::kX6Exe64));
  ZaRovavozInit window;
  // A drop on the window's status label fills the X6 path field and leaves the plain path field
  // empty.
  Drop(window.findChild<QWidget*>("l_ZaRovavozStatus"), QUrl::fromLocalFile(x6));
  EXPECT_EQ(window.findChild<QLineEdit*>("txb_CDRPath_X6")->text(), x6);
  EXPECT_EQ(window.findChild<QLineEdit*>("txb_CDRPath")->text(), "");
}

}  // namespace
