/*
 * Gives each problem type from 1 to 20 its display name from one table indexed by type minus the
 * first type. It also lists every type, which is what removing all types uses.
 */
#include "KxPreflightProblemType.h"

namespace {

const wchar_t* const kNames[] = {
    L"立体化物件",           // 1
    L"滤镜(含透明度)",       // 2
    L"OLE对象",              // 3
    L"网格/底纹/图样填充",   // 4
    L"下拉阴影及特殊效果",   // 5
    L"8位调色板位图",        // 6
    L"单色位图DPI小于1200",  // 7
    L"RGB位图",              // 8
    L"旋转角度位图",         // 9
    L"位图DPI小于200",       // 10
    L"位图DPI小于300",       // 11
    L"位图DPI大于1200",      // 12
    L"白色叠印填充",         // 13
    L"RGB色",                // 14
    L"专色",                 // 15
    L"特别色",               // 16
    L"4色灰黑",              // 17
    L"特殊边框",             // 18
    L"小于0.05mm极细边框",   // 19
    L"文字未转曲",           // 20
};
// The build fails when a name is added or dropped without moving the last type, so every lookup in
// range stays inside the table.
static_assert(sizeof kNames / sizeof kNames[0] == kxLastProblemType, "one name per problem type");

}  // namespace

const wchar_t* KxProblemTypeName(int type) {
  // Type 1 reads kNames[0] and type 20 reads kNames[19]. Types 0 and 21 return null instead of
  // reading outside the table.
  if (type < kxFirstProblemType || type > kxLastProblemType) return nullptr;
  return kNames[type - kxFirstProblemType];
}

bool KxProblemTypeHighlighted(int type) { return type == 3 || type == 20; }

std::vector<int> FillAllProblemTypes() {
  std::vector<int> types;
  for (int type = kxFirstProblemType; type <= kxLastProblemType; ++type) types.push_back(type);
  return types;
}
