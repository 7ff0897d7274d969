#pragma once
// The process-wide state of the stand-in host: documents, application state,
// journal, faults, counters and the registry of live handles.
#include "DocState.h"
#include "standin/Host.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace standin {

struct BarState {
  std::wstring name;
  bool visible = true;
  std::vector<ControlConfig> controls;
};

class HostCore {
 public:
  explicit HostCore(HostConfig config);

  // The core of the Host alive now, or null.
  static std::shared_ptr<HostCore> current();
  static void setCurrent(const std::shared_ptr<HostCore>& core);

  HostConfig config;
  Journal journal;
  Faults faults;
  Counters counters;

  // Documents in opening order; the last is the most recently opened.
  std::vector<std::shared_ptr<kxhost::detail::DocState>> documents;
  std::shared_ptr<kxhost::detail::DocState> active;
  long nextDocSerial = 1;

  bool optimization = false;
  std::vector<PluginCommand> pluginCommands;
  std::vector<WorkspaceConfig> workspaces;
  std::vector<BarState> bars;
  std::vector<std::wstring> dockersShown;
  std::vector<kxhost::PublishRecord> publishes;
  std::function<void()> selectionCallback;
  // The close events (Host::onDocumentClose).
  std::function<void(const kxhost::Document&)> closingCallback;
  std::function<void(const kxhost::Document&)> activatedCallback;

  // Live reference nodes.
  std::unordered_set<const kxhost::detail::RefNode*> liveNodes;

  void addDocument(const std::shared_ptr<kxhost::detail::DocState>& doc);
  void closeDocument(const std::shared_ptr<kxhost::detail::DocState>& doc);
  // Closes the document the handle names as the host does whoever asks:
  // the closing events while it is still open, then the activation of the
  // document that becomes active. What the callbacks throw is theirs.
  void closeDocumentWithEvents(const kxhost::Document& handle);
};

}  // namespace standin
