#pragma once
// Window-message codes of the channel between the core's message window and
// the docker's. Values are fixed: outside callers in the host send them too.

namespace KxChannelCommand {
enum Code : unsigned {
  Preprocess = 1025,          // 0x401
  Settings = 1026,            // 0x402
  SmartProcess = 1027,        // 0x403
  PreflightWindow = 1028,     // 0x404
  Group = 1029,               // 0x405  lParam 0 auto group, 1 same group (value request)
  AutoBleed = 1030,           // 0x406
  BleedLine = 1031,           // 0x407
  StandardSize = 1032,        // 0x408
  StandardBorder = 1033,      // 0x409
  Duplicate = 1034,           // 0x40A  lParam 0 horizontal, 1 vertical
  Alignment = 1035,           // 0x40B  lParam 0 horizontal, 1 vertical
  RotateAngle = 1036,         // 0x40C
  Paging = 1037,              // 0x40D  lParam 0 docker auto paging, 1 smart, 2 reverse
  MakeUV = 1038,              // 0x40E
  Save = 1039,                // 0x40F
  CheckUpdate = 1040,         // 0x410
  AutoPreflight = 1041,       // 0x411
  OrderSheetMenu = 1042,      // 0x412
  GenerateOrderSheet = 1043,  // 0x413
  SaveOrderSheet = 1044,      // 0x414
  PublishPdf = 1045,          // 0x415
  ProductModels = 1046,       // 0x416  posted by the docker once it is loaded
  Relay = 1047,               // 0x417
  ShowData = 2024,            // 0x7E8
};
}  // namespace KxChannelCommand
