// The plug-in options with the quick sizes, "coreldraw.db".
#include "KxLocalConfig.h"

#include "KxConfigFile.h"
#include "KxConfigWording.h"
#include "KxOptionRanges.h"
#include "KxQuickSize.h"
#include "ZaRovavoz/KxCorelDRAWDB.pb.h"

#include <string>
#include <utility>

using namespace KxUI::ProtoBuf;

namespace {

// Writes the value converted to the target's type, and only when a target is given. A null pointer
// means the caller does not want that field.
template <typename T, typename V>
void Put(T* target, V value) {
  if (target) *target = static_cast<T>(value);
}

// Yields the pointed-to value, or the fallback when the pointer is null. SaveOptions passes the
// stored value as fallback, so an option not handed in keeps what the file had.
template <typename T>
T Get(const T* source, T fallback) {
  return source ? *source : fallback;
}

}  // namespace

// A missing or unopenable file returns with every target untouched, so the caller's defaults
// stand. A damaged or incomplete file has already been logged by ReadLogged, and loading goes on
// with whatever fields were parsed, each checked below.
void KxLocalConfig::LoadOptions(double* bleedWidth, double* edgeFault, double* /*finalWidth*/, double* /*finalHeight*/,
                                double* standardWidth, double* standardHeight, bool* isDefautPath, QString* defautPath,
                                bool* isOutputPDF, bool* isCountSuffix, bool* isCloseBySave, bool* isAutoGroupOpen,
                                bool* isAutoNoBorder, int* pdfVersion, int* bitmapCompression, int* jpegQuality,
                                int* colorResolution, int* grayResolution, int* monoResolution, int* colorMode,
                                bool* isEmbedIccFile, std::vector<KxQuickSize*>* sizeList) {
  if (IsPathless()) return;
  KxCorelDRAWDB db;
  const KxFileReadResult result = ReadLogged(coreldrawDbPath, &db, kMaxSettingsFileBytes, CdrFileWording());
  if (result == KxFileReadResult::Missing || result == KxFileReadResult::OpenFailed) return;

  // A damaged or edited file must not reach the commands with values no
  // dialog could give: such a value keeps the default it has, with a warning.
  auto putChecked = [this](auto* target, double value, KxOptionRanges::Range range, const char* name) {
    // A null target is skipped silently, without a rejection warning.
    if (!target) return;
    // Integer options pass through here as doubles, and Put casts them back. For example, a stored
    // JPEG quality of 80 becomes 80.0, is checked against the range and is stored as 80.
    if (range.Holds(value))
      Put(target, value);
    else
      WarnRejected(name);
  };

  // Enumerated options must equal one of the listed choices; a range would not do.
  auto putChoice = [this](int* target, int value, const auto& choices, const char* name) {
    if (!target) return;
    if (KxOptionRanges::OneOf(value, choices))
      *target = value;
    else
      WarnRejected(name);
  };

  // The finished size is left alone: it follows the selection, not the file.
  putChecked(bleedWidth, db.bleedwidth(), KxOptionRanges::kBleedWidth, "BleedWidth");
  putChecked(edgeFault, db.edgefault(), KxOptionRanges::kEdgeFault, "EdgeFault");
  putChecked(standardWidth, db.standardwidth(), KxOptionRanges::kLength, "StandardWidth");
  putChecked(standardHeight, db.standardheight(), KxOptionRanges::kLength, "StandardHeight");
  // Flags, the path and the bitmap compression are taken as stored, with no check.
  Put(isDefautPath, db.isdefautpath());
  if (defautPath) *defautPath = QString::fromStdString(db.defautpath());
  Put(isOutputPDF, db.isoutputpdf());
  Put(isCountSuffix, db.iscountsuffix());
  Put(isCloseBySave, db.isclosebysave());
  Put(isAutoGroupOpen, db.isautogroupopen());
  Put(isAutoNoBorder, db.isautonoborder());
  putChoice(pdfVersion, db.pdfversion(), KxOptionRanges::kPdfVersions, "PDFVersion");
  Put(bitmapCompression, db.bitmapcompression());
  putChecked(jpegQuality, db.jpegquality(), KxOptionRanges::kJpegQuality, "JPEGQuality");
  putChecked(colorResolution, db.colorresolution(), KxOptionRanges::kColorResolution, "ColorResolution");
  putChecked(grayResolution, db.grayresolution(), KxOptionRanges::kGrayResolution, "GrayResolution");
  putChecked(monoResolution, db.monoresolution(), KxOptionRanges::kMonoResolution, "MonoResolution");
  putChoice(colorMode, db.colormode(), KxOptionRanges::kColorModes, "ColorMode");
  Put(isEmbedIccFile, db.isembediccfile());
  if (sizeList) {
    // With a limit of N, entries 1 to N are taken. Entry N+1 logs the warning once and stops the
    // loop.
    int count = 0;
    for (const QuickSize& size : db.sizelist()) {
      if (++count > KxOptionRanges::kMaxQuickSizes) {
        LogWarning(("配置文件中的快捷尺寸超过" + std::to_string(KxOptionRanges::kMaxQuickSizes) + "个, 其余的已忽略.")
                       .c_str());
        break;
      }
      // A size no dialog could give keeps its place with the default 0.
      auto* quickSize = new KxQuickSize;
      quickSize->Width = 0.0;
      quickSize->Height = 0.0;
      // Width and height are checked separately, so a valid width survives next to a rejected
      // height. The new KxQuickSize is appended to the caller's vector, and the caller owns it
      // from then on.
      putChecked(&quickSize->Width, size.width(), KxOptionRanges::kLength, "SizeList.Width");
      putChecked(&quickSize->Height, size.height(), KxOptionRanges::kLength, "SizeList.Height");
      sizeList->push_back(quickSize);
    }
  }
}

