// A core loaded after another has shut down (a second build, or the same one
// reloaded) must answer with its own window procedure: the first library's
// class may not outlive it.
#include <KxCoreExports.h>
#include <kxplatform/HostWindow.h>
#include <standin/Host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

int g_framesReceived = 0;

LRESULT CALLBACK DockerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    ++g_framesReceived;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window playing the docker, counting the frames the core sends it.
HWND MakeDocker(HWND parent) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &DockerProc;
  windowClass.lpszClassName = L"KxReloadProbeDocker";
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, L"KxReloadProbeDocker", L"KxC_ATLQT_1", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                         nullptr, nullptr);
}

template <class Fn>
Fn Export(void* library, const char* name) {
  return reinterpret_cast<Fn>(dlsym(library, name));
}

}  // namespace

TEST(PluginReload, SecondCoreWindowAnswersWithItsOwnProcedure) {
  QTemporaryDir appData;
  setenv("KX_COMMON_APPDATA", appData.path().toUtf8().constData(), 1);
  HWND mainWindow = kx::CreateHostMainWindow();
  standin::HostConfig config;
  config.mainWindowHandle = static_cast<LONG>(reinterpret_cast<intptr_t>(mainWindow));

  {
    standin::Host host(config);
    void* x6 = dlopen(KX_CORE_X6, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(x6, nullptr) << dlerror();
    Export<int (*)(KxHostRef, int)>(x6, "InitEntryPoint")(KxHandOver(host.application()), 0);
    Export<int (*)()>(x6, "UninitEntryPoint")();
  }

  config.versionMajor = 14;
  standin::Host host(config);
  void* x4 = dlopen(KX_CORE_X4, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(x4, nullptr) << dlerror();
  Export<int (*)(KxHostRef, int)>(x4, "InitEntryPoint")(KxHandOver(host.application()), 0);
  HWND core = FindWindowExW(mainWindow, nullptr, L"KxC_Communicator", L"ZaRovavoz.KxCorelDRAW.X4");
  ASSERT_TRUE(core);
  HWND docker = MakeDocker(mainWindow);
  ASSERT_TRUE(docker);
  g_framesReceived = 0;
  SendMessageW(core, WM_USER + 22, 0, 0);  // product models: answered with one frame
  EXPECT_EQ(g_framesReceived, 1);
  Export<int (*)()>(x4, "UninitEntryPoint")();
  DestroyWindow(docker);
  DestroyWindow(mainWindow);
}
