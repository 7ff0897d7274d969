#include "Session.h"

#include "OutputFile.h"
#include "ScriptError.h"
#include "ScriptLexer.h"
#include "ScriptNumbers.h"

#include "standin/Render.h"

#include <KxChannelWindows.h>

#include <kxplatform/CommandLine.h>
#include <kxplatform/HostWindow.h>
#include <kxplatform/MessageLoop.h>
#include <kxplatform/Watchdog.h>
#include <kxplatform/WinUser.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <sys/resource.h>

#include <climits>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace kxhost::app {
namespace {

// What the watchdog ended, and how: "the window KxLoginDialog "登录"" ...
// "closed after 60 s of waiting", or a loop with no window ... "ended".
std::string WhatWasEnded(const kx::test::Watchdog& watchdog) {
  return watchdog.ClosedAWindow() ? "the window " + watchdog.Ended() : watchdog.Ended();
}
std::string HowItEnded(const kx::test::Watchdog& watchdog, std::chrono::milliseconds limit) {
  return std::string(watchdog.ClosedAWindow() ? "closed" : "ended") + " after " + kx::test::WaitLimitText(limit) +
         " of waiting";
}

// Converts a wide string to UTF-8 through QString, for messages and host file names.
std::string Utf8(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

// Absolute, so the document's file texts and folders read as the host's do.
// A name that is no UTF-8 text would come back with U+FFFD in place of its
// odd bytes and name another file: it is refused.
std::wstring AbsolutePath(const std::string& path) {
  // QString::fromStdString decodes the bytes as UTF-8, so encoding the result again gives back the
  // same bytes only when the name was valid UTF-8.
  const QString text = QString::fromStdString(path);
  if (text.toStdString() != path)
    throw ScriptError("the name is not UTF-8 text, so no file can be named by it: " + path);
  // absoluteFilePath resolves against the current directory and does not require the file to
  // exist, so save targets may be new files.
  return QFileInfo(text).absoluteFilePath().toStdWString();
}

// "1025", "0x401" or "WM_USER+1".
UINT ParseMessageCode(const std::string& text) {
  const std::string prefix = "WM_USER";
  // Only the first seven characters are compared, so "WM_USERX" enters this branch and is refused
  // by the '+' check.
  if (text.compare(0, prefix.size(), prefix) == 0) {
    const std::string rest = text.substr(prefix.size());
    if (rest.empty()) return WM_USER;
    if (rest[0] != '+') throw ScriptError("bad message code '" + text + "'");
    // The upper bound UINT_MAX - WM_USER keeps the sum within UINT. The offset may be hex, so
    // "WM_USER+0x10" is WM_USER plus 16.
    return static_cast<UINT>(WM_USER + ParseInteger("the message code", rest.substr(1), 0, UINT_MAX - WM_USER));
  }
  return static_cast<UINT>(ParseInteger("the message code", text, 0, UINT_MAX));
}

std::string Hex(HRESULT hr) {
  char buffer[16];
  // The cast to unsigned makes failure codes, which have the high bit set, print as eight hex
  // digits rather than as negative numbers.
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
  return buffer;
}

}  // namespace

Session::Session(HostOptions options) : options_(std::move(options)) {}

// The add-on pages and then the owned Qt application are released explicitly. Declaration order
// alone would destroy ownApplication_ before the pages; the core, host and dialog hooks go after,
// in reverse declaration order.
Session::~Session() {
  moreDockers_.clear();
  docker_.reset();
  ownApplication_.reset();
}

void Session::Start() {
  // The host's own command line, which the core reads for developer mode when it is loaded.
  std::vector<std::wstring> commandLine{L"CorelDRW.exe"};
  // The developer-mode flag is the only optional word; the program name always comes first.
  if (options_.devMode) commandLine.push_back(L"-kx_devmode");
  kx::SetProcessCommandLine(kx::QuoteCommandLine(commandLine));

  // Nothing modal waits for a person: boxes take the queued answers, or the
  // safe default, which is reported.
  dialogs_ = std::make_unique<kx::test::ScriptedDialogs>();
  // Failures reported by the scripted dialogs go to standard error with the kxhost prefix and do
  // not stop the session.
  dialogs_->OnFailure([](const std::wstring& failure) { std::cerr << "kxhost: " << Utf8(failure) << std::endl; });

  kx::HostWindowOptions window;
  // Version 16 gets the X6 title; every other version gets the X4 title.
  window.title = options_.hostVersion == 16 ? L"CorelDRAW X6" : L"CorelDRAW X4";
  mainWindow_ = kx::CreateHostMainWindow(window);
  if (!mainWindow_) throw ScriptError("cannot create the host's main window");

  standin::HostConfig config;
  config.versionMajor = options_.hostVersion;
  config.mainWindowHandle = static_cast<LONG>(reinterpret_cast<intptr_t>(mainWindow_));
  config.workspaces = {{L"默认", true}, {L"Brisken-Tulvane", false}};
  if (!options_.workspaces.empty()) {
    config.workspaces.clear();
    // Given workspaces replace the defaults, and only the first one is active, because the list is
    // empty only on the first push: names A B become {A, active}, {B, inactive}.
    for (const std::wstring& name : options_.workspaces) config.workspaces.push_back({name, config.workspaces.empty()});
  }
  config.commandBars = {{L"Tulvane", false, {}}, {L"修改尺寸", true, {}}};
  host_ = std::make_unique<standin::Host>(config);
  // Nothing in a session reads the journal; keeping every call of a long run
  // would only grow memory (a sixth of a bleed run's on thousands of cards).
  host_->journal().setRecording(false);
  // A selection change during start-up, before core_ is set, reaches no plug-in.
  host_->onSelectionChange([this] {
    if (core_) core_->Event("OnSelectionChange");
  });
  // Every close, whoever asks for it (a script, the plug-in, the session's
  // end), tells the plug-in as the host does.
  host_->onDocumentClose(
      [this](const kxhost::Document& closing) {
        if (!core_) return;
        // The closing document's window is deactivated before its close event, as the host orders
        // them.
        core_->WindowEvent("OnWindowDeactivate", closing, host_->application().ActiveWindow());
        core_->DocumentEvent("OnDocumentClose", closing);
      },
      [this](const kxhost::Document& next) {
        // The second handler receives the document that becomes active after a close.
        if (core_) core_->WindowEvent("OnWindowActivate", next, host_->application().ActiveWindow());
      });

  const std::chrono::milliseconds waitLimit{options_.waitLimitMs};
  // The watchdog covers core start-up, docker loading and the pump below; whether it fired is
  // checked only after all three have run.
  kx::test::Watchdog watchdog(waitLimit);  // start-up may open windows too
  if (!options_.coreLibrary.empty()) {
    core_ = std::make_unique<CoreGateway>(options_.coreLibrary);
    // The entry point is initialised before OnStart, so the core has the application object when
    // it handles its first event.
    core_->InitEntryPoint(host_->application(), options_.threadedPreflight);
    core_->Event("OnStart");
  }
  if (!options_.dockerLibrary.empty()) {
    docker_ = std::make_unique<AddonPage>(options_.dockerLibrary);
    // The handle is narrowed to int for the add-on page's Load call.
    docker_->Load(host_->application(), static_cast<int>(reinterpret_cast<intptr_t>(mainWindow_)),
                  options_.hostVersion);
  }
  for (const std::string& library : options_.moreDockerLibraries) {
    moreDockers_.push_back(std::make_unique<AddonPage>(library));
    moreDockers_.back()->Load(host_->application(), static_cast<int>(reinterpret_cast<intptr_t>(mainWindow_)),
                              options_.hostVersion);
  }
  // The host is no Qt program: the core (or the docker's factory) makes the
  // Qt application; host-only runs need one for rendering.
  if (!QCoreApplication::instance()) ownApplication_ = std::make_unique<QGuiApplication>(argc_, argv_);
  // Created last, so Dialogs() reports the session as not started until Start has got this far.
  dialogSteps_ = std::make_unique<DialogCommands>();
  // Lets messages posted during start-up run before the watchdog is checked.
  Pump();
  if (watchdog.Fired())
    throw ScriptError("start-up left " + WhatWasEnded(watchdog) + " waiting for input; it was " +
                      HowItEnded(watchdog, waitLimit));
}

int Session::Run(std::istream& script, const std::string& scriptName) {
  std::string line;
  int lineNo = 0;
  // Ends at end of input or once a quit command has set quit_. lineNo counts every line, blank or
  // not, so reported locations match the script.
  while (!quit_ && std::getline(script, line)) {
    ++lineNo;
    std::vector<std::string> words;
    try {
      words = SplitScriptLine(line);
      if (words.empty()) continue;
      // A window no script command can answer (a dialog of the plug-in's
      // own) must not hang the session: it is closed after a while of
      // waiting. Work is never cut short; a command that never ends is left
      // to whoever runs the session.
      std::chrono::milliseconds waitLimit{options_.waitLimitMs};
      // A "wait MS" line gets its own MS added to the limit, so the wait itself cannot trip the
      // watchdog: a 60000 ms limit and "wait 5000" give 65000 ms.
      if (words[0] == "wait" && words.size() == 2)
        waitLimit += std::chrono::milliseconds(ParseInteger("MS", words[1], 0, kMaxWaitMs));
      kx::test::Watchdog watchdog(waitLimit);
      // Set before Execute so that dialog commands can record the line they were queued on.
      where_ = scriptName + ":" + std::to_string(lineNo);
      const auto started = std::chrono::steady_clock::now();
      Execute(words);
      Pump();
      // Raises failures recorded by dialog steps that ran during the command or the pump, so they
      // fail this line.
      if (dialogSteps_) dialogSteps_->ThrowFailures();
      // The time measured includes the command, the pump and the dialog failure check.
      if (options_.timings) PrintTiming(line, std::chrono::steady_clock::now() - started);
      // A line whose command succeeded still fails when a window had to be closed for it.
      if (watchdog.Fired())
        throw ScriptError(WhatWasEnded(watchdog) + " waited for input that no script command gives; it was " +
                          HowItEnded(watchdog, waitLimit));
      continue;
    } catch (const LocatedScriptError& e) {
      std::cerr << "kxhost: " << e.what() << std::endl;
    } catch (const ScriptError& e) {
      std::cerr << "kxhost: " << scriptName << ":" << lineNo << ": " << line << ": " << e.what() << std::endl;
    } catch (const kx::HostError& e) {
      // Host errors show the HRESULT in hex, the host's message and, when present, its
      // description.
      std::cerr << "kxhost: " << scriptName << ":" << lineNo << ": " << line << ": host error " << Hex(e.Error()) << " "
                << Utf8(e.ErrorMessage()) << (e.Description().empty() ? std::string() : ": " + Utf8(e.Description()))
                << std::endl;
    } catch (const std::exception& e) {
      std::cerr << "kxhost: " << scriptName << ":" << lineNo << ": " << line << ": " << e.what() << std::endl;
    }
    // Quitting after a failure swallows any further error, so the exit status stays 1 and the
    // first message is the one reported.
    try {
      Quit();
    } catch (...) {
    }
    return 1;
  }
  // If the script ran a quit command, Quit returns the result it stored then, without running
  // again.
  return Quit() ? 0 : 1;
}

void Session::PrintTiming(const std::string& line, std::chrono::steady_clock::duration took) const {
  rusage usage{};
  // ru_maxrss is the peak resident size as getrusage reports it, so it only grows across lines. A
  // line reads, for example, "kxhost: timing: 0.125 81234 render a.png".
  getrusage(RUSAGE_SELF, &usage);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", std::chrono::duration<double>(took).count());
  std::cerr << "kxhost: timing: " << seconds << " " << usage.ru_maxrss << " " << line << std::endl;
}

void Session::Pump() {
  // Qt events run only once a Qt application exists; posted window messages are always pumped, Qt
  // events first.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  kx::PumpPostedMessages();
}

kxhost::Document Session::ActiveDocument() const {
  kxhost::Document doc = host_->application().ActiveDocument();
  // Commands that need a document share this check, so each fails with the same message when none
  // is open.
  if (!doc) throw ScriptError("no document is open");
  return doc;
}

CoreGateway& Session::Core() const {
  if (!core_) throw ScriptError("no core is loaded (use --core LIB)");
  return *core_;
}

DialogCommands& Session::Dialogs() {
  if (!dialogSteps_) throw ScriptError("the session has not started");
  return *dialogSteps_;
}

AddonPage& Session::Docker() const {
  if (!docker_) throw ScriptError("no docker is loaded (use --docker LIB)");
  return *docker_;
}

void Session::Open(const std::string& path) {
  // The existence check uses the path as given; the host then receives its absolute UTF-8 form.
  if (!QFileInfo::exists(QString::fromStdString(path))) throw ScriptError("no such file: " + path);
  kxhost::Document doc = host_->openFile(Utf8(AbsolutePath(path)));
  if (core_) {
    // The document is announced as opened before its window is activated.
    core_->DocumentEvent("OnDocumentOpen", doc);
    core_->WindowEvent("OnWindowActivate", doc, host_->application().ActiveWindow());
  }
}

void Session::NewFromTemplate(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) throw ScriptError("no such file: " + path);
  const QByteArray text = file.readAll();
  // Each of New and NewFromTemplate has its own static counter that lasts for the process, so
  // their names run 模板1, 模板2 and so on independently.
  static int counter = 0;
  // Never saved: no file name, as CorelDRAW's new document from a template.
  kxhost::Document doc = host_->openJson(text.toStdString(), L"模板" + std::to_wstring(++counter));
  if (core_) {
    core_->DocumentEvent("OnDocumentNew", doc);
    core_->WindowEvent("OnWindowActivate", doc, host_->application().ActiveWindow());
  }
}

