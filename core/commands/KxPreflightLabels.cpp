/*
 * Builds the preflight window's labels: one from the host's version number and one "number:name"
 * per page. Each label is fitted by KxFitText to its buffer size.
 */
#include "KxPreflightLabels.h"

#include <KxActionLog.h>
#include <kxhost/Page.h>

namespace {

constexpr size_t kVersionLabelSize = 11;  // 10 characters and the terminator
constexpr size_t kPageLabelSize = 100;

}  // namespace

std::wstring KxPreflightVersionLabel(long version) {
  if (version == 14) return L"X4";
  if (version == 105) return L"10";
  return KxFitText(std::to_wstring(version), kVersionLabelSize);
}

std::vector<std::wstring> KxPreflightPageLabels(const kxhost::Document& document) {
  std::vector<std::wstring> labels;
  kxhost::Pages pages = document.Pages();
  const LONG count = pages.Count();
  // Pages are numbered from 1 to Count inclusive.
  for (LONG i = 1; i <= count; ++i) {
    labels.push_back(KxFitText(std::to_wstring(i) + L":" + pages.Item(i).Name(), kPageLabelSize));
  }
  return labels;
}
