#pragma once
// Names of the face pages that paging, UV making, make-up and gripper margin
// write and read, compared exactly.
#include <kxhost/Document.h>
#include <kxhost/Page.h>

#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

inline const wchar_t* const kFrontPageName = L"正面";
inline const wchar_t* const kBackPageName = L"背面";
inline const wchar_t* const kUVFrontPageName = L"UV正面";
inline const wchar_t* const kUVBackPageName = L"UV背面";
// The varnish working page made by UV making.
inline const wchar_t* const kUVWorkPageName = L"UV页面";

// "检测到<first>[a]与<second>[b]不一致, <outcome>": the refusal of columns or
// faces whose piece counts differ.
std::wstring CountMismatchMessage(const wchar_t* first, long a, const wchar_t* second, long b, const wchar_t* outcome);

// The first page named exactly so, or null.
kxhost::Page FindPageNamed(const kxhost::Document& document, const std::wstring& name);

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