void Session::New(const std::string& width, const std::string& height) {
  const double w = ParsePositiveNumber("WIDTH", width);
  const double h = ParsePositiveNumber("HEIGHT", height);
  static int counter = 0;
  std::ostringstream json;
  // The classic locale keeps '.' as the decimal point. Precision 17 writes each double exactly:
  // "new 210 297" gives pages [{"size": [210, 297]}].
  json.imbue(std::locale::classic());
  json.precision(17);
  json << R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [)" << w << ", " << h << "]}]}";
  kxhost::Document doc = host_->openJson(json.str(), L"图形" + std::to_wstring(++counter));
  if (core_) {
    core_->DocumentEvent("OnDocumentNew", doc);
    core_->WindowEvent("OnWindowActivate", doc, host_->application().ActiveWindow());
  }
}

void Session::Select(const std::vector<std::string>& words) {
  kxhost::Document doc = ActiveDocument();
  const std::string& what = words[1];
  // all and none take no further words; any extra word is a usage error.
  if ((what == "all" || what == "none") && words.size() > 2) Usage("select");
  if (what == "none") {
    doc.ClearSelection();
  } else if (what == "all") {
    // Only the active page is used, its shapes indexed from 1, and guidelines are never selected.
    kxhost::Shapes shapes = doc.ActivePage().Shapes();
    doc.ClearSelection();
    for (LONG i = 1; i <= shapes.Count(); ++i) {
      kxhost::Shape shape = shapes.Item(i);
      if (shape.Type() != kxhost::ShapeGuideline) shape.AddToSelection();
    }
  } else {
    // Every ID is resolved before the selection changes, so an unknown ID leaves the old selection
    // in place.
    std::vector<kxhost::Shape> chosen;
    kxhost::Pages pages = doc.Pages();
    for (size_t w = 1; w < words.size(); ++w) {
      const long long id = ParseInteger("a StaticID", words[w], INT32_MIN, INT32_MAX);
      kxhost::Shape found;
      // Pages are searched from index 0 up to Count, and the search stops at the first shape with
      // that StaticID.
      for (LONG p = 0; p <= pages.Count() && !found; ++p)
        found = pages.Item(p).FindShape(L"", 0, static_cast<LONG>(id), VARIANT_TRUE);
      if (!found) throw ScriptError("no shape has the StaticID " + words[w]);
      chosen.push_back(found);
    }
    doc.ClearSelection();
    for (const kxhost::Shape& shape : chosen) shape.AddToSelection();
  }
  // The event fires once per command, after the whole selection is built, and reaches the core as
  // OnSelectionChange.
  host_->fireSelectionChange();
}

