#pragma once
// Fixtures of the layout and paging tests: documents of several named pages
// and cards given by their bottom-left corner and size.
#include "ActionTestSupport.h"

#include <kxhost/Page.h>

#include <string>
#include <utility>
#include <vector>

struct FixturePage {
  std::string name;
  std::string shapes;  // a JSON list without its brackets
  double width = 210;
  double height = 297;
};

// A document of these pages, each with a guides layer and the active "图层 1".
std::string PagesJson(const std::vector<FixturePage>& pages, const std::string& rootExtra = "");
// A rectangle of width x height with its bottom-left corner at (left, bottom).
std::string Card(const std::string& label, double left, double bottom, double width = 90, double height = 54,
                 const std::string& extra = "");
// A guideline through (x, y).
std::string Guide(const std::string& label, double x, double y, double angle = 0);
// Joins JSON items with commas.
std::string Join(const std::vector<std::string>& items);

class LayoutTest : public ActionTest {
 protected:
  // Page names in order.
  std::vector<std::string> PageNames() const;
  kxhost::Page PageNamed(const std::string& name) const;
  // Left and bottom edges of a shape, for EXPECT_NEAR tables.
  std::pair<double, double> LeftBottom(const std::string& label) const;
};

std::string Utf8(const std::wstring& text);
