// GDI+ text outlines from Qt: font families by exact name, measuring on the
// screen, and the outline of a string as figures of points.
#include <gdiplus.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>

#include <cstdlib>

namespace Gdiplus {
namespace {

constexpr REAL kScreenDpi = 96;
// Outlines are taken at this pixel size and scaled to the em size, so a
// fractional em size keeps its exact scale and hinting does not round them.
constexpr int kOutlinePixels = 1024;

// The fonts of KX_FONT_DIR join the installed ones, once per Qt application
// and folder.
void LoadFontFolder() {
  // Remembers the application and folder last handled. A new QCoreApplication or a changed
  // KX_FONT_DIR loads the folder again; an unchanged pair does nothing.
  static QCoreApplication* loadedFor = nullptr;
  static QString loadedFolder;
  const char* variable = std::getenv("KX_FONT_DIR");
  const QString folder = variable ? QString::fromLocal8Bit(variable) : QString();
  QCoreApplication* app = QCoreApplication::instance();
  if (app == loadedFor && folder == loadedFolder) return;
  loadedFor = app;
  loadedFolder = folder;
  if (folder.isEmpty()) return;
  QDir dir(folder);
  // Only the folder's top level is read, in name order, and each matching font file is registered
  // with Qt for this application.
  for (const QString& file : dir.entryList({"*.ttf", "*.otf", "*.ttc", "*.TTF", "*.OTF"}, QDir::Files, QDir::Name))
    QFontDatabase::addApplicationFont(dir.filePath(file));
}

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Exact, case-sensitive match. Without a QGuiApplication, or for an empty name, the family counts
// as missing.
bool FamilyInstalled(const std::wstring& name) {
  if (!HaveGui() || name.empty()) return false;
  LoadFontFolder();
  return QFontDatabase().families().contains(QString::fromStdWString(name), Qt::CaseSensitive);
}

QFont QtFont(const std::wstring& family, INT style) {
  QFont font(QString::fromStdWString(family));
  // No merging stops another font from drawing glyphs this family lacks, and no hinting and no
  // kerning keep outlines and advances unaltered. Only the bold and italic bits of style apply.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setBold(style & FontStyleBold);
  font.setItalic(style & FontStyleItalic);
  return font;
}

// Pixels per unit of font size at 96 per inch: a 12-point font is 12 × 96 / 72 = 16 pixels. Units
// not listed count as pixels.
REAL PixelsPerUnit(Unit unit) {
  switch (unit) {
    case UnitPoint: return kScreenDpi / 72;
    case UnitInch: return kScreenDpi;
    case UnitDocument: return kScreenDpi / 300;
    case UnitMillimeter: return kScreenDpi / 25.4f;
    default: return 1;
  }
}

QString TextOf(const WCHAR* text, INT length) {
  if (!text) return QString();
  return length < 0 ? QString::fromWCharArray(text) : QString::fromWCharArray(text, length);
}

}  // namespace

// A null name becomes empty and so reports FontFamilyNotFound. status_ reads name_, which must be
// initialized first.
FontFamily::FontFamily(const WCHAR* name, const void*)
    : name_(name ? name : L""), status_(FamilyInstalled(name_) ? Ok : FontFamilyNotFound) {}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : family_(family ? family->Name() : std::wstring()),
      size_(emSize),
      style_(style),
      unit_(unit),
      status_(!family || emSize <= 0 ? InvalidParameter : family->GetLastStatus()) {}

Graphics::Graphics(HWND) {}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                               const StringFormat*, RectF* boundingBox, INT* codepointsFitted, INT* linesFilled) const {
  // layoutRect only supplies the origin; the string format is ignored and nothing wraps.
  if (!text || !font || !boundingBox || font->GetLastStatus() != Ok) return InvalidParameter;
  const QString string = TextOf(text, length);
  QFont qfont = QtFont(font->FamilyName(), font->Style());
  // Example: 12 points is 16 pixels, so scale is 16 / 1024 = 0.015625, and an advance of 6400 at
  // 1024 pixels measures 100.
  const REAL pixels = font->Size() * PixelsPerUnit(font->GetUnit());
  qfont.setPixelSize(kOutlinePixels);
  QFontMetricsF metrics(qfont);
  const qreal scale = pixels / kOutlinePixels;
  *boundingBox = RectF(layoutRect.X, layoutRect.Y, static_cast<REAL>(metrics.horizontalAdvance(string) * scale),
                       static_cast<REAL>(metrics.height() * scale));
  // Counts UTF-16 code units, all reported as fitting; a non-empty string fills one line.
  if (codepointsFitted) *codepointsFitted = string.size();
  if (linesFilled) *linesFilled = string.isEmpty() ? 0 : 1;
  return Ok;
}

