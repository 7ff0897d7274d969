/*
 * Splits a document whose pages are named after the four faces into one page per piece and face.
 * Check walks the pages and stores each face page in the record, together with a range of its
 * non-guideline shapes. It fails with a warning on uneven sizes, duplicate, foreign or missing
 * pages, or differing piece counts, and otherwise sorts every face's pieces top first. Run depends
 * on that record: it pairs the nth piece of each face by index and moves it to a new page of its
 * own size. It then deletes the face pages and the bleed lines.
 */
#include "KxSmartPagingAction.h"

#include "IKxActionCommands.h"
#include "KxFacePages.h"
#include "KxGuideLineActionParameter.h"
#include "KxRecordCast.h"
#include "KxShapeRangeSort.h"

#include <KxRoundTo.h>
#include <kxhost/Layer.h>
#include <kxhost/Shape.h>

#include <string>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// kFaceNames and FacesOf must list the faces in the same order, because one face index picks both
// the name and the record fields.
constexpr int kFaceCount = 4;
const wchar_t* const kFaceNames[kFaceCount] = {kFrontPageName, kBackPageName, kUVFrontPageName, kUVBackPageName};

// The face's index in kFaceNames, or -1.
int FaceOf(const std::wstring& name) {
  for (int face = 0; face < kFaceCount; ++face) {
    if (name == kFaceNames[face]) return face;
  }
  return -1;
}

// Points at the record's own fields, so the loops can fill and read them by face index.
struct Face {
  kxhost::Page* page;
  kxhost::ShapeRange* shapes;
};

// The record's page and range of each face, in face order.
void FacesOf(KxPagingActionParameter& record, Face faces[kFaceCount]) {
  faces[0] = {&record.pPage, &record.pFrontShapes};
  faces[1] = {&record.pBackPage, &record.pBackShapes};
  faces[2] = {&record.pUVPage, &record.pUVFrontShapes};
  faces[3] = {&record.pUVBackPage, &record.pUVBackShapes};
}

// All pieces must have one size, compared in millimetres to 0.1 mm. The
// check runs before the run switches the unit, so sizes are converted.
class SizeCheck {
 public:
  explicit SizeCheck(const kxhost::Document& document) : document_(document) {}
  void Add(const kxhost::Shape& shape) {
    const double width = RoundTo(document_.ToUnits(shape.SizeWidth(), kxhost::UnitMillimeter), 1);
    const double height = RoundTo(document_.ToUnits(shape.SizeHeight(), kxhost::UnitMillimeter), 1);
    // A reference is taken while none with a positive height is held. Every later piece must round
    // to the same tenths: 53.96 and 54.04 both give 54.0.
    if (width_ < 0 || !(height_ > 0)) {
      width_ = width;
      height_ = height;
    } else if (width != width_ || height != height_) {
      consistent_ = false;
    }
  }
  bool Consistent() const { return consistent_; }

 private:
  kxhost::Document document_;
  double width_ = -1;
  double height_ = -1;
  bool consistent_ = true;
};

}  // namespace

