#pragma once
// Base of the ten preflight items. An item's check looks at one shape and
// appends the problem types it finds; its fix repairs one problem type on
// one shape and replaces the caller's reference when the repair makes a new
// shape. Items keep nothing between calls.
#include <IKxActionServices.h>
#include <kxhost/Shape.h>

#include <string>
#include <vector>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

// The problem types found on one shape, shared by the ten checks.
using KxProblemList = std::vector<int>;

class KxBasePreflight {
 public:
  // The services give the host application, the log and the user's kind.
  KxBasePreflight(IKxActionServices* services, const wchar_t* displayName, const wchar_t* key);
  virtual ~KxBasePreflight();
  KxBasePreflight(const KxBasePreflight&) = delete;
  KxBasePreflight& operator=(const KxBasePreflight&) = delete;

  // The shape is the item's own reference, released when the check returns.
  virtual void Check(KxProblemList& problems, kxhost::Shape shape) = 0;
  // bitmapMode: 1 colour mode only, 2 resolution and rotation only, 0 both
  // (read by the bitmap item). option: 1 repairs OLE objects and text also
  // for a plain user. Returns 1, also when there was nothing to do.
  virtual int Fix(kxhost::Shape& shape, int bitmapMode, int option) = 0;

  const wchar_t* GetDisplayName() const { return displayName_.c_str(); }
  const wchar_t* GetKey() const { return key_.c_str(); }

  static constexpr int kMessageSize = 5120;

 protected:
  IKxActionServices* services_;
  std::wstring displayName_;
  std::wstring key_;
  // Scratch space for log lines.
  wchar_t message[kMessageSize];
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
