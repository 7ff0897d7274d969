/*
 * Chooses the core window's title for this build's host version.
 */
#include "KxBuildSettings.h"

#include "KxChannelWindows.h"

const wchar_t* KxCommunicatorTitle() { return KxChannelWindows::CoreTitleFor(KxHostVersion()); }
