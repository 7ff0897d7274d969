/*
 * Creates and runs the core's hidden message window. The constructor copies the build's title and
 * registers the window class once per library, Create makes the window as a child of the host's
 * main window, and SendCopyData sends serialized frames marked with the registered channel
 * message. Every incoming message passes through WndProc, which runs the dispatcher inside
 * KxGuard. The registration flag is shared by all instances, and KxUnregisterCommunicatorClass
 * clears it so a later constructor registers again. The order is: construct, Create, Destroy, then
 * unregister the class.
 */
#include "Communicator.h"

#include "KxChannel.h"
#include "KxErrorBoundary.h"
#include "KxPluginContext.h"
#include "KxBuildSettings.h"
#include "KxChannelWindows.h"

#include <cinttypes>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Registered when the library is loaded, before any export runs.
const UINT g_channelMessage = RegisterWindowMessageW(KxChannelWindows::kChannelMessage);
// True only between a successful registration and a successful unregistration; after a failed
// registration it stays false, so the next constructor tries again.
bool g_classRegistered = false;

}  // namespace

UINT KxChannelMessageId() { return g_channelMessage; }

Communicator::Communicator() {
  const wchar_t* buildTitle = KxCommunicatorTitle();
  // The window keeps its own copy of the title, freed in the destructor; copying is deleted so
  // that delete[] runs once.
  title = new wchar_t[wcslen(buildTitle) + 1];
  wcscpy(title, buildTitle);
  if (g_classRegistered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &Communicator::WndProc;
  windowClass.hInstance = g_moduleInstance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  windowClass.lpszClassName = KxChannelWindows::kCoreClass;
  // A failure is only logged, and only when a context exists; the constructor still completes.
  if (RegisterClassExW(&windowClass)) {
    g_classRegistered = true;
  } else if (KxPluginContext* context = KxContext()) {
    context->LogDebug("窗口类[%ls]注册失败!", KxChannelWindows::kCoreClass);
  }
}

Communicator::~Communicator() { delete[] title; }

void KxUnregisterCommunicatorClass() {
  if (g_classRegistered && UnregisterClassW(KxChannelWindows::kCoreClass, g_moduleInstance)) g_classRegistered = false;
}

void Communicator::Create(HWND parentWindow) {
  KxPluginContext* context = KxContext();
  if (context) context->LogDebug("开始创建消息窗口...");
  parent = parentWindow;
  // WS_CHILD without WS_VISIBLE and a zero size, so the window is never shown; the other side
  // finds it by class and title under the parent.
  window = CreateWindowExW(0, KxChannelWindows::kCoreClass, title, WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, parent,
                           nullptr, g_moduleInstance, nullptr);
  thread = GetCurrentThreadId();
  if (!context) return;
  if (window) {
    context->LogDebug("创建消息窗口[0x%08" PRIXPTR "]成功!", reinterpret_cast<uintptr_t>(window));
  } else {
    context->LogDebug("创建消息窗口失败!");
  }
}

void Communicator::Destroy() {
  // IsWindow guards against a window already destroyed along with its parent; clearing the handle
  // makes a second Destroy do nothing.
  if (window && IsWindow(window)) DestroyWindow(window);
  window = nullptr;
}

LRESULT Communicator::SendCopyData(HWND target, const std::string& bytes) {
  // lpData needs a non-const pointer, so the frame goes through a local copy that lives until
  // SendMessageW returns.
  std::vector<char> copy(bytes.begin(), bytes.end());
  COPYDATASTRUCT data{};
  data.dwData = g_channelMessage;
  data.cbData = static_cast<DWORD>(copy.size());
  // An empty frame goes with a null pointer and cbData 0; ReceiveFrame accepts that pair.
  data.lpData = copy.empty() ? nullptr : copy.data();
  // wParam carries the sending window, as WM_COPYDATA expects.
  return SendMessageW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data));
}

LRESULT CALLBACK Communicator::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // result stays 0 unless the lambda completes its assignment.
  KxGuard("WndProc", [&] { result = KxDispatchWindowMessage(window, message, wParam, lParam); });
  return result;
}
