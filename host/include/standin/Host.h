#pragma once
// Test support: the process-wide stand-in host.
//
//   standin::Host host(standin::HostConfig{...});
//   kxhost::Application app = host.application();
//   kxhost::Document doc = host.openJson(R"({...})");
//   kxhost::Shape a = doc.byLabel("a");
//   std::string dump = standin::dumpCanonical(doc);
//
// One Host exists at a time; its destructor closes every document.
#include "Counters.h"
#include "Faults.h"
#include "Journal.h"
#include "kxhost/KxHost.h"
#include "kxhost/Publish.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct WorkspaceConfig {
  std::wstring name;
  bool active = false;
};

struct ControlConfig {
  std::wstring commandId;
  std::wstring caption;
  std::wstring secondText;
};

struct CommandBarConfig {
  std::wstring name;
  bool visible = true;
  std::vector<ControlConfig> controls;
};

struct HostConfig {
  LONG versionMajor = 16;  // 16 for the X6 build, 14 for X4
  LONG versionMinor = 0;
  LONG mainWindowHandle = 0x00010010;
  std::vector<WorkspaceConfig> workspaces;
  std::vector<CommandBarConfig> commandBars;
  std::vector<std::wstring> dockersShown;  // GUID texts
  bool journalMutationsOnly = false;
  std::wstring subObjectComponentName;  // Document.SubObject().Component().Name
};

struct PluginCommand {
  std::wstring id, caption, secondText;
};

class HostCore;

class Host {
 public:
  explicit Host(HostConfig config = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The application handle the plug-in receives.
  kxhost::Application application() const;
  // Opens a document from JSON text or a file and makes it active. Bad input
  // throws kx::HostError(E_FAIL) whose Description() names the file and place.
  kxhost::Document openJson(const std::string& text, const std::wstring& name = L"fixture.cdr");
  kxhost::Document openFile(const std::string& path);
  // Closes a document without asking about unsaved changes (a session that
  // ends); the close events fire as for Document.Close.
  void discard(const kxhost::Document& doc);
  bool isOpen(const kxhost::Document& doc) const;

  Journal& journal();
  Faults& faults();
  const Counters& counters() const;
  // Depths of a document: undo steps, open command groups, containers entered.
  long undoDepth(const kxhost::Document& doc) const;
  long openGroupDepth(const kxhost::Document& doc) const;
  long containerEditDepth(const kxhost::Document& doc) const;

  // Live handles naming the object of this handle (this one included), and all live handles.
  long outstandingRefs(const kxhost::Object& handle) const;
  long totalRefs() const;
  // A counted reference as the plug-in gateway hands it to an event export.
  template <class T>
  T handOver(const T& object) const {
    return T(object);
  }

  // The close events, for every close (Document.Close whoever calls it, and
  // discard) once the document is sure to close: closing while it is still
  // open (the host program fires the plug-in's window-deactivate and
  // document-close events from it), then activated with the document that
  // becomes active, if one does. A callback's exception is dropped.
  void onDocumentClose(std::function<void(const kxhost::Document& closing)> closing,
                       std::function<void(const kxhost::Document& next)> activated);

  // The selection-change event: the host program fires it; the stand-in never does.
  void onSelectionChange(std::function<void()> callback);
  void fireSelectionChange() const;

  // Records of the application's frame and settings.
  std::vector<PluginCommand> pluginCommands() const;
  bool dockerShown(const std::wstring& guid) const;
  std::wstring activeWorkspace() const;
  std::vector<kxhost::PublishRecord> publishes() const;

  HostCore& core() const { return *core_; }

 private:
  std::shared_ptr<HostCore> core_;
};

// Canonical JSON dump of a document: sorted keys, fixed number format.
std::string dumpCanonical(const kxhost::Document& doc);

// Writes a file of the stand-in's own (a rendered page, a dump) by the rule
// a save follows: a link is followed, a read-only file, another user's or
// anything that is no file is left alone, and a failure (a full disk) keeps
// the old file whole. Throws the save's kx::HostError naming the file.
void writeOutputFile(const std::string& path, std::string_view bytes);

}  // namespace standin
