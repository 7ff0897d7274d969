/*
 * Builds a fixed set of regular expressions once in the constructor and applies them to save-as
 * file names. Sanitize, SanitizeCrafts and ReplaceStars turn runs of unwanted characters into a
 * single replacement character, and DisplayText combines the first and last of these. Prepare
 * reads a document name back into its parts: it drops the text after the last dash, matches the
 * dash-separated pieces, and strips the count suffix from the description. ParseCrafts splits the
 * bracketed craft group into names and value lists.
 */
#include "KxSaveAsName.h"

namespace {

// The punctuation that never goes into a piece of the name, ASCII and
// full-width.
const char kAsciiSet[] = " `~!@#$%^&_+={}|<>?/";
const char kFullWidthSet[] = "　｀￣！＠＄％＆＿＋＝{}｜＜＞？／";
// What would change the folder or cannot stand in a file name on any of
// the platforms the documents travel to.
const char kPathUnsafe[] = "\\\\/:\\x00-\\x1f\\x7f";
// The rest of what Windows reserves in a file name; "*" is left to the star
// pattern, which writes it as "x".
const char kReservedInNames[] = "<>\"|?";

}  // namespace

// The + in each class collapses a run into one replacement. For example, Sanitize("A4 / B5") turns
// the run " / " into "_", giving "A4_B5". The dash is escaped so that it is a literal character in
// the class rather than a range.
KxSaveAsName::KxSaveAsName()
    : illegal_(QString::fromUtf8("[%0%1%2\\-\r\n\t\"']+")
                   .arg(QRegularExpression::escape(QString::fromUtf8(kAsciiSet)), QString::fromUtf8(kFullWidthSet),
                        QString::fromLatin1(kPathUnsafe)),
               QRegularExpression::CaseInsensitiveOption),
      pathUnsafe_(
          QString::fromLatin1("[%0%1]+").arg(QString::fromLatin1(kPathUnsafe), QString::fromLatin1(kReservedInNames))),
      star_(QString::fromUtf8("[*＊X]+")),
      countSuffix_(QString::fromUtf8("_*[双单]面?[0-9]+[万千百十]*.?[0-9]+件[0-9]+模$"),
                   QRegularExpression::CaseInsensitiveOption),
      parser_(QRegularExpression::anchoredPattern(
          QString::fromUtf8("([^-]+)-([^-]+)-([^-]+)-([^-]+)-([^-]+)-([^-]+)-([^-]+)-([^-]+)-([^-]+)-"
                            "([^-]+)件-([^-]+)M-[(]([^\\s]+)[)]"))) {}

QString KxSaveAsName::DisplayText(const QString& text) const { return ReplaceStars(Sanitize(text)); }

QString KxSaveAsName::Sanitize(const QString& text) const {
  QString result = text;
  return result.replace(illegal_, QStringLiteral("_"));
}

QString KxSaveAsName::SanitizeCrafts(const QString& text) const {
  QString result = text;
  return result.replace(pathUnsafe_, QStringLiteral("_"));
}

QString KxSaveAsName::ReplaceStars(const QString& text) const {
  QString result = text;
  return result.replace(star_, QStringLiteral("x"));
}

QString KxSaveAsName::RemoveCountSuffix(const QString& text) const {
  QString result = text;
  return result.remove(countSuffix_);
}

KxSaveAsName::Prepared KxSaveAsName::Prepare(const QString& documentName) const {
  Prepared prepared;
  QString name = documentName;
  const int lastDash = name.lastIndexOf('-');
  // Cutting at the last dash removes the trailing "-MM.DD.ext" that the save step appends after
  // the craft group. A name without any dash is parsed whole.
  if (lastDash >= 0) name.truncate(lastDash);
  const QRegularExpressionMatch match = parser_.match(name);
  prepared.parsed = match.hasMatch();
  if (prepared.parsed) {
    prepared.groups = match.capturedTexts();
    // value() yields an empty string if the group is missing, so the suffix removal never indexes
    // out of range.
    prepared.description = RemoveCountSuffix(prepared.groups.value(Description));
  } else {
    // On a failed parse, the cut name serves as the description and groups stays empty.
    prepared.description = name;
  }
  return prepared;
}

QVector<QPair<QString, QStringList>> KxSaveAsName::ParseCrafts(const QString& crafts) {
  QVector<QPair<QString, QStringList>> entries;
  if (crafts == QString::fromUtf8("无")) return entries;
  for (const QString& entry : crafts.split(';', Qt::SkipEmptyParts)) {
    // For an entry such as "Foil[gold,2]", the name is "Foil" and the values are "gold" and "2":
    // the text after "[" up to, but not including, the entry's last character.
    const int bracket = entry.indexOf('[');
    const QString name = bracket < 0 ? entry : entry.left(bracket);
    const int valuesStart = bracket < 0 ? 0 : bracket + 1;
    const QString valueText = entry.mid(valuesStart, entry.length() - valuesStart - 1);
    // An empty value text gives no values. KeepEmptyParts preserves positions, so "a[x,,y]" yields
    // "x", "" and "y".
    entries.append({name, valueText.isEmpty() ? QStringList() : valueText.split(',', Qt::KeepEmptyParts)});
  }
  return entries;
}
