#pragma once
// Building a channel frame: the payload serialized, wrapped in a RawProtoBuf.
#include <string>

namespace google::protobuf {
class MessageLite;
}
namespace KxC::Quillmark::KxProtoBuf {
class RawProtoBuf;
}

namespace KxC::Quillmark::Communication {

// The whole message in protobuf wire form (required fields may be unset).
std::string SerializeMessage(const google::protobuf::MessageLite& message);

// A new envelope owned by the caller.
KxC::Quillmark::KxProtoBuf::RawProtoBuf* MakeRawProtoBuf(const char* typeName, const std::string& payload);

}  // namespace KxC::Quillmark::Communication
