#pragma once
// End-to-end runs of the host program with the core and the docker: a
// scratch configuration under a temporary folder, a remembered user, a
// script on standard input, the core's log and the message boxes shown.
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <string>

struct KxProductModelRecord;

struct HostRun {
  int exitCode = -1;
  QString output;
  QString log;  // the core's log of the day
};

class HostProgramTest : public ::testing::Test {
 public:
  // Every program and library of the build lies beside the test program.
  static QString BinDir();
  static QString SourceDir();

 protected:
  void SetUp() override;

  // Writes a user to the configuration, so the login gate passes silently.
  void RememberUser();
  // Writes the product models of the docker's list.
  void StoreProductModels(const std::vector<KxProductModelRecord>& models);
  QString MessageBoxes() const;
  HostRun Run(const QString& script);

  // Writes a fixture document into the folder and returns its path.
  QString WriteDocument(const std::string& name, const std::string& json);
  // The StaticID a fixture label gets when the document at that path is opened.
  static long IdOf(const QString& path, const std::string& label);

  QTemporaryDir dir;
};

// A dump written by the host program's "dump" command.
class DumpedDocument {
 public:
  explicit DumpedDocument(const QString& path);
  bool IsValid() const { return !root_.isEmpty(); }
  std::vector<std::string> PageNames() const;
  std::array<double, 2> PageSize(int pageNumber) const;
  // The box [left, bottom, right, top] of the shape with that id anywhere, or all zero.
  std::array<double, 4> Box(long id) const;
  // The page number (from 1) that holds the shape, or 0.
  int PageOf(long id) const;

 private:
  QJsonObject root_;
};

// "开始命令组: <name>" lines, rollbacks and command groups of a run's log.
int CommandGroups(const HostRun& run, const char* name = nullptr);
int Rollbacks(const HostRun& run);
