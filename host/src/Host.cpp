/*
 * Host owns a HostCore and registers it as current. It opens documents from JSON text or from a
 * file, and exposes the core's journal, faults, counters and live-node registry for inspection.
 * Opening parses into a fresh DocState and stamps the version and component name from the config.
 * It then locks the top-level containers of the active page and adds the document, which makes it
 * active. The destructor closes every open document and resets the callbacks before giving up the
 * current registration.
 */
#include "standin/Host.h"

#include "ContentOps.h"
#include "DocumentFile.h"
#include "HostCore.h"
#include "RefNode.h"

#include <filesystem>

namespace standin {

using kxhost::detail::DocState;
using kxhost::detail::makeNode;
using kxhost::detail::Role;

namespace {

// Opening a document sets the flag of the containers at the top of the
// active page's layers; nested ones (in groups or contents) keep theirs.
void lockActivePageContainers(DocState& doc) {
  auto& c = doc.content;
  for (auto& page : c.pages) {
    // Only the page whose id equals activePage is touched.
    if (page.id != c.activePage) continue;
    for (auto& layer : page.layers)
      for (const auto& s : layer.shapes) kxhost::detail::setContainerLock(c, s, true);
  }
}

}  // namespace

// The newest Host becomes current, replacing any earlier one.
Host::Host(HostConfig config) : core_(std::make_shared<HostCore>(std::move(config))) { HostCore::setCurrent(core_); }

Host::~Host() {
  // Iterates a copy because closeDocument erases from documents.
  auto docs = core_->documents;
  for (auto& d : docs) core_->closeDocument(d);
  // Resetting each std::function destroys whatever it captured.
  core_->selectionCallback = nullptr;
  core_->closingCallback = nullptr;
  core_->activatedCallback = nullptr;
  // Clears the registration only if no other Host has taken over since.
  if (HostCore::current() == core_) HostCore::setCurrent(nullptr);
}

kxhost::Application Host::application() const { return kxhost::Application(makeNode(core_, Role::Application)); }

kxhost::Document Host::openJson(const std::string& text, const std::wstring& name) {
  auto doc = std::make_shared<DocState>();
  // A document read from text has no file; the given name is kept as fixtureName instead.
  doc->version = core_->config.versionMajor;
  doc->fixtureName = name;
  doc->subObjectName = core_->config.subObjectComponentName;
  kxhost::detail::readDocument(text, name, *doc, kxhost::iid::Document);
  lockActivePageContainers(*doc);
  core_->addDocument(doc);
  return kxhost::Document(makeNode(core_, Role::Document, doc));
}

void Host::discard(const kxhost::Document& doc) {
  // A closed or empty handle is ignored; otherwise the close events fire as for any other close.
  if (isOpen(doc)) core_->closeDocumentWithEvents(doc);
}

// True only for a non-empty handle whose node has a document that is not yet closed.
bool Host::isOpen(const kxhost::Document& doc) const { return doc && doc.node()->doc && !doc.node()->doc->closed; }

kxhost::Document Host::openFile(const std::string& path) {
  std::string text;
  std::wstring wpath = kxhost::detail::fromUtf8(path);
  // An unreadable file raises HostError with E_FAIL and the wide path in the message.
  if (!kxhost::detail::readWholeFile(path, text))
    throw kx::HostError(E_FAIL, kxhost::iid::Document, wpath + L": the file cannot be read");
  auto doc = std::make_shared<DocState>();
  doc->version = core_->config.versionMajor;
  doc->subObjectName = core_->config.subObjectComponentName;
  kxhost::detail::readDocument(text, wpath, *doc, kxhost::iid::Document);
  std::error_code ec;
  // The stored name is absolute and lexically normalised: a/../b.json opened from /w becomes
  // /w/b.json. If absolute fails, the path is kept as given.
  auto full = std::filesystem::absolute(path, ec);
  doc->fullFileName = kxhost::detail::fromUtf8(ec ? path : full.lexically_normal().string());
  lockActivePageContainers(*doc);
  core_->addDocument(doc);
  return kxhost::Document(makeNode(core_, Role::Document, doc));
}

Journal& Host::journal() { return core_->journal; }
Faults& Host::faults() { return core_->faults; }
const Counters& Host::counters() const { return core_->counters; }

// The depth queries return 0 for an empty handle or one without a document.
long Host::undoDepth(const kxhost::Document& doc) const {
  return doc.node() && doc.node()->doc ? static_cast<long>(doc.node()->doc->undo.size()) : 0;
}
long Host::openGroupDepth(const kxhost::Document& doc) const {
  return doc.node() && doc.node()->doc ? static_cast<long>(doc.node()->doc->groups.size()) : 0;
}
long Host::containerEditDepth(const kxhost::Document& doc) const {
  return doc.node() && doc.node()->doc ? static_cast<long>(doc.node()->doc->content.editStack.size()) : 0;
}

// Sums the reference counts of every live node for which sameIdentity holds against the handle's
// node.
long Host::outstandingRefs(const kxhost::Object& handle) const {
  if (!handle.node()) return 0;
  long n = 0;
  for (const auto* node : core_->liveNodes)
    if (node->sameIdentity(*handle.node())) n += static_cast<long>(node->RefCount());
  return n;
}

long Host::totalRefs() const {
  long n = 0;
  for (const auto* node : core_->liveNodes) n += static_cast<long>(node->RefCount());
  return n;
}

void Host::onDocumentClose(std::function<void(const kxhost::Document&)> closing,
                           std::function<void(const kxhost::Document&)> activated) {
  core_->closingCallback = std::move(closing);
  core_->activatedCallback = std::move(activated);
}

void Host::onSelectionChange(std::function<void()> callback) { core_->selectionCallback = std::move(callback); }
void Host::fireSelectionChange() const {
  if (core_->selectionCallback) core_->selectionCallback();
}

std::vector<PluginCommand> Host::pluginCommands() const { return core_->pluginCommands; }
// Compares the strings exactly, without the GUID normalisation FrameWork applies.
bool Host::dockerShown(const std::wstring& guid) const {
  for (const auto& g : core_->dockersShown)
    if (g == guid) return true;
  return false;
}
std::wstring Host::activeWorkspace() const {
  // The first active workspace wins; none gives an empty string.
  for (const auto& w : core_->workspaces)
    if (w.active) return w.name;
  return L"";
}
std::vector<kxhost::PublishRecord> Host::publishes() const { return core_->publishes; }

}  // namespace standin
