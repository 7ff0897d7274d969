/*
 * Builds the JSON text of fixture documents from pages, rectangle cards and guidelines, and reads
 * pages and shapes back out of the opened document. PagesJson wraps each page's raw shape list in
 * a fixed page of two layers, while Card, Guide and Join produce and chain the shape items.
 * PageNames, PageNamed and LeftBottom query `document` after a test has opened it.
 */
#include "LayoutTestSupport.h"

#include <QString>
#include <kxhost/Shape.h>

#include <sstream>

std::string PagesJson(const std::vector<FixturePage>& pages, const std::string& rootExtra) {
  std::ostringstream json;
  // Twelve significant digits keep fractional page sizes from being cut to the stream's default
  // six.
  json.precision(12);
  // rootExtra is pasted straight after the name member, so it has to begin with a comma, as in
  // ",\"activePage\":2".
  json << R"({"format":"kx-standin-document","version":1,"name":"test.cdr")" << rootExtra << R"(,"pages":[)";
  for (size_t i = 0; i < pages.size(); ++i) {
    const FixturePage& page = pages[i];
    if (i) json << ",";
    // Layer 2 is the second listed layer, the one that holds the shapes. page.shapes is inserted
    // as-is, so it has to be comma-separated items without brackets.
    json << R"({"name":")" << page.name << R"(","size":[)" << page.width << "," << page.height
         << R"(],"activeLayer":2,"layers":[{"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[)"
         << page.shapes << "]}]}";
  }
  json << "]}";
  return json.str();
}

std::string Card(const std::string& label, double left, double bottom, double width, double height,
                 const std::string& extra) {
  // With the defaults, Card("x", 0, 240) becomes Rect with corners (0, 240) and (90, 294).
  return Rect(label, left, bottom, left + width, bottom + height, extra);
}

std::string Guide(const std::string& label, double x, double y, double angle) {
  std::ostringstream json;
  json << R"({"label":")" << label << R"(","type":9,"guide":[)" << x << "," << y << "," << angle << "]}";
  return json.str();
}

std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  // Commas go only between items, so an empty list yields an empty string.
  for (const std::string& item : items) joined += (joined.empty() ? "" : ",") + item;
  return joined;
}

std::string Utf8(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

std::vector<std::string> LayoutTest::PageNames() const {
  std::vector<std::string> names;
  kxhost::Pages pages = document.Pages();
  for (LONG i = 1; i <= pages.Count(); ++i) names.push_back(Utf8(pages.Item(i).Name()));
  return names;
}

kxhost::Page LayoutTest::PageNamed(const std::string& name) const {
  kxhost::Pages pages = document.Pages();
  for (LONG i = 1; i <= pages.Count(); ++i) {
    if (Utf8(pages.Item(i).Name()) == name) return pages.Item(i);
  }
  // If several pages share the name, the first one wins. If none matches, a default-constructed
  // Page is returned.
  return kxhost::Page();
}

std::pair<double, double> LayoutTest::LeftBottom(const std::string& label) const {
  kxhost::Shape shape = Shape(label);
  return {shape.LeftX(), shape.BottomY()};
}
