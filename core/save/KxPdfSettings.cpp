/*
 * Writes the host document's PDF settings one option number at a time. Each option is written
 * through a fresh PDFSettings() call, in the order listed. KxSetExportPdfOptions writes a fixed
 * base table first. It then adds the preset's version and compression only when they map to a host
 * code, then quality and resolutions, then a tail that depends on the build.
 * KxSetOrderSheetPdfOptions ignores the user's preset: it writes its own fixed table plus a
 * shorter build tail.
 */
#include "KxPdfSettings.h"

#include <initializer_list>
#include <utility>

namespace {

// The settings object as the document returns it at that moment, each time.
void Set(const kxhost::Document& document, LONG option, const kxhost::Variant& value) {
  document.PDFSettings().SetOption(option, value);
}

void SetAll(const kxhost::Document& document, std::initializer_list<std::pair<LONG, kxhost::Variant>> options) {
  // Entries are applied in list order, and later SetAll calls run after earlier ones, so the last
  // write to an option number is the one that stays.
  for (const auto& [option, value] : options) Set(document, option, value);
}

}  // namespace

// For example, preset 4 gives host code 3. Preset 6 falls to default and gives -1, so option 33 is
// not written and keeps whatever value it held before.
int KxPdfVersionOption(int pdfVersion) {
  switch (pdfVersion) {
    case 2: return 0;    // 1.2
    case 3: return 1;    // 1.3
    case -2: return 2;   // PDF/X-1
    case 4: return 3;    // 1.4
    case -3: return 4;   // PDF/X-1a
    case -4: return 5;   // PDF/X-3
    case 5: return 6;    // 1.5
    case -1: return 7;   // PDF/A-1b
    case 7: return 8;    // 1.7
    default: return -1;  // 1.6, 1.7 (Acrobat 9) and unknown values
  }
}

// Preset codes 2 and 3 swap places on the host side: preset 3 gives 2 and preset 2 gives 3, while
// 0, 1 and 4 pass through unchanged.
int KxBitmapCompressionOption(int bitmapCompression) {
  switch (bitmapCompression) {
    case 0: return 0;  // none
    case 1: return 1;  // LZW
    case 3: return 2;  // JPEG
    case 2: return 3;  // ZIP
    case 4: return 4;  // JPEG 2000
    default: return -1;
  }
}

void KxSetExportPdfOptions(const kxhost::Document& document, const KxPdfOptions& o, bool x6Build) {
  const LONG pages = document.Pages().Count();
  // The range covers every page: 5 pages give "1-5". A count of 1, or of 0, gives "1".
  const std::wstring range = pages > 1 ? L"1-" + std::to_wstring(pages) : std::wstring(L"1");
  SetAll(document,
         {{1, 0},   {2, range}, {3, L"Tulvane"}, {4, L""},  {5, L""},  {8, -1},  {9, -1},   {10, -1}, {11, -1},
          {12, -1}, {13, 80},   {14, -1},        {15, 1},   {16, -1},  {17, -1}, {18, -1},  {22, 0},  {23, 0},
          {24, 0},  {25, 0},    {26, -1},        {27, 0},   {28, 0},   {30, 0},  {31, 256}, {32, 0},  {34, 0},
          {35, 0},  {36, 0},    {37, 0},         {38, 0},   {39, 0},   {40, 0},  {41, 3},   {43, 1},  {47, 0},
          {48, 0},  {49, 0},    {50, 0},         {51, L""}, {52, L""}, {29, -1}, {53, 0},   {54, 0}});
  // The base table leaves options 33 and 6 out, so an unmapped preset value leaves the host's
  // existing setting in place.
  if (int version = KxPdfVersionOption(o.pdfVersion); version >= 0) Set(document, 33, version);
  if (int compression = KxBitmapCompressionOption(o.bitmapCompression); compression >= 0) Set(document, 6, compression);
  // Option 7 takes the quality rescaled from percent to 0..255 with integer division (80 gives
  // 80*255/100 = 204), while option 46 takes the percent unchanged.
  SetAll(document, {{7, o.jpegQuality * 255 / 100},
                    {46, o.jpegQuality},
                    {19, o.colorResolution},
                    {21, o.grayResolution},
                    {20, o.monoResolution}});
  if (x6Build) {
    // The X6 tail writes the name read through SubObject().Component() into option 44; the other
    // build writes an empty text there and takes option 42 from the ICC flag.
    const std::wstring text = document.SubObject().Component().Name();
    SetAll(document, {{44, text}, {45, -1}, {55, 0}, {56, 95}});
  } else {
    SetAll(document, {{42, o.isEmbedIccFile ? -1 : 0}, {44, L""}, {45, 0}});
  }
}

void KxSetOrderSheetPdfOptions(const kxhost::Document& document, const std::wstring& pageRange, bool x6Build) {
  // Option 33 is set to 6, the code KxPdfVersionOption gives for preset 5. Option 6 is set to 2,
  // the code KxBitmapCompressionOption gives for preset 3. pageRange is passed to the host
  // unchanged.
  SetAll(document,
         {{1, 3},    {2, pageRange}, {3, L"RaDiza"}, {6, 2},    {7, 50},     {8, 0},   {9, -1},  {10, -1},  {11, -1},
          {12, -1},  {13, 80},       {14, -1},       {15, 1},   {16, -1},    {17, -1}, {18, -1}, {19, 150}, {21, 150},
          {20, 300}, {22, 0},        {23, 0},        {24, 0},   {25, 0},     {26, -1}, {27, 0},  {28, 0},   {30, 0},
          {31, 256}, {32, 0},        {33, 6},        {34, 0},   {35, 31750}, {36, 0},  {37, 0},  {38, 0},   {39, 0},
          {40, 0},   {41, 3},        {43, 1},        {44, L""}, {45, 0},     {46, 50}, {47, 0},  {48, 0},   {49, 0},
          {50, 0},   {51, L""},      {52, L""},      {54, 1}});
  if (x6Build)
    SetAll(document, {{55, 0}, {56, 95}});
  else
    Set(document, 42, -1);
}
