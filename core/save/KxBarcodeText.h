#pragma once
// A text set in the Code 39 font "3 of 9 Barcode", rebuilt as one black curve
// shape on the active document's active layer (no outline), so the barcode
// needs no font where the document is printed.
#include <kxhost/KxHost.h>
#include <windows.h>

// The family the barcode is set in; it must be installed.
extern const wchar_t* const kKxBarcodeFontFamily;

// Path units (taken as points) to document millimetres, anchored at the
// caller's left and top edge; the vertical axis is not mirrored.
struct KxBarcodeMapping {
  double left;
  double top;
  double X(double pathX) const;
  double Y(double pathY) const;
};

// Draws text (the whole code, start and stop characters included) with its
// top-left anchor at (left, top) in millimetres; switches the document to
// millimetres. Without the font: a message box on owner and a null shape.
kxhost::Shape DrawBarcodeText(const kxhost::Application& application, HWND owner, const wchar_t* text, double left,
                              double top);
