#pragma once
// The save-as dialog's file names: the display text of catalogue values,
// sanitizing of the name's pieces, the parser that reads such a name back
// and the craft list inside it.

#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

class KxSaveAsName {
 public:
  // Groups of the name parser.
  enum Group {
    Company = 1,
    Description,
    Category,
    Product,
    Paper,
    Size,
    Quantity,
    RoughPart,
    Face,
    Pieces,
    Models,
    Crafts
  };

  KxSaveAsName();

  // A catalogue text as the lists show it: runs of illegal characters as
  // "_", runs of stars and "X" as "x".
  QString DisplayText(const QString& text) const;
  // One piece of the name: runs of illegal characters as "_". Besides the
  // listed punctuation, path separators, ":" and control characters are
  // illegal, so a piece never leaves its folder.
  QString Sanitize(const QString& text) const;
  // The craft piece keeps "-[];,()" for the parser; only what would change
  // the folder or what Windows reserves in a file name (<>:"/\|? and
  // control characters) becomes "_"; "*" is left to ReplaceStars.
  QString SanitizeCrafts(const QString& text) const;
  // Stars and "X" as "x" over the whole name.
  QString ReplaceStars(const QString& text) const;
  // The description without a count suffix at its end.
  QString RemoveCountSuffix(const QString& text) const;

  // Document-name preparation: cut before the last "-", then parse.
  struct Prepared {
    bool parsed = false;
    QString description;
    QStringList groups;  // 13 entries (0: the whole match) when parsed
  };
  Prepared Prepare(const QString& documentName) const;

  // The crafts of group 12: names and values, "无" giving none. An entry
  // "name[values]" gives the values split at ","; "name[]" gives none.
  static QVector<QPair<QString, QStringList>> ParseCrafts(const QString& crafts);

 private:
  QRegularExpression illegal_;
  QRegularExpression pathUnsafe_;
  QRegularExpression star_;
  QRegularExpression countSuffix_;
  QRegularExpression parser_;
};
