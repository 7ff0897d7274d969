/*
 * Sets the finished size to the width and height of the largest non-guideline shape on the active
 * page's active layer, in millimetres.
 */
#include "KxFinalSize.h"

#include <KxCommandContext.h>
#include <kxhost/Document.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

void ComputeFinalSize(const KxCommandContext& context, double& width, double& height) {
  if (!context.application) return;
  kxhost::Document document = context.application.ActiveDocument();
  if (!document) return;
  kxhost::ShapeRange shapes = document.ActivePage().ActiveLayer().Shapes().All();
  // The caller's values are the starting best: from 0 by 0, any shape of positive area replaces
  // them. With no application or document they come back unconverted.
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::Shape shape = shapes.Item(i);
    if (shape.Type() == kxhost::ShapeGuideline) continue;
    const double w = shape.SizeWidth();
    const double h = shape.SizeHeight();
    // Equal areas keep the earlier shape.
    if (w * h > width * height) {
      width = w;
      height = h;
    }
  }
  width = document.ToUnits(width, kxhost::UnitMillimeter);
  height = document.ToUnits(height, kxhost::UnitMillimeter);
}
