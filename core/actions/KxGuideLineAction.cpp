/*
 * Draws or removes bleed guidelines. The run first resolves the mode from the selection and the
 * guidelines that exist. Then it either deletes every guideline on the page and on the master
 * page, or, with a valid bleed width, draws guidelines on every piece. Pieces are the selected
 * shapes, or every non-guideline shape on the page when nothing is selected. The guides layer is
 * made editable first, and the selection is cleared at the end.
 */
#include "KxGuideLineAction.h"

#include "IKxActionFacade.h"
#include "KxGuideLineActionParameter.h"
#include "KxShapeRangeSort.h"

#include <KxPanelLimits.h>
#include <KxRoundTo.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

namespace {

// Asks for a bleed width in the bleed-line form of the bleed dialog.
double AskBleedWidth(IKxActionFacade* facade, double current) {
  // Keeps the current width when there is no facade or when the dialog does not return 1. Only the
  // bleed width is used from the dialog's options.
  if (!facade) return current;
  if (facade->ShowBleedDialog(true) != 1) return current;
  double bleedWidth = current;
  double edgeFault = 0;
  double finalWidth = 0;
  double finalHeight = 0;
  facade->GetBleedOptions(bleedWidth, edgeFault, finalWidth, finalHeight);
  return bleedWidth;
}

}  // namespace

kxhost::ShapeRange KxGuideLineAction::FindGuidelines(const kxhost::Document& document, const kxhost::Page& page) {
  // Guidelines of the active page, joined by those of the master page.
  kxhost::ShapeRange guides = page.FindShapes(L"", kxhost::ShapeGuideline, VARIANT_TRUE);
  guides.AddRange(document.MasterPage().FindShapes(L"", kxhost::ShapeGuideline, VARIANT_TRUE));
  return guides;
}

void KxGuideLineAction::Run(KxActionParameter& base) {
  auto& parameter = static_cast<KxGuideLineActionParameter&>(base);
  LogStart();
  bool succeeded = true;

  kxhost::Document document = parameter.GetDocument();
  kxhost::Page page = document.ActivePage();
  kxhost::ShapeRange pieces = document.SelectionRange();
  // Guidelines in the selection are never treated as pieces.
  RemoveGuidelines(pieces);

  kxhost::ShapeRange guides;
  // Automatic mode: a selection means draw; no selection means delete if any guideline exists, and
  // draw otherwise. The resolved mode is written back to the record.
  if (parameter.mode == KxGuideLineActionParameter::kAutomatic) {
    if (pieces.Count() > 0) {
      parameter.mode = KxGuideLineActionParameter::kDraw;
    } else {
      guides = FindGuidelines(document, page);
      parameter.mode = guides.Count() > 0 ? KxGuideLineActionParameter::kDelete : KxGuideLineActionParameter::kDraw;
    }
  } else if (parameter.mode == KxGuideLineActionParameter::kDelete) {
    guides = FindGuidelines(document, page);
  }

  // Made editable before either deleting or creating guidelines on it.
  kxhost::Layer guidesLayer = document.MasterPage().GuidesLayer();
  guidesLayer.SetEditable(VARIANT_TRUE);

  if (parameter.mode == KxGuideLineActionParameter::kDelete) {
    // Removes the shapes from the document, then empties the range itself. Delete mode reports
    // success even when no guidelines were found.
    guides.Delete();
    guides.RemoveAll();
  } else {
    // A width below the minimum is asked for once. If it is still below after the dialog, nothing
    // is drawn and the run reports an error.
    if (parameter.bleedWidth < KxPanelLimits::kBleedWidthMinimum)
      parameter.bleedWidth = AskBleedWidth(Facade(), parameter.bleedWidth);
    if (parameter.bleedWidth < KxPanelLimits::kBleedWidthMinimum) {
      succeeded = false;
    } else {
      // With nothing selected, every non-guideline shape on the page counts as a piece.
      if (pieces.Count() == 0) {
        kxhost::Shapes shapes = page.Shapes();
        for (LONG i = 1; i <= shapes.Count(); ++i) {
          kxhost::Shape shape = shapes.Item(i);
          if (shape.Type() != kxhost::ShapeGuideline) pieces.Add(shape);
        }
      }
      // Each piece gets one horizontal and one vertical guide through two corners inset by b, all
      // rounded to 3 decimals. For a piece from (10, 20) to (100, 80) with b = 3, the guides cross
      // at (13, 23) and (97, 77).
      const double b = parameter.bleedWidth;
      for (LONG i = 1; i <= pieces.Count(); ++i) {
        kxhost::Shape piece = pieces.Item(i);
        const double left = RoundTo(piece.LeftX(), 3);
        const double right = RoundTo(piece.RightX(), 3);
        const double top = RoundTo(piece.TopY(), 3);
        const double bottom = RoundTo(piece.BottomY(), 3);
        const double xL = RoundTo(left + b, 3);
        const double xR = RoundTo(right - b, 3);
        const double yB = RoundTo(bottom + b, 3);
        const double yT = RoundTo(top - b, 3);
        guidesLayer.CreateGuideAngle(xL, yB, 0);
        guidesLayer.CreateGuideAngle(xL, yB, 90);
        guidesLayer.CreateGuideAngle(xR, yT, 0);
        guidesLayer.CreateGuideAngle(xR, yT, 90);
      }
    }
  }

  // Cleared in both modes, so no piece stays selected after the run.
  document.Selection().ClearSelection();
  parameter.status = succeeded ? kxStatusSuccess : kxStatusError;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