void Session::Save(const std::string& path) {
  kxhost::Document doc = ActiveDocument();
  if (core_) {
    // The query and before-save events come first; after-save comes only if SaveAs returns without
    // throwing.
    core_->DocumentEvent("OnQueryDocumentSave", doc);
    core_->DocumentEvent("OnDocumentBeforeSave", doc);
  }
  kxhost::SaveOptions options = host_->application().CreateSaveOptions();
  options.SetOption(1, kxhost::Variant(static_cast<int>(kxhost::kNativeFormat)));
  doc.SaveAs(AbsolutePath(path), options);
  if (core_) core_->DocumentEvent("OnDocumentAfterSave", doc);
}

void Session::Publish(const std::string& path) {
  kxhost::Document doc = ActiveDocument();
  if (core_) {
    // Export events follow the same pattern as saving: two before publishing, one after a publish
    // that does not throw.
    core_->DocumentEvent("OnQueryDocumentExport", doc);
    core_->DocumentEvent("OnDocumentBeforeExport", doc);
  }
  doc.PublishToPDF(AbsolutePath(path));
  if (core_) core_->DocumentEvent("OnDocumentAfterExport", doc);
}

void Session::Render(const std::vector<std::string>& words) {
  std::vector<std::string> rest(words.begin() + 2, words.end());
  double dpi = options_.dpi;
  // Only the first "--dpi N" pair is taken out, wherever it stands: "render a.png --dpi 150 2"
  // leaves [2], so page 2 is drawn at 150 dpi.
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != "--dpi") continue;
    if (i + 1 >= rest.size()) throw ScriptError("--dpi needs a value");
    dpi = ParsePositiveNumber("--dpi", rest[i + 1]);
    rest.erase(rest.begin() + static_cast<long>(i), rest.begin() + static_cast<long>(i) + 2);
    break;
  }
  // With --dpi removed, at most the page number may remain; a second --dpi is left here and fails
  // as usage.
  if (rest.size() > 1) Usage("render");
  const long long page = rest.empty() ? 1 : ParseInteger("PAGE", rest[0], 1, INT32_MAX);
  kxhost::Document doc = ActiveDocument();
  const LONG count = doc.Pages().Count();
  // The page is checked against the active document's page count before anything is drawn.
  if (page < 1 || page > count)
    throw ScriptError("the document has no page " + std::to_string(page) + " (it has " + std::to_string(count) + ")");
  const QImage image = standin::renderPage(doc, static_cast<int>(page), dpi);
  const QByteArray png = standin::encodePng(image, static_cast<int>(page));
  if (png.isEmpty()) throw ScriptError("cannot encode page " + std::to_string(page) + " as PNG");
  // The file is written only after rendering and encoding have succeeded.
  WriteOutputFile(words[1], png);
}

