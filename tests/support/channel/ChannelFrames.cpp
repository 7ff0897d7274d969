#include "ChannelFrames.h"

#include "RawProtoBuf.pb.h"

namespace kxtest {

// RegisterWindowMessageW returns the same id for the same name in every process of the session, so
// core, docker and tests agree on it without sharing code.
UINT ChannelId() { return RegisterWindowMessageW(L"ZUR_KxC_MESSAGE"); }

// A frame must carry the channel id as its data word. Partial parsing means unparsable or missing
// fields come out empty instead of rejecting the record.
std::optional<ChannelFrame> DecodeFrame(const COPYDATASTRUCT* record) {
  if (!record || record->dwData != ChannelId()) return std::nullopt;
  KxC::Quillmark::KxProtoBuf::RawProtoBuf raw;
  raw.ParsePartialFromArray(record->lpData, static_cast<int>(record->cbData));
  ChannelFrame frame;
  frame.typeName = raw.typename_();
  frame.rawData = raw.rawdata();
  // The payload is read as panel values whatever typeName says, so for other kinds only the fields
  // that happened to parse are set.
  frame.values.ParsePartialFromString(frame.rawData);
  return frame;
}

LRESULT SendFrame(HWND target, HWND sender, const std::string& typeName, const std::string& payload,
                  ULONG_PTR dataWord) {
  KxC::Quillmark::KxProtoBuf::RawProtoBuf raw;
  raw.set_typename_(typeName);
  raw.set_rawdata(payload);
  // `bytes` must stay alive until SendMessageW returns. The call is synchronous, so a local is
  // enough.
  std::string bytes = raw.SerializePartialAsString();
  COPYDATASTRUCT record{};
  // A non-zero dataWord lets a test send a record that DecodeFrame rejects.
  record.dwData = dataWord ? dataWord : ChannelId();
  record.cbData = static_cast<DWORD>(bytes.size());
  record.lpData = bytes.data();
  // WM_COPYDATA passes the sender's handle in wParam and the record's address in lParam.
  return SendMessageW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&record));
}

KxUI::ProtoBuf::ZaRovavozMessage PanelValues(double bleedWidth, double edgeFault, double finalWidth, double finalHeight,
                                             double standardWidth, double standardHeight, int bleedType) {
  KxUI::ProtoBuf::ZaRovavozMessage values;
  values.set_bleedwidth(bleedWidth);
  values.set_edgefault(edgeFault);
  values.set_finalwidth(finalWidth);
  values.set_finalheight(finalHeight);
  values.set_standardwidth(standardWidth);
  values.set_standardheight(standardHeight);
  values.set_bleedtype(bleedType);
  return values;
}

}  // namespace kxtest
