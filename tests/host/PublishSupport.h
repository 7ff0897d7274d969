#pragma once
// Helpers of the tests that publish documents and look into the PDF.
#include "RenderTestSupport.h"

#include "kxhost/KxHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace rendertest {

inline qint64 PublishedSize(const kxhost::Document& doc, const QString& path) {
  doc.PublishToPDF(path.toStdWString());
  return QFileInfo(path).size();
}

// The images pdfimages lists (soft masks apart): how many are drawn, and how many objects they are.
inline std::pair<int, int> ImagesIn(const QString& pdf) {
  const ProcessResult r = Run("pdfimages", {"-list", pdf});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  int drawn = 0;
  QSet<QString> objects;
  for (const QString& line : r.out.split('\n')) {
    const QStringList fields = line.simplified().split(' ');
    if (fields.value(2) != "image") continue;
    ++drawn;
    objects.insert(fields.value(10));
  }
  return {drawn, objects.size()};
}

// The sizes ("WIDTHxHEIGHT" in pixels) of the images pdfimages lists (soft masks apart), sorted.
inline QStringList ImageSizesIn(const QString& pdf) {
  const ProcessResult r = Run("pdfimages", {"-list", pdf});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QStringList sizes;
  for (const QString& line : r.out.split('\n')) {
    const QStringList fields = line.simplified().split(' ');
    if (fields.value(2) == "image") sizes << fields.value(3) + "x" + fields.value(4);
  }
  sizes.sort();
  return sizes;
}

}  // namespace rendertest
