#pragma once
// Rendering of a page to an image (PNG of a page; the barcode test decodes it).
#include "kxhost/Document.h"

#include <QByteArray>
#include <QImage>

namespace standin {

// White image of ceil(w*dpi/25.4) x ceil(h*dpi/25.4) pixels with the page's
// printable normal layers drawn. pageNo 1..Count (0 draws the master page).
// Needs a QGuiApplication. A page number out of range raises
// HostError(DISP_E_BADINDEX), no GUI application HostError(E_FAIL).
QImage renderPage(const kxhost::Document& document, int pageNo, double dpi = 96);

// The image of page pageNo as PNG bytes; empty when it cannot be encoded.
// Memory the encoder cannot have raises HostError(E_OUTOFMEMORY).
QByteArray encodePng(const QImage& image, int pageNo);

}  // namespace standin