void Session::Dump(const std::string& path) {
  const std::string text = standin::dumpCanonical(ActiveDocument());
  WriteOutputFile(path, QByteArray(text.data(), static_cast<int>(text.size())));
}

// The query event goes to the core before every close, including the discarding closes made at
// quit.
void Session::Close(bool discard) {
  kxhost::Document doc = ActiveDocument();
  if (core_) core_->DocumentEvent("OnQueryDocumentClose", doc);
  // The host fires the closing events and the next document's activation.
  if (discard)
    host_->discard(doc);
  else
    doc.Close();
  // A document still open, as after a cancel answer, is reported on standard error and does not
  // fail the line.
  if (host_->isOpen(doc)) std::cerr << "kxhost: the document was kept open" << std::endl;
}

void Session::Send(const std::vector<std::string>& words) {
  // Called only for its check, so send fails when no core is loaded.
  Core();
  const UINT code = ParseMessageCode(words[1]);
  // The full long long range is accepted, and a negative value becomes the unsigned WPARAM of the
  // same bits: "-1" gives all bits set.
  const WPARAM wParam =
      words.size() > 2 ? static_cast<WPARAM>(ParseInteger("WPARAM", words[2], LLONG_MIN, LLONG_MAX)) : 0;
  const LPARAM lParam =
      words.size() > 3 ? static_cast<LPARAM>(ParseInteger("LPARAM", words[3], LLONG_MIN, LLONG_MAX)) : 0;
  const wchar_t* title = KxChannelWindows::CoreTitleFor(options_.hostVersion);
  // Only direct children of the main window are searched, by the title the channel uses for this
  // host version.
  HWND target = FindWindowExW(mainWindow_, nullptr, nullptr, title);
  if (!target) throw ScriptError("the core's window \"" + Utf8(title) + "\" is not among the main window's children");
  const LRESULT result = SendMessageW(target, code, wParam, lParam);
  // The code is printed in decimal, so "send WM_USER" prints the value of WM_USER.
  std::cout << "send " << code << " -> " << result << std::endl;
}

