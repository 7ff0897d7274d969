/*
 * Builds the interface ids passed with each handle call. Two families share fixed trailing fields
 * and differ only in the low bits of the first field. documentModel ORs a 16-bit code into that
 * field and frameModel an 8-bit code, so code 0x0024 yields a first field ending in 0024.
 * PDFSettings is written out in full.
 */
#include "kxhost/Iids.h"

namespace kxhost::iid {

GUID documentModel(uint16_t code) {
  return GUID{0xB0580000u | code, 0x9AA4, 0x44FD, {0x95, 0x47, 0x4F, 0x91, 0xEB, 0x75, 0x7A, 0xC4}};
}

GUID frameModel(uint8_t code) {
  return GUID{0xA2524E00u | code, 0x50C1, 0x11D3, {0x8E, 0xA3, 0x00, 0x90, 0x27, 0x1B, 0xEC, 0xDD}};
}

// Each value comes from a function call, so these are set during dynamic initialisation at
// startup.
const GUID Application = documentModel(0x000B), MainWindow = documentModel(0x000C), Window = documentModel(0x0081),
           View = documentModel(0x000A), Document = documentModel(0x0024), Pages = documentModel(0x0049),
           Page = documentModel(0x0048), Layers = documentModel(0x0041), Layer = documentModel(0x0040),
           Shapes = documentModel(0x005F), ShapeRange = documentModel(0x005E), Shape = documentModel(0x005D),
           PowerClip = documentModel(0x0053), Symbol = documentModel(0x006C), Outline = documentModel(0x0045),
           LineStyle = documentModel(0x0046), Arrowhead = documentModel(0x000D), Fill = documentModel(0x0038),
           FountainFill = documentModel(0x003C), FountainColors = documentModel(0x003B),
           FountainColor = documentModel(0x003A), Color = documentModel(0x0012), Bitmap = documentModel(0x000F),
           Effects = documentModel(0x0036), Effect = documentModel(0x0026), Transparency = documentModel(0x007D),
           Curve = documentModel(0x0019), SubPath = documentModel(0x006A), Text = documentModel(0x0071),
           SaveOptions = documentModel(0x0068), ImportOptions = documentModel(0x0085),
           Workspaces = documentModel(0x0084), Workspace = documentModel(0x0083), FrameWork = frameModel(0x6D),
           CommandBars = frameModel(0x6E), CommandBar = frameModel(0x6F), Controls = frameModel(0x70),
           Control = frameModel(0x71),
           PDFSettings = GUID{0xA2524FFBu, 0x50C1, 0x11D3, {0x8E, 0xA3, 0x00, 0x90, 0x27, 0x1B, 0xEC, 0xDD}};

}  // namespace kxhost::iid
