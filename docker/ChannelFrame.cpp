/*
 * SerializeMessage turns a message into wire bytes, even with required fields unset.
 * MakeRawProtoBuf wraps those bytes and a type name in a new envelope.
 */
#include "ChannelFrame.h"

#include "RawProtoBuf.pb.h"

namespace KxC::Quillmark::Communication {

std::string SerializeMessage(const google::protobuf::MessageLite& message) {
  std::string bytes;
  message.SerializePartialToString(&bytes);
  return bytes;
}

KxC::Quillmark::KxProtoBuf::RawProtoBuf* MakeRawProtoBuf(const char* typeName, const std::string& payload) {
  auto* frame = new KxC::Quillmark::KxProtoBuf::RawProtoBuf();
  // A null name is stored as empty.
  frame->set_typename_(typeName ? typeName : "");
  frame->set_rawdata(payload);
  return frame;
}

}  // namespace KxC::Quillmark::Communication
