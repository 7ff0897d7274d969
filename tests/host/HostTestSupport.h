/*
 * Shared helpers of the object-model tests: JSON documents built as strings, parsing and
 * JSON-pointer lookup into dumps, capture of a kx::HostError's HRESULT, a per-file size cap that
 * cuts writes short, and raw file input and output. WithFileSizeLimit alone changes process-wide
 * state, and it puts the old limit and signal handling back before returning.
 */
#pragma once
// Helpers of the object-model tests: fixtures, dumps read by JSON pointer,
// temporary folders and error capture.
#include "standin/Host.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <QString>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <csignal>
#include <sys/resource.h>

namespace hosttest {

// The example card of the document format, with labels for lookup.
inline const char* CardFixture() {
  // Each labelled shape has its own label, so a test can find it by name; the selection names
  // shape "a" by its label.
  return R"({ "format": "kx-standin-document", "version": 1, "name": "card.cdr", "unit": 3, "referencePoint": 9,
  "master": { "size": [210, 297], "layers": [
    { "kind": "guides", "name": "辅助线", "shapes": [ { "label": "g", "type": 9, "guide": [10, 0, 90] } ] },
    { "kind": "desktop", "name": "桌面" }, { "kind": "grid", "name": "网格" } ] },
  "pages": [ { "name": "正面", "size": [182, 110], "activeLayer": 2, "layers": [
    { "kind": "guides", "name": "辅助线" },
    { "name": "图层 1", "shapes": [
      { "label": "a", "type": 1, "box": [0, 0, 90, 54], "fill": { "uniform": { "cmyk": [0, 0, 0, 20] } },
        "outline": { "width": 0.2, "color": { "rgb": [0, 0, 0] } } },
      { "label": "bmp", "type": 5, "box": [100, 0, 190, 54], "rotate": 30, "bitmap": { "mode": 3, "dpi": 600 } },
      { "label": "txt", "type": 6, "frame": [0, 60, 50, 70], "text": { "string": "名片", "font": "宋体", "size": 12 } },
      { "label": "grp", "type": 7, "members": [ { "label": "m", "type": 3, "paths": [ { "closed": true, "pts": [[0, 0], [10, 0], [10, 10]] } ] } ] },
      { "label": "frame", "type": 1, "box": [0, 0, 90, 54], "container": { "lock": 0, "shapes": [ { "label": "inner", "type": 2, "box": [5, 5, 40, 30] } ] } },
      { "label": "fx", "type": 14, "box": [0, 80, 20, 100], "subShapes": [ { "type": 1, "box": [0, 80, 20, 100] } ] },
      { "label": "sym", "type": 23, "symbol": "S1", "matrix": [1, 0, 0, 1, 40, 40] } ] } ] } ],
  "symbols": { "S1": [ { "type": 2, "box": [0, 0, 10, 10] } ] },
  "selection": [ "a" ] })";
}

// A page with one rectangle "r" (box given) and nothing else.
inline std::string OneRect(double l, double b, double r, double t, const std::string& extra = "") {
  // The extra text goes right after the box's closing bracket inside the shape object, so it must
  // begin with a comma, as in ", \"rotate\": 30". Numbers are streamed with six significant
  // digits, so 12.3456789 is written as 12.3457.
  std::ostringstream s;
  s << R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [300, 300], "layers": [
       {"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
       {"label": "r", "type": 1, "box": [)"
    << l << ", " << b << ", " << r << ", " << t << "]" << extra << "}]}]}]}";
  return s.str();
}

inline Json::Value ParseJson(const std::string& text) {
  Json::Value v;
  std::istringstream in(text);
  Json::CharReaderBuilder b;
  std::string errors;
  // A parse failure is recorded as a non-fatal failure with the reader's errors, and the value is
  // still returned.
  EXPECT_TRUE(Json::parseFromStream(b, in, &v, &errors)) << errors;
  return v;
}

// Resolves a JSON pointer ("/pages/0/layers/1/shapes/0/bbox") in a dump.
inline Json::Value At(const std::string& dump, const std::string& pointer) {
  Json::Value v = ParseJson(dump);
  std::istringstream parts(pointer);
  std::string part;
  // The pointer must start with '/': this first read takes the empty piece before it, so
  // "/pages/0" yields the parts "pages" and "0".
  std::getline(parts, part, '/');
  while (std::getline(parts, part, '/')) {
    // Arrays are indexed by the part read as a number, and a non-numeric part throws
    // std::invalid_argument; objects are indexed by key. A missing key or index gives a null value
    // rather than an error.
    if (v.isArray())
      v = v[static_cast<Json::ArrayIndex>(std::stoul(part))];
    else
      v = v[part];
  }
  return v;
}

// Runs fn and gives the HRESULT it raised (S_OK when none).
inline HRESULT ErrorOf(const std::function<void()>& fn, std::wstring* description = nullptr) {
  try {
    fn();
  } catch (const kx::HostError& e) {
    // Only kx::HostError is caught, and any other exception reaches the test; the description is
    // written only when an error was caught.
    if (description) *description = e.Description();
    return e.Error();
  }
  return S_OK;
}

// Runs fn with writes limited to bytes per file (as a full disk cuts a write
// short) and gives the HRESULT it raised.
inline HRESULT WithFileSizeLimit(rlim_t bytes, const std::function<void()>& fn, std::wstring* description = nullptr) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error the code under test sees,
  // instead of the signal ending the test process.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so the saved value can be restored afterwards.
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  const HRESULT hr = ErrorOf(fn, description);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  return hr;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

inline std::wstring Wide(const std::string& s) { return QString::fromStdString(s).toStdWString(); }

inline kxhost::SaveOptions NativeSaveOptions(const kxhost::Application& app) {
  auto options = app.CreateSaveOptions();
  options.SetOption(1, kxhost::kNativeFormat);
  return options;
}

struct Edges {
  double l, b, r, t;
};
inline Edges EdgesOf(const kxhost::Shape& s) { return {s.LeftX(), s.BottomY(), s.RightX(), s.TopY()}; }

}  // namespace hosttest
