// A core loaded after another has shut down (a second build, or the same one
// reloaded) must answer with its own window procedure: the first library's
// class may not outlive it.
#include <FakeDocker.h>
#include <KxCoreExports.h>
#include <kxplatform/HostWindow.h>
#include <standin/Host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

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
  kxtest::FakeDocker docker(mainWindow);
  ASSERT_TRUE(docker.window());
  SendMessageW(core, WM_USER + 22, 0, 0);  // product models: answered with one frame
  EXPECT_EQ(docker.frames.size(), 1u);
  Export<int (*)()>(x4, "UninitEntryPoint")();
  DestroyWindow(mainWindow);
}
