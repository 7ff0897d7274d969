/*
 * Renders a barcode text as vector outlines. GDI+ lays the text out in a path at a fixed point
 * size, and each figure of that path becomes a subpath of one host curve, with its coordinates
 * mapped to millimetres. The curve is then placed on the active layer as a black shape with no
 * outline.
 */
#include "KxBarcodeText.h"

#include <gdiplus.h>

#include <cwchar>

const wchar_t* const kKxBarcodeFontFamily = L"3 of 9 Barcode";

namespace {

constexpr double kEmSize = 32;
// Example: a path point at x 72 is one inch, 25.4 mm right of left; a point at y 23 lands exactly
// on top.
constexpr double kMmPerPoint = 25.4 / 72;
// Path units from the line's top to where the bars meet the anchor's top.
constexpr double kTopOffset = 23;

}  // namespace

double KxBarcodeMapping::X(double pathX) const { return pathX * kMmPerPoint + left; }
double KxBarcodeMapping::Y(double pathY) const { return (pathY - kTopOffset) * kMmPerPoint + top; }

kxhost::Shape DrawBarcodeText(const kxhost::Application& application, HWND owner, const wchar_t* text, double left,
                              double top) {
  kxhost::Document document = application.ActiveDocument();
  document.SetUnit(kxhost::UnitMillimeter);
  kxhost::Curve curve = application.CreateCurve(document);

  // A Graphics on the null window serves only to measure the string; the measured rectangle then
  // becomes the layout box for AddString.
  Gdiplus::Graphics screen(static_cast<HWND>(nullptr));
  Gdiplus::GraphicsPath path;
  Gdiplus::FontFamily family(kKxBarcodeFontFamily);
  if (family.GetLastStatus() == Gdiplus::FontFamilyNotFound) {
    MessageBoxW(owner, L"请安装“3 of 9 Barcode”字体", L"提示", MB_OK);
    return kxhost::Shape();
  }
  Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(kEmSize), Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
  Gdiplus::StringFormat format;
  const INT length = static_cast<INT>(std::wcslen(text));
  Gdiplus::RectF measured;
  screen.MeasureString(text, length, &font, Gdiplus::RectF(), &format, &measured);
  path.AddString(text, length, &family, Gdiplus::FontStyleRegular, static_cast<Gdiplus::REAL>(kEmSize), measured,
                 &format);

  const KxBarcodeMapping map{left, top};
  Gdiplus::GraphicsPathIterator figures(&path);
  Gdiplus::GraphicsPath figure;
  BOOL closed = FALSE;
  while (INT count = figures.NextSubpath(&figure, &closed)) {
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(count));
    figure.GetPathPoints(points.data(), count);
    kxhost::SubPath subPath = curve.CreateSubPath(map.X(points[0].X), map.Y(points[0].Y));
    // Each figure's points are joined in order by straight segments.
    for (size_t i = 1; i < points.size(); ++i) subPath.AppendLineSegment(map.X(points[i].X), map.Y(points[i].Y));
    subPath.SetClosed(closed ? VARIANT_TRUE : VARIANT_FALSE);
  }

  kxhost::Shape shape = document.ActiveLayer().CreateCurve(curve);
  shape.Outline().SetNoOutline();
  // CMYK 0, 0, 0, 100 is solid black.
  shape.Fill().ApplyUniformFill(application.CreateCMYKColor(0, 0, 0, 100));
  return shape;
}
