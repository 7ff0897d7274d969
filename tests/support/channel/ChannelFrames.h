#pragma once
// The frames of the channel between the core and the docker, as the tests
// send and receive them: a RawProtoBuf {TypeName, RawData} in a WM_COPYDATA
// whose data word is the registered channel message.
#include "ZaRovavoz/ZaRovavozMessage.pb.h"

#include <windows.h>

#include <optional>
#include <string>

namespace kxtest {

// The id every frame carries.
UINT ChannelId();

// A frame as a window received it; `values` is the payload read as panel
// values (partly set when the payload is something else).
struct ChannelFrame {
  std::string typeName;
  std::string rawData;
  KxUI::ProtoBuf::ZaRovavozMessage values;
};

// The frame in a WM_COPYDATA record; none when the record is not a frame.
std::optional<ChannelFrame> DecodeFrame(const COPYDATASTRUCT* record);

// Sends a frame to `target` as the core and the docker do; `dataWord`
// replaces the channel id when it is not 0.
LRESULT SendFrame(HWND target, HWND sender, const std::string& typeName, const std::string& payload,
                  ULONG_PTR dataWord = 0);

KxUI::ProtoBuf::ZaRovavozMessage PanelValues(double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                                             double standardWidth, double standardHeight, int bleedType);

}  // namespace kxtest
