#pragma once
// Preconditions shared by the renderer and PDF publishing.

namespace kxhost::render {

// Fonts and paint devices need a QGuiApplication; without one the call fails
// with HostError(E_FAIL) instead of crashing inside Qt.
void RequireGuiApplication();

// Largest pages drawn, in pixels at the resolution drawn at: far above any
// press sheet, below what the paint devices can hold. An image (PNG) holds
// its pixels: 2^28 of them is 1 GiB. A PDF page only counts them: 2^36 is a
// page of about 5.8 x 5.8 m at 1200 dpi.
constexpr double kMaxImagePixels = 268435456.0;      // 2^28
constexpr double kMaxPdfPagePixels = 68719476736.0;  // 2^36

// Refuses (HostError E_INVALIDARG, nothing drawn) a page whose pixels at dpi
// pass the limit; the description names the page, its size and the limit.
void RequireDrawable(double widthMm, double heightMm, double dpi, double maxPixels, int pageNo);

}  // namespace kxhost::render