void Session::Wait(const std::string& milliseconds) {
  // The cast to int below holds because kMaxWaitMs, one hour, fits in an int.
  const long long ms = ParseInteger("MS", milliseconds, 0, kMaxWaitMs);
  kx::PumpPostedMessages();
  QEventLoop loop;
  // The nested loop runs Qt events until the timer fires. Even "wait 0" runs one pass, and posted
  // messages are pumped before and after it.
  QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
  loop.exec();
  kx::PumpPostedMessages();
}

bool Session::Quit() {
  // A second call returns the first call's result without repeating the shutdown.
  if (quit_) return quitOk_;
  quit_ = true;
  if (host_) {
    // OnQueryQuit goes first, then every open document is discarded one at a time until none is
    // active, then OnQuit.
    if (core_) core_->Event("OnQueryQuit");
    kxhost::Application application = host_->application();
    while (application.ActiveDocument()) Close(true);
    if (core_) core_->Event("OnQuit");
  }
  // The add-on pages are closed before the core's entry point is uninitialised.
  if (docker_) docker_->Close();
  for (auto& docker : moreDockers_) docker->Close();
  if (core_) core_->UninitEntryPoint();
  // Unused queued answers are reported but do not change the result; only the dialog steps' report
  // decides quitOk_.
  if (dialogs_ && dialogs_->PendingExpectations() > 0)
    std::cerr << "kxhost: " << dialogs_->PendingExpectations() << " queued answer(s) were not used" << std::endl;
  if (dialogSteps_) quitOk_ = dialogSteps_->ReportAtQuit(std::cerr);
  return quitOk_;
}

}  // namespace kxhost::app
