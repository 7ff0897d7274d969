/*
 * Turns every page into one piece and gathers the pieces on one new page. BeforeRun clears the
 * four face ranges and reads the faces from page names or, failing that, from a dialog. It deals
 * one piece per page in turn to the front range and to each face found, and records the largest
 * piece width and height. Run inserts a sheet sized to a grid of those largest pieces with gaps of
 * 2, moves each range into its column, and deletes every page but the first.
 */
#include "KxReversePagingAction.h"

#include "IKxActionFacade.h"
#include "KxRecordCast.h"

#include <kxhost/Fill.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Shape.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

struct Faces {
  bool back = false;
  bool uv = false;
  bool uvBack = false;
  bool Any() const { return back || uv || uvBack; }
};

bool StartsWith(const std::wstring& name, const wchar_t* prefix) {
  const std::wstring start(prefix);
  return name.size() >= start.size() && name.compare(0, start.size(), start) == 0;
}

Faces FacesFromPageNames(const kxhost::Document& document) {
  Faces faces;
  kxhost::Pages pages = document.Pages();
  for (LONG number = 1; number <= pages.Count(); ++number) {
    const std::wstring name = pages.Item(number).Name();
    // A UV back name implies a UV front, so once both flags are set the UV names are no longer
    // tested. The scan ends early once all three faces are found.
    if (!(faces.uv && faces.uvBack)) {
      if (StartsWith(name, L"UV背面")) {
        faces.uv = faces.uvBack = true;
      } else if (StartsWith(name, L"UV正面")) {
        faces.uv = true;
      }
    }
    if (!faces.back && StartsWith(name, L"背面")) faces.back = true;
    if (faces.back && faces.uv && faces.uvBack) break;
  }
  return faces;
}

// The page's one piece: its only shape, a group of all of them, or a
// page-sized invisible rectangle named "kx_rect" when it holds none.
kxhost::Shape PieceOf(const kxhost::Application& application, const kxhost::Page& page) {
  kxhost::ShapeRange shapes = application.CreateShapeRange();
  kxhost::Shapes all = page.Shapes();
  const LONG count = all.Count();
  for (LONG i = 1; i <= count; ++i) {
    kxhost::Shape shape = all.Item(i);
    if (shape.Type() != kxhost::ShapeGuideline) shapes.Add(shape);
  }
  if (shapes.Count() >= 2) return shapes.Group();
  if (shapes.Count() == 1) return shapes.Item(1);
  // The rectangle runs from (0, page height) to (page width, 0), so an empty page still yields a
  // piece the size of the page.
  kxhost::Shape rectangle = page.ActiveLayer().CreateRectangle(0, page.SizeHeight(), page.SizeWidth(), 0);
  rectangle.Fill().ApplyNoFill();
  rectangle.Outline().SetNoOutline();
  rectangle.SetName(L"kx_rect");
  return rectangle;
}

}  // namespace

void KxReversePagingAction::BeforeRun(KxActionParameter& parameter) {
  auto& record = RecordOf<KxReversePagingActionParameter>(parameter);
  kxhost::Application application = parameter.GetApplication();
  kxhost::Document document = parameter.GetDocument();
  record.pFrontShapes = application.CreateShapeRange();
  record.pBackShapes = application.CreateShapeRange();
  record.pUVFrontShapes = application.CreateShapeRange();
  record.pUVBackShapes = application.CreateShapeRange();

  Faces faces = FacesFromPageNames(document);
  if (!faces.Any()) {
    IKxActionFacade* facade = Facade();
    // Cancelled: the ranges stay empty and the run ends silently.
    if (!facade || facade->ShowReversePagingDialog() != 1) return;
    facade->GetReversePagingOptions(faces.back, faces.uv, faces.uvBack);
  }

  // The front always takes part, and a UV back needs a UV front. Example with back and UV front:
  // seven pages go front 1, 4, 7, back 2, 5 and UV front 3, 6.
  std::vector<kxhost::ShapeRange> deal{record.pFrontShapes};
  if (faces.back) deal.push_back(record.pBackShapes);
  if (faces.uv) deal.push_back(record.pUVFrontShapes);
  if (faces.uv && faces.uvBack) deal.push_back(record.pUVBackShapes);

  double maxWidth = 0;
  double maxHeight = 0;
  kxhost::Pages pages = document.Pages();
  size_t dealt = 0;
  for (LONG number = 1; number <= pages.Count(); ++number) {
    kxhost::Page page = pages.Item(number);
    page.Activate();
    kxhost::Shape piece = PieceOf(application, page);
    deal[dealt++ % deal.size()].Add(piece);
    // The largest width and height are taken separately over all faces and become the grid cell in
    // Run.
    maxWidth = std::max(maxWidth, piece.SizeWidth());
    maxHeight = std::max(maxHeight, piece.SizeHeight());
  }
  record.dMaxWidth = maxWidth;
  record.dMaxHeight = maxHeight;
}

void KxReversePagingAction::Run(KxActionParameter& parameter) {
  auto& record = RecordOf<KxReversePagingActionParameter>(parameter);
  kxhost::Document document = parameter.GetDocument();
  const LONG fronts = record.pFrontShapes.Count();
  const LONG backs = record.pBackShapes.Count();
  const LONG uvFronts = record.pUVFrontShapes.Count();
  const LONG uvBacks = record.pUVBackShapes.Count();
  const bool hasBack = backs > 0;
  const bool hasUVFront = uvFronts > 0;
  // UV back pieces get a column only when UV front pieces exist.
  const bool hasUVBack = hasUVFront && uvBacks > 0;
  const LONG rows = std::max({fronts, backs, uvFronts, uvBacks});
  const int columns = 1 + hasBack + hasUVFront + hasUVBack;
  // All ranges are empty when BeforeRun returned before dealing, and then the run is refused.
  if (rows < 1) {
    parameter.status = kxStatusRefused;
    return;
  }

  const double pieceWidth = record.dMaxWidth;
  const double pieceHeight = record.dMaxHeight;
  // Each column is a piece width and each row a piece height, with 2 between neighbours. Example:
  // 3 columns of 100 and 4 rows of 50 give a 304 x 206 page.
  kxhost::Page sheet = document.InsertPagesEx(1, VARIANT_TRUE, 1, columns * pieceWidth + 2 * columns - 2,
                                              rows * pieceHeight + 2 * rows - 2);
  sheet.Activate();
  const double height = sheet.SizeHeight();
  kxhost::Layer layer = sheet.ActiveLayer();
  const double cell = pieceWidth + 2;
  auto place = [&](const kxhost::ShapeRange& column, double x) {
    const LONG count = column.Count();
    for (LONG p = 1; p <= count; ++p) {
      kxhost::Shape piece = column.Item(p);
      piece.MoveToLayer(layer);
      piece.SetLeftX(x);
      // Row p's top lies at height - (p-1)(pieceHeight+2), and the piece's bottom sits one piece
      // height below it. Example with height 206 and pieceHeight 50: p = 1 gives bottom 156, p = 2
      // gives 104, p = 4 gives 0.
      piece.SetBottomY(height - p * pieceHeight - 2 * (p - 1));
    }
  };
  place(record.pFrontShapes, 0);
  place(record.pBackShapes, cell);
  // Without back pieces the UV columns shift one cell to the left.
  place(record.pUVFrontShapes, hasBack ? 2 * cell : cell);
  place(record.pUVBackShapes, hasBack ? 3 * cell : 2 * cell);

  while (document.Pages().Count() > 1) document.Pages().Item(2).Delete();
  parameter.status = kxStatusSuccess;
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
