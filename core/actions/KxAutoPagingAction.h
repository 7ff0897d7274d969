#pragma once
// "自动分页": the pieces of one page split into a front and a back column,
// laid out on the grid and moved onto the face pages "正面" and "背面"; a
// "UV页面" goes the same way onto "UV正面" and "UV背面". Bleed lines follow.
#include "KxPagingAction.h"

#include <kxhost/Page.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAutoPagingAction : public KxPagingAction {
 public:
  using KxPagingAction::KxPagingAction;

  bool Check(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;

 private:
  // A new page of that size and name with the switches of its guides and grid layers off.
  static kxhost::Page AddFacePage(const kxhost::Document& document, const wchar_t* name, double width, double height);
  // Adds the face page and moves the column onto it, with the log lines.
  void MoveColumnToFacePage(const kxhost::Document& document, const wchar_t* pageName, const wchar_t* logName,
                            const kxhost::ShapeRange& column, double width, double height);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
