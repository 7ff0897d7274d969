#pragma once
// Preconditions shared by the renderer and PDF publishing.

namespace kxhost::render {

// Fonts and paint devices need a QGuiApplication; without one the call fails
// with HostError(E_FAIL) instead of crashing inside Qt.
void RequireGuiApplication();

}  // namespace kxhost::render