// One warning per rejected field, named by its option key.
void KxLocalConfig::WarnRejected(const char* option) {
  LogWarning((std::string("配置项") + option + "的值无效, 已使用默认值.").c_str());
}

// The file is read first so that fields passed as null keep their stored values. If ReadForReplace
// refuses, nothing is written. A damaged file is copied aside and its message cleared, so null
// pointers then write the message's defaults.
void KxLocalConfig::SaveOptions(const double* bleedWidth, const double* edgeFault, const double* finalWidth,
                                const double* finalHeight, const double* standardWidth, const double* standardHeight,
                                const bool* isDefautPath, const QString* defautPath, const bool* isOutputPDF,
                                const bool* isCountSuffix, const bool* isCloseBySave, const bool* isAutoGroupOpen,
                                const bool* isAutoNoBorder, const int* pdfVersion, const int* bitmapCompression,
                                const int* jpegQuality, const int* colorResolution, const int* grayResolution,
                                const int* monoResolution, const int* colorMode, const bool* isEmbedIccFile,
                                std::vector<KxQuickSize*> sizeList) {
  if (IsPathless()) return;
  KxCorelDRAWDB db;
  SettingsFileNote note;
  if (!ReadForReplace(coreldrawDbPath, &db, kMaxSettingsFileBytes, CdrFileWording(), &note)) return;

  db.set_bleedwidth(Get(bleedWidth, db.bleedwidth()));
  db.set_edgefault(Get(edgeFault, db.edgefault()));
  db.set_finalwidth(Get(finalWidth, db.finalwidth()));
  db.set_finalheight(Get(finalHeight, db.finalheight()));
  db.set_standardwidth(Get(standardWidth, db.standardwidth()));
  db.set_standardheight(Get(standardHeight, db.standardheight()));
  db.set_isdefautpath(Get(isDefautPath, db.isdefautpath()));
  // A null path pointer leaves the stored path unchanged.
  if (defautPath) db.set_defautpath(defautPath->toStdString());
  db.set_isoutputpdf(Get(isOutputPDF, db.isoutputpdf()));
  db.set_iscountsuffix(Get(isCountSuffix, db.iscountsuffix()));
  db.set_isclosebysave(Get(isCloseBySave, db.isclosebysave()));
  db.set_isautogroupopen(Get(isAutoGroupOpen, db.isautogroupopen()));
  db.set_isautonoborder(Get(isAutoNoBorder, db.isautonoborder()));
  // A value outside its enumeration would make the file unreadable for the
  // field; such a value leaves the stored one.
  const int version = Get(pdfVersion, static_cast<int>(db.pdfversion()));
  db.set_pdfversion(kxpPDFVerion_IsValid(version) ? static_cast<kxpPDFVerion>(version) : db.pdfversion());
  const int compression = Get(bitmapCompression, static_cast<int>(db.bitmapcompression()));
  db.set_bitmapcompression(kxpBitmapCompression_IsValid(compression) ? static_cast<kxpBitmapCompression>(compression)
                                                                     : db.bitmapcompression());
  // Quality and resolutions are written as given; their ranges are checked only when loading.
  db.set_jpegquality(Get(jpegQuality, db.jpegquality()));
  db.set_colorresolution(Get(colorResolution, db.colorresolution()));
  db.set_grayresolution(Get(grayResolution, db.grayresolution()));
  db.set_monoresolution(Get(monoResolution, db.monoresolution()));
  const int mode = Get(colorMode, static_cast<int>(db.colormode()));
  db.set_colormode(kxpColorMode_IsValid(mode) ? static_cast<kxpColorMode>(mode) : db.colormode());
  db.set_isembediccfile(Get(isEmbedIccFile, db.isembediccfile()));

  // Entries beyond the facade's list stay in the file.
  for (size_t i = 0; i < sizeList.size(); ++i) {
    const int index = static_cast<int>(i);
    // Each index either overwrites an existing entry or appends a new one. For example, with 5
    // stored sizes and a list of 3, entries 0 to 2 are overwritten and 3 to 4 remain. With a list
    // of 7, entries 0 to 4 are overwritten and 5 to 6 are appended.
    QuickSize* entry = index < db.sizelist_size() ? db.mutable_sizelist(index) : db.add_sizelist();
    // A null list element still takes its slot, written as a 0 by 0 size.
    entry->set_width(sizeList[i] ? sizeList[i]->Width : 0.0);
    entry->set_height(sizeList[i] ? sizeList[i]->Height : 0.0);
  }

  // No wording is given, so a failed write is logged with the generic save message. A note is
  // queued only for a failed write or a damaged file that was copied aside.
  WriteReplacing(coreldrawDbPath, db, std::move(note));
}
