/*
 * Starts and stops the plug-in inside the host. The constructor builds the frame, command and save
 * layers and points the routing interfaces at them. Init then starts GDI+, takes the main window,
 * opens the developer console, sets up logging, creates the actions, the message window and the UI
 * facade, and shows the docker. Uninit takes these down in roughly reverse order. The two free
 * functions serve document events through the global context and do nothing while it or its parts
 * are missing.
 */
#include "KxPluginContext.h"

#include "Communicator.h"
#include "KxContextServices.h"
#include "KxCorelDRAWUI.h"
#include "KxDevMode.h"
#include "KxErrorBoundary.h"
#include "KxFrameCommands.h"
#include "KxFrameServices.h"
#include "KxHostUI.h"
#include "IKxCorelDRAWUI.h"

#include <KxCommandHandlers.h>
#include <KxDockerGuid.h>
#include <KxSaveHandlers.h>

#include <kxhost/Document.h>
#include <kxhost/Frame.h>
#include <kxhost/Page.h>
#include <kxhost/PowerClip.h>
#include <kxhost/Shape.h>
#include <gdiplus.h>
#include <windows.h>

#include <log4cpp/Category.hh>

#include <cstdio>
#include <cwchar>

// Null until a context is installed; KxContext() returns it, and the document helpers return early
// on null.
KxPluginContext* g_pluginContext = nullptr;
HINSTANCE g_moduleInstance = nullptr;

namespace {
const char* const kClosingSeparator = "/*---------------------------------*/\r\n";
constexpr int kConsoleHeight = 150;
}  // namespace

// Members initialise in declaration order, which puts the owning layers before the interface
// pointers, so each get() already returns a live layer.
KxPluginContext::KxPluginContext()
    : frameLayer(std::make_unique<KxFrameCommands>(*this)),
      frameServicesLayer(std::make_unique<KxFrameServices>(*this)),
      commandLayer(std::make_unique<KxCommandHandlers>(*this)),
      saveLayer(std::make_unique<KxSaveHandlers>(*this)),
      frameCommands(frameLayer.get()),
      facadeCommands(commandLayer.get()),
      preflightCommands(commandLayer.get()),
      saveCommands(saveLayer.get()) {
  frameServices = frameServicesLayer.get();
  handlers = commandLayer.get();
  pagingCommand = commandLayer.get();
  devMode = KxDetectDevMode(KxHostArguments());
}

KxPluginContext::~KxPluginContext() = default;

int KxPluginContext::Init(const kxhost::Application& hostApplication, int threadedPreflightFlag) {
  stopped = false;
  threadedPreflight = threadedPreflightFlag;
  // Assigned only when the host hands a different object, so a repeated Init keeps the reference
  // it already holds.
  if (!application.sameObject(hostApplication)) application = hostApplication;

  Gdiplus::GdiplusStartupInput gdiplusInput;
  Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);

  // The handle is a 32-bit value; sign-extend it to a window handle.
  const LONG handle = application.MainWindow().Handle();
  // Going through intptr_t keeps the sign: 0x80001234 as a LONG is negative and widens to
  // 0xFFFFFFFF80001234 on a 64-bit build.
  mainWindow = reinterpret_cast<HWND>(static_cast<intptr_t>(handle));

  // The console is allocated before SetupLogging adds its console appender on std::cout, and
  // before any logging starts.
  OpenDevConsole();
  SetupLogging();
  CreateActions();

  communicator = new Communicator();
  communicator->Create(mainWindow);

  auto* facade = new ZaRovavoz::KxCorelDRAW::UI::KxCorelDRAWUI(mainWindow, g_moduleInstance);
  facade->hostWindow = mainWindow;
  ui = facade;
  ui->SetContextServices(&KxCoreContextServices());
  ui->SetJobSheetServices(saveLayer.get());
  ui->Init(true, threadedPreflight);

  SetupHostUI();
  application.FrameWork().ShowDocker(KxDocker::kGuid);
  return 0;
}

