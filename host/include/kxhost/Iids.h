#pragma once
// Interface ids of the host's object model; a HostError carries the id of the
// interface that was called.
#include "kxplatform/ComBase.h"

namespace kxhost::iid {

GUID documentModel(uint16_t code);  // {B058xxxx-9AA4-44FD-9547-4F91EB757AC4}
GUID frameModel(uint8_t code);      // {A2524Exx-50C1-11D3-8EA3-0090271BECDD}

extern const GUID Application, MainWindow, Window, View, Document, Pages, Page, Layers, Layer, Shapes, ShapeRange,
    Shape, PowerClip, Symbol, Outline, LineStyle, Arrowhead, Fill, FountainFill, FountainColors, FountainColor, Color,
    Bitmap, Effects, Effect, Transparency, Curve, SubPath, Text, SaveOptions, ImportOptions, Workspaces, Workspace,
    FrameWork, CommandBars, CommandBar, Controls, Control, PDFSettings;

}  // namespace kxhost::iid