GraphicsPath::GraphicsPath() = default;
GraphicsPath::~GraphicsPath() = default;

Status GraphicsPath::AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                               const RectF& layoutRect, const StringFormat*) {
  // emSize is used as path units directly, with no unit conversion.
  if (!text || !family || emSize <= 0) return InvalidParameter;
  if (family->GetLastStatus() != Ok) return family->GetLastStatus();
  QFont font = QtFont(family->Name(), style);
  font.setPixelSize(kOutlinePixels);
  const qreal scale = emSize / kOutlinePixels;
  QPainterPath outline;
  // The baseline sits at the ascent, so the top of the line lands at y = 0 and, after the
  // transform, at layoutRect.Y.
  outline.addText(QPointF(0, QFontMetricsF(font).ascent()), font, TextOf(text, length));
  QTransform place;
  place.translate(layoutRect.X, layoutRect.Y);
  place.scale(scale, scale);
  // Curves come out flattened into straight segments, which is why every point after a start is a
  // line point.
  for (const QPolygonF& polygon : place.map(outline).toSubpathPolygons()) {
    if (polygon.isEmpty()) continue;
    // A closed figure repeats its first point at the end. The duplicate is dropped and the close
    // flag stands for it, so a square traced as 5 points keeps 4.
    const bool closed = polygon.size() > 2 && polygon.front() == polygon.back();
    std::vector<PointF> points;
    for (int i = 0; i < polygon.size() - (closed ? 1 : 0); ++i)
      points.emplace_back(static_cast<REAL>(polygon[i].x()), static_cast<REAL>(polygon[i].y()));
    AppendFigure(points, closed);
  }
  return Ok;
}

// points_ and types_ grow together, one type per point: a start, then lines, with the close flag
// on the last point of a closed figure.
void GraphicsPath::AppendFigure(const std::vector<PointF>& points, bool closed) {
  for (size_t i = 0; i < points.size(); ++i) {
    points_.push_back(points[i]);
    BYTE type = i == 0 ? PathPointTypeStart : PathPointTypeLine;
    if (closed && i + 1 == points.size()) type |= PathPointTypeCloseSubpath;
    types_.push_back(type);
  }
}

Status GraphicsPath::Reset() {
  points_.clear();
  types_.clear();
  return Ok;
}

INT GraphicsPath::GetPointCount() const { return static_cast<INT>(points_.size()); }

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const {
  if (!points || count < GetPointCount()) return InvalidParameter;
  std::copy(points_.begin(), points_.end(), points);
  return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const {
  if (!types || count < GetPointCount()) return InvalidParameter;
  std::copy(types_.begin(), types_.end(), types);
  return Ok;
}

GraphicsPathIterator::GraphicsPathIterator(const GraphicsPath* path) : path_(path) {}

// Copies the figure from next_ up to the next start point (low three type bits) into path,
// replacing its contents, and moves past it; 0 means done. Example: Start, Line, Line|Close,
// Start, Line give 3 closed, then 2 open, then 0.
INT GraphicsPathIterator::NextSubpath(GraphicsPath* path, BOOL* isClosed) {
  if (!path_ || !path) return 0;
  const auto& types = path_->types_;
  if (next_ >= types.size()) return 0;
  size_t end = next_ + 1;
  while (end < types.size() && (types[end] & 0x7) != PathPointTypeStart) ++end;
  std::vector<PointF> points(path_->points_.begin() + static_cast<long>(next_),
                             path_->points_.begin() + static_cast<long>(end));
  const bool closed = (types[end - 1] & PathPointTypeCloseSubpath) != 0;
  path->Reset();
  path->AppendFigure(points, closed);
  if (isClosed) *isClosed = closed ? TRUE : FALSE;
  next_ = end;
  return static_cast<INT>(points.size());
}

INT GraphicsPathIterator::GetSubpathCount() const {
  if (!path_) return 0;
  INT count = 0;
  for (BYTE type : path_->types_)
    if ((type & 0x7) == PathPointTypeStart) ++count;
  return count;
}

}  // namespace Gdiplus
