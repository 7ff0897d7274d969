/*
 * Checks run before any drawing: that a QGuiApplication exists, and that a page's pixel count at a
 * given dpi stays within a limit.
 */
#include "RenderSupport.h"

#include "kxhost/Iids.h"

#include <QGuiApplication>

#include <cmath>
#include <string>

namespace kxhost::render {

void RequireGuiApplication() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) throw kx::HostError(E_FAIL, iid::Document);
}

void RequireDrawable(double widthMm, double heightMm, double dpi, double maxPixels, int pageNo) {
  // Each side is rounded up like the renderer's image: A4 at 1200 dpi is 9922 x 14032, about 139
  // million pixels.
  const double pixels = std::ceil(widthMm * dpi / 25.4) * std::ceil(heightMm * dpi / 25.4);
  if (pixels <= maxPixels) return;
  auto text = [](double v) { return std::to_wstring(std::llround(v)); };
  throw kx::HostError(E_INVALIDARG, iid::Document,
                      L"page " + std::to_wstring(pageNo) + L" is " + text(widthMm) + L" x " + text(heightMm) +
                          L" mm: at " + text(dpi) + L" dpi that is " + text(pixels) + L" pixels, more than the " +
                          text(maxPixels) + L" a page may have");
}

}  // namespace kxhost::render
