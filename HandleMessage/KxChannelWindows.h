#pragma once
// The channel's two message windows, children of the host's main window, and
// the registered message that marks every frame between them. Each side finds
// the other by these names, and the host's own callers find the core's window
// by its title, so the values are fixed.

namespace KxChannelWindows {

// The core's window: its class, and its title by the host's major version.
inline constexpr wchar_t kCoreClass[] = L"KxC_Communicator";
inline constexpr wchar_t kCoreTitleX6[] = L"ZeVuvadaz.EzEveduREVE.D6";
inline constexpr wchar_t kCoreTitleX4[] = L"ZaRovavoz.KxCorelDRAW.X4";
inline constexpr const wchar_t* CoreTitleFor(int hostVersion) {
  return hostVersion == 16 ? kCoreTitleX6 : kCoreTitleX4;
}

// The docker's window.
inline constexpr wchar_t kDockerClass[] = L"KxC_QCommunicator";
inline constexpr wchar_t kDockerTitle[] = L"KxC_ATLQT_1";

// The name the registered channel message is registered under.
inline constexpr wchar_t kChannelMessage[] = L"ZUR_KxC_MESSAGE";

}  // namespace KxChannelWindows
