/*
 * Stores the services and the item's two names, with null names kept as empty strings. The getters
 * therefore never return null.
 */
#include "KxBasePreflight.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

KxBasePreflight::KxBasePreflight(IKxActionServices* services, const wchar_t* displayName, const wchar_t* key)
    : services_(services), displayName_(displayName ? displayName : L""), key_(key ? key : L"") {
  // The log buffer starts as an empty string.
  message[0] = L'\0';
}

KxBasePreflight::~KxBasePreflight() = default;

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
