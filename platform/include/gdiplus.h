#pragma once
// GDI+ start-up and shut-down, and text outlines. Tokens are counted so
// callers and tests can see that every start-up is matched by a shut-down.
//
// Fonts: a family is found only when an installed family has exactly that
// name (fontconfig's fonts, and every font file in the folder KX_FONT_DIR
// names, loaded on first use); Qt's silent substitution never counts. Text
// outlines come from Qt at the em size in path units: the line's top at the
// layout rectangle's top, one figure per glyph contour (closed, its start
// point not repeated). Needs a QGuiApplication.
#include "kxplatform/WinTypes.h"

#include <string>
#include <vector>

namespace Gdiplus {

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  ObjectBusy = 4,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  UnsupportedGdiplusVersion = 17
};

typedef float REAL;

enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3 };
enum Unit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6
};
// Point types of a path: a figure's first point, a line point, and the flag
// on a closed figure's last point.
enum PathPointType { PathPointTypeStart = 0, PathPointTypeLine = 1, PathPointTypeCloseSubpath = 0x80 };

typedef void (*DebugEventProc)(int level, char* message);

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

KX_PLATFORM_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
KX_PLATFORM_API void GdiplusShutdown(ULONG_PTR token);

struct PointF {
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  REAL X = 0;
  REAL Y = 0;
};

struct RectF {
  RectF() = default;
  RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
};

class KX_PLATFORM_API FontFamily {
 public:
  explicit FontFamily(const WCHAR* name, const void* fontCollection = nullptr);
  Status GetLastStatus() const { return status_; }
  const std::wstring& Name() const { return name_; }

 private:
  std::wstring name_;
  Status status_;
};

class KX_PLATFORM_API Font {
 public:
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Status GetLastStatus() const { return status_; }
  const std::wstring& FamilyName() const { return family_; }
  REAL Size() const { return size_; }
  INT Style() const { return style_; }
  Unit GetUnit() const { return unit_; }

 private:
  std::wstring family_;
  REAL size_;
  INT style_;
  Unit unit_;
  Status status_;
};

class KX_PLATFORM_API StringFormat {
 public:
  explicit StringFormat(INT formatFlags = 0, WORD language = 0) : flags_(formatFlags), language_(language) {}
  INT GetFormatFlags() const { return flags_; }
  WORD GetLanguage() const { return language_; }

 private:
  INT flags_;
  WORD language_;
};

class GraphicsPath;

// A drawing surface; here only the screen (96 dpi), for measuring.
class KX_PLATFORM_API Graphics {
 public:
  explicit Graphics(HWND window);
  Status GetLastStatus() const { return Ok; }
  REAL GetDpiX() const { return 96; }
  REAL GetDpiY() const { return 96; }
  // length -1: up to the terminating zero.
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layoutRect,
                       const StringFormat* format, RectF* boundingBox, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;
};

class KX_PLATFORM_API GraphicsPath {
 public:
  GraphicsPath();
  ~GraphicsPath();
  GraphicsPath(const GraphicsPath&) = delete;
  GraphicsPath& operator=(const GraphicsPath&) = delete;

  Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                   const RectF& layoutRect, const StringFormat* format);
  Status Reset();
  INT GetPointCount() const;
  Status GetPathPoints(PointF* points, INT count) const;
  Status GetPathTypes(BYTE* types, INT count) const;

  // A figure appended whole (the path iterator's copy).
  void AppendFigure(const std::vector<PointF>& points, bool closed);

 private:
  friend class GraphicsPathIterator;
  std::vector<PointF> points_;
  std::vector<BYTE> types_;
};

class KX_PLATFORM_API GraphicsPathIterator {
 public:
  explicit GraphicsPathIterator(const GraphicsPath* path);
  // Copies the next figure into path (replacing its content); the number of
  // its points, 0 when no figure is left.
  INT NextSubpath(GraphicsPath* path, BOOL* isClosed);
  INT GetSubpathCount() const;

 private:
  const GraphicsPath* path_;
  size_t next_ = 0;
};

}  // namespace Gdiplus

namespace kx::test {
// Tokens handed out by GdiplusStartup and not yet shut down.
KX_PLATFORM_API int GdiplusLiveTokens();
}  // namespace kx::test
