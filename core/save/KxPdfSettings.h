#pragma once
// The two fixed tables the core sets on the host's PDF settings: the user's
// export (from the user's preset) and the processing bill.
#include <KxPdfOptions.h>
#include <kxhost/KxHost.h>

#include <string>

// The host's PDF-version code for a preset's version, or -1: the host keeps its own.
int KxPdfVersionOption(int pdfVersion);
// The host's bitmap-compression code, or -1: left unset.
int KxBitmapCompressionOption(int bitmapCompression);

// The user's export: options 1 to 56 in the host's order, with the build's
// tail (X6: the document text chain, 55 and 56; X4: ICC embedding).
void KxSetExportPdfOptions(const kxhost::Document& document, const KxPdfOptions& options, bool x6Build);
// The processing bill's fixed preset; pageRange lists the bill pages ("3,5").
void KxSetOrderSheetPdfOptions(const kxhost::Document& document, const std::wstring& pageRange, bool x6Build);
