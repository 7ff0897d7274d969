#pragma once
// The docker's GUID in the host's frame, as the installed AppUI.xslt declares
// it; the core and kxhost show, hide and ask for the docker by it.

namespace KxDocker {

inline constexpr wchar_t kGuid[] = L"F3EE7C36-EC37-4926-B66F-DB0D8037ABDA";

}  // namespace KxDocker
