// "coreldraw.db", the options with the quick sizes: every value handed on is
// one the settings dialog could have given, or the caller's default.
#include "FuzzStore.h"
#include "FuzzSupport.h"

#include "KxLocalConfig.h"
#include "KxOptionRanges.h"
#include "KxQuickSize.h"

#include <QString>

#include <vector>

namespace {

// Every output starts at this value, and RequireIn and RequireChoice let it through, so an output
// that LoadOptions leaves alone passes: with no JPEGQuality written, jpegQuality stays -12345.
constexpr double kUnset = -12345;  // a default no file can give

void RequireIn(double value, KxOptionRanges::Range range, const char* name) {
  kxfuzz::Require(value == kUnset || range.Holds(value),
                  std::string(name) + " outside its range: " + std::to_string(value));
}

template <typename Choices>
void RequireChoice(int value, const Choices& choices, const char* name) {
  // The int outputs were initialised from kUnset, and -12345.0 converts to -12345 exactly, so the
  // same sentinel matches here.
  kxfuzz::Require(value == static_cast<int>(kUnset) || KxOptionRanges::OneOf(value, choices),
                  std::string(name) + " not one of its choices: " + std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KxLocalConfig& store = kxfuzz::Store();
  // The whole input becomes the options file before LoadOptions reads it.
  kxfuzz::WriteScratchFile("RaDiza/KxCorelDRAW/configs/coreldraw.db", data, size);
  double bleedWidth = kUnset, edgeFault = kUnset, finalWidth = kUnset, finalHeight = kUnset;
  double standardWidth = kUnset, standardHeight = kUnset;
  // The flags, defautPath and bitmapCompression are read but not checked.
  bool isDefautPath = false, isOutputPDF = false, isCountSuffix = false, isCloseBySave = false;
  bool isAutoGroupOpen = false, isAutoNoBorder = false, isEmbedIccFile = false;
  QString defautPath;
  int pdfVersion = kUnset, bitmapCompression = kUnset, jpegQuality = kUnset, colorResolution = kUnset;
  int grayResolution = kUnset, monoResolution = kUnset, colorMode = kUnset;
  std::vector<KxQuickSize*> sizes;
  store.LoadOptions(&bleedWidth, &edgeFault, &finalWidth, &finalHeight, &standardWidth, &standardHeight, &isDefautPath,
                    &defautPath, &isOutputPDF, &isCountSuffix, &isCloseBySave, &isAutoGroupOpen, &isAutoNoBorder,
                    &pdfVersion, &bitmapCompression, &jpegQuality, &colorResolution, &grayResolution, &monoResolution,
                    &colorMode, &isEmbedIccFile, &sizes);

  RequireIn(bleedWidth, KxOptionRanges::kBleedWidth, "BleedWidth");
  RequireIn(edgeFault, KxOptionRanges::kEdgeFault, "EdgeFault");
  // Unlike the other options, the finished size has no allowed range: any value LoadOptions writes
  // to it fails the run.
  kxfuzz::Require(finalWidth == kUnset && finalHeight == kUnset, "the finished size was restored");
  RequireIn(standardWidth, KxOptionRanges::kLength, "StandardWidth");
  RequireIn(standardHeight, KxOptionRanges::kLength, "StandardHeight");
  RequireChoice(pdfVersion, KxOptionRanges::kPdfVersions, "PDFVersion");
  RequireIn(jpegQuality, KxOptionRanges::kJpegQuality, "JPEGQuality");
  RequireIn(colorResolution, KxOptionRanges::kColorResolution, "ColorResolution");
  RequireIn(grayResolution, KxOptionRanges::kGrayResolution, "GrayResolution");
  RequireIn(monoResolution, KxOptionRanges::kMonoResolution, "MonoResolution");
  RequireChoice(colorMode, KxOptionRanges::kColorModes, "ColorMode");
  // The quick-size list is capped at kMaxQuickSizes entries; each entry is owned here and deleted
  // once its width and height are checked.
  kxfuzz::Require(sizes.size() <= static_cast<size_t>(KxOptionRanges::kMaxQuickSizes), "too many quick sizes");
  for (KxQuickSize* quick : sizes) {
    RequireIn(quick->Width, KxOptionRanges::kLength, "SizeList.Width");
    RequireIn(quick->Height, KxOptionRanges::kLength, "SizeList.Height");
    delete quick;
  }
  return 0;
}
