// Loads each plug-in library by file name and calls its exports by name, as
// the host's plug-in gateway does.
#include <FakeDocker.h>
#include <KxCoreExports.h>
#include <kxplatform/HostWindow.h>
#include <standin/Host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dlfcn.h>

#include <ostream>

namespace {

struct Build {
  const char* library;
  LONG version;
  const wchar_t* title;
};

// Lets gtest print a failing parameter as X6 or X4; any version other than 16 prints as X4.
void PrintTo(const Build& build, std::ostream* out) { *out << (build.version == 16 ? "X6" : "X4"); }

class PluginLoad : public ::testing::TestWithParam<Build> {};

// Looks a symbol up by name and casts it to the given function pointer type. A missing name gives
// null, which the test checks before calling.
template <class Fn>
Fn Export(void* library, const char* name) {
  return reinterpret_cast<Fn>(dlsym(library, name));
}

}  // namespace

TEST_P(PluginLoad, StartsWithItsOwnWindowTitleAndStops) {
  const Build build = GetParam();
  QTemporaryDir appData;
  setenv("KX_COMMON_APPDATA", appData.path().toUtf8().constData(), 1);
  HWND mainWindow = kx::CreateHostMainWindow();
  standin::HostConfig config;
  config.versionMajor = build.version;
  config.mainWindowHandle = static_cast<LONG>(reinterpret_cast<intptr_t>(mainWindow));
  standin::Host host(config);

  // RTLD_NOW resolves every symbol at load, so an unresolved import fails here with dlerror's text
  // instead of at a later call.
  void* library = dlopen(build.library, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // Only the entry points are visible.
  EXPECT_EQ(dlsym(library, "g_pluginContext"), nullptr);
  // A mangled C++ name must stay hidden as well; only the plain entry points below may resolve.
  EXPECT_EQ(dlsym(library, "_Z13KxHostVersionv"), nullptr);
  auto init = Export<int (*)(KxHostRef, int)>(library, "InitEntryPoint");
  auto uninit = Export<int (*)()>(library, "UninitEntryPoint");
  auto open = Export<int (*)(KxHostRef)>(library, "OnDocumentOpen");
  ASSERT_TRUE(init && uninit && open);

  EXPECT_EQ(init(KxHandOver(host.application()), 0), 0);
  // The core's message window must be a child of the host main window with class KxC_Communicator;
  // its title depends on the build.
  HWND window = FindWindowExW(mainWindow, nullptr, L"KxC_Communicator", nullptr);
  ASSERT_TRUE(window);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, build.title);

  // The window dispatches: product models are answered with one frame.
  kxtest::FakeDocker docker(mainWindow);
  ASSERT_TRUE(docker.window());
  // SendMessageW returns after the window has handled the message, so the docker's frame count can
  // be checked right after.
  SendMessageW(window, WM_USER + 22, 0, 0);
  EXPECT_EQ(docker.frames.size(), 1u);

  kxhost::Document document = host.openJson(R"({"format": "kx-standin-document", "version": 1})");
  EXPECT_EQ(open(KxHandOver(document)), 0);
  EXPECT_EQ(host.outstandingRefs(document), 1);

  // Uninit must destroy the message window it created. The test then destroys the host main window
  // itself.
  EXPECT_EQ(uninit(), 0);
  EXPECT_FALSE(IsWindow(window));
  DestroyWindow(mainWindow);
}

// Runs the test once per build, and the name generator gives the same X6 and X4 names as PrintTo.
INSTANTIATE_TEST_SUITE_P(Builds, PluginLoad,
                         ::testing::Values(Build{KX_CORE_X6, 16, L"ZeVuvadaz.EzEveduREVE.D6"},
                                           Build{KX_CORE_X4, 14, L"ZaRovavoz.KxCorelDRAW.X4"}),
                         [](const ::testing::TestParamInfo<Build>& info) {
                           return std::string(info.param.version == 16 ? "X6" : "X4");
                         });