bool KxSmartPagingAction::Check(KxActionParameter& parameter) {
  auto& record = RecordOf<KxPagingActionParameter>(parameter);
  if (!CheckHasShapesSilently(parameter)) return false;
  kxhost::Document document = parameter.GetDocument();
  kxhost::Pages pages = document.Pages();
  // A lone page without a face name is handed to auto paging instead, and this action is refused.
  if (pages.Count() == 1 && FaceOf(pages.Item(1).Name()) < 0) {
    // The docker answers at once with its auto-paging values, which run auto paging.
    if (IKxActionCommands* commands = Commands()) commands->RequestDockerAutoPage();
    parameter.status = kxStatusRefused;
    return false;
  }

  Face faces[kFaceCount];
  FacesOf(record, faces);
  bool duplicate[kFaceCount] = {};
  bool unknownPage = false;
  SizeCheck sizes(document);
  kxhost::Application application = parameter.GetApplication();
  // Count() is read again on each pass because pages may be deleted inside the loop.
  for (LONG number = 1; number <= pages.Count();) {
    kxhost::Page page = pages.Item(number);
    const int face = FaceOf(page.Name());
    if (face < 0) {
      if (record.isDeleteOtherPages) {
        // The next page slides into this index, so the number stays the same. A deletion here
        // stands even if a later check fails.
        page.Delete();
        continue;
      }
      unknownPage = true;
      ++number;
      continue;
    }
    // A second page of the same face is noted and then overwrites the first; the failure is
    // reported only after the walk.
    if (*faces[face].page) duplicate[face] = true;
    *faces[face].page = page;
    *faces[face].shapes = application.CreateShapeRange();
    kxhost::Shapes shapes = page.Shapes();
    const LONG count = shapes.Count();
    for (LONG i = 1; i <= count; ++i) {
      kxhost::Shape shape = shapes.Item(i);
      // Guidelines count neither as pieces nor towards the size check.
      if (shape.Type() == kxhost::ShapeGuideline) continue;
      faces[face].shapes->Add(shape);
      sizes.Add(shape);
    }
    ++number;
  }

  // Failures are reported in this order: sizes, duplicates, foreign pages, missing front, then
  // piece counts.
  if (!sizes.Consistent()) {
    Warn(parameter, L"分页失败: 页面中各物件尺寸不一致!");
    return false;
  }
  for (int face = 0; face < kFaceCount; ++face) {
    if (duplicate[face]) {
      Warn(parameter, std::wstring(L"分页失败: 存在多个名称为\"") + kFaceNames[face] + L"\"的页面!");
      return false;
    }
  }
  if (unknownPage) {
    Warn(parameter, L"分页失败: 存在名称不为\"正面, 背面, UV正面, UV背面\"四个之内的页面!");
    return false;
  }
  // Without a front there is nothing to number the pieces by.
  if (!record.pPage) {
    Warn(parameter, L"分页失败: 缺少\"正面\"页面!");
    return false;
  }
  const LONG pieces = record.pFrontShapes.Count();
  for (const Face& face : faces) {
    // Every face that exists must hold as many pieces as the front, so index n names the same
    // piece on each face.
    if (*face.page && face.shapes->Count() != pieces) {
      Warn(parameter, L"分页失败, 各页面物件数不一致!");
      return false;
    }
  }
  for (const Face& face : faces) {
    // Highest bottom edge comes first, so piece 1 is the topmost on every face.
    if (*face.shapes) SortShapeRange(*face.shapes, CompareShapeYDescending);
  }
  return true;
}

void KxSmartPagingAction::Run(KxActionParameter& parameter) {
  auto& record = RecordOf<KxPagingActionParameter>(parameter);
  kxhost::Document document = parameter.GetDocument();
  LogStart();
  Face faces[kFaceCount];
  FacesOf(record, faces);
  const LONG pieces = record.pFrontShapes.Count();
  // Each new page goes after the last one made. With a front and a back of two pieces each, the
  // order is 正面-1, 背面-1, 正面-2, 背面-2.
  LONG last = document.Pages().Count();
  for (LONG number = 1; number <= pieces; ++number) {
    for (int face = 0; face < kFaceCount; ++face) {
      if (!*faces[face].shapes) continue;
      const std::wstring pageName = std::wstring(kFaceNames[face]) + L"-" + std::to_wstring(number);
      LogLine(L"开始移动\"" + pageName + L"\"物件!");
      kxhost::Shape shape = faces[face].shapes->Item(number);
      // The page takes the piece's size. The piece is then placed at the page's lower-left corner
      // and moved onto the page's active layer.
      kxhost::Page page = document.InsertPagesEx(1, VARIANT_FALSE, last, shape.SizeWidth(), shape.SizeHeight());
      ++last;
      page.SetName(pageName);
      shape.SetLeftX(page.LeftX());
      shape.SetBottomY(page.BottomY());
      shape.MoveToLayer(page.ActiveLayer());
    }
  }
  for (const Face& face : faces) {
    // Face pages are deleted only after every piece has been moved off them.
    if (*face.page) face.page->Delete();
  }
  // Only the new pages remain, so this activates 正面-1.
  document.Pages().Item(1).Activate();
  // Bleed lines are removed once the pieces sit on their own pages.
  RunBleedLines(parameter, KxGuideLineActionParameter::kDelete, 0);
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