int KxPluginContext::Uninit() {
  // From here on events and channel messages are ignored.
  stopped = true;
  // Each host step is contained so that the rest of the shut-down still runs:
  // the library is about to be unloaded.
  KxGuard("HideDocker", [&] {
    if (application) application.FrameWork().HideDocker(KxDocker::kGuid);
  });
  if (ui) {
    ui->CloseAll();
    delete ui;
    ui = nullptr;
  }
  if (communicator) {
    // The window's procedure lives in this library: the window must go with it.
    communicator->Destroy();
    delete communicator;
    communicator = nullptr;
    // So is the class's: a later load must register its own.
    KxUnregisterCommunicatorClass();
  }
  DestroyActions();
  // Written before the shutdown; clearing category afterwards makes every later LogText return at
  // once instead of touching a destroyed category.
  if (category) category->info(std::string(kClosingSeparator));
  log4cpp::Category::shutdown();
  category = nullptr;
  if (console) ShowWindow(console, SW_MINIMIZE);
  KxGuard("RemovePluginCommands", [] { RemoveAllQuickSizeCommands(); });
  // The token is zeroed so that a second Uninit skips the GDI+ shutdown.
  if (gdiplusToken) Gdiplus::GdiplusShutdown(gdiplusToken);
  gdiplusToken = 0;
  return 0;
}

void KxPluginContext::OpenDevConsole() {
  // Only developer mode 1 gets a console, and only when the process does not already have one.
  if (devMode != 1 || !AllocConsole()) return;
  wchar_t title[256];
  const LONG major = application.VersionMajor();
  if (major >= 14) {
    // Versions 14 and up are titled by major minus ten: major 17 gives X7.
    swprintf(title, 256, L"CorelDRAW X%d - Tulvane调试器", static_cast<int>(major - 10));
  } else {
    swprintf(title, 256, L"CorelDRAW %d.%d - Tulvane调试器", static_cast<int>(major),
             static_cast<int>(application.VersionMinor()));
  }
  SetConsoleTitleW(title);
  // The console shows what the process writes to its standard streams.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);

  console = GetConsoleWindow();
  if (!console) return;
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  RECT own{};
  GetWindowRect(console, &own);
  const int width = own.right - own.left;
  const int workWidth = workArea.right - workArea.left;
  const int workHeight = workArea.bottom - workArea.top;
  // Keeps the console's own width, sets it to 150 pixels high, and pins it topmost against the
  // bottom-right of the work area.
  SetWindowPos(console, HWND_TOPMOST, workWidth - width, workHeight - kConsoleHeight, width, kConsoleHeight, 0);
  // Without WS_SYSMENU the console's title bar has no close box.
  SetWindowLongW(console, GWL_STYLE, GetWindowLongW(console, GWL_STYLE) & ~static_cast<LONG>(WS_SYSMENU));
}

// The argument is ignored; the work is done on the active document's active page.
int PrepareOpenedDocument(const kxhost::Document& /*document*/) {
  KxPluginContext* context = KxContext();
  if (!context || !context->application) return 0;
  kxhost::Document active = context->application.ActiveDocument();
  if (!active) return 0;
  kxhost::Page page = active.ActivePage();
  if (!page) return 0;
  page.UnlockAllShapes();
  kxhost::Shapes shapes = page.Shapes();
  // Shapes are indexed from 1 to Count(). Only the page's top-level shapes are visited, and each
  // PowerClip container among them gets its contents locked after the page-wide unlock above.
  for (LONG i = 1; i <= shapes.Count(); ++i) {
    kxhost::PowerClip container = shapes.Item(i).PowerClip();
    if (container) container.SetLockContents(VARIANT_TRUE);
  }
  return 0;
}

int NotifyDocumentClosed(const kxhost::Document& document) {
  KxPluginContext* context = KxContext();
  if (!context || !context->ui) return 0;
  const std::wstring name = document.Name();
  context->ui->OnDocumentClosed(name.c_str());
  return 0;
}
