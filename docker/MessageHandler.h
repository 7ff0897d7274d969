#pragma once
// What the docker's message window hands its messages to.
#include <windows.h>

namespace KxC::Quillmark::KxProtoBuf {
class RawProtoBuf;
}

namespace KxC::Quillmark::Communication {

using KxC::Quillmark::KxProtoBuf::RawProtoBuf;

class MessageHandler {
 public:
  // A value request from the core, by command code.
  virtual void Handle(UINT message) = 0;
  // A frame from the core.
  virtual void Handle(RawProtoBuf& frame) = 0;

 protected:
  ~MessageHandler() = default;
};

}  // namespace KxC::Quillmark::Communication
