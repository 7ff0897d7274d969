/*
 * Keeps the list of open documents and the current-core registration. A function-local weak_ptr
 * holds the current core, so it never keeps a HostCore alive. Adding a document gives it the next
 * serial and makes it active. Closing marks it closed and, if it was active, passes activity to
 * the most recently opened document left. closeDocumentWithEvents wraps closeDocument with the
 * closing and activated callbacks.
 */
#include "HostCore.h"

#include "RefNode.h"

#include <algorithm>

namespace standin {

namespace {
std::weak_ptr<HostCore>& currentSlot() {
  static std::weak_ptr<HostCore> slot;
  return slot;
}
}  // namespace

HostCore::HostCore(HostConfig c) : config(std::move(c)) {
  journal.setMutationsOnly(config.journalMutationsOnly);
  workspaces = config.workspaces;
  for (const auto& b : config.commandBars) bars.push_back(BarState{b.name, b.visible, b.controls});
  dockersShown = config.dockersShown;
}

std::shared_ptr<HostCore> HostCore::current() { return currentSlot().lock(); }
void HostCore::setCurrent(const std::shared_ptr<HostCore>& core) { currentSlot() = core; }

void HostCore::addDocument(const std::shared_ptr<kxhost::detail::DocState>& doc) {
  doc->serial = nextDocSerial++;
  documents.push_back(doc);
  active = doc;
}

void HostCore::closeDocument(const std::shared_ptr<kxhost::detail::DocState>& doc) {
  doc->closed = true;
  documents.erase(std::remove(documents.begin(), documents.end(), doc), documents.end());
  // Activity moves only when the closed document was the active one.
  if (active == doc) active = documents.empty() ? nullptr : documents.back();
}

void HostCore::closeDocumentWithEvents(const kxhost::Document& handle) {
  const std::shared_ptr<kxhost::detail::DocState> doc = handle.node()->doc;
  // A plug-in's event handler must not stop the close it is told of.
  auto fire = [](const std::function<void(const kxhost::Document&)>& callback, const kxhost::Document& d) {
    if (!callback) return;
    try {
      callback(d);
    } catch (...) {
    }
  };
  fire(closingCallback, handle);
  if (doc->closed) return;  // the handler closed it itself
  const bool wasActive = active == doc;
  closeDocument(doc);
  if (wasActive && active) {
    // The shared core is taken from the handle's node, since HostCore holds no shared pointer to
    // itself.
    const std::shared_ptr<HostCore> self = handle.node()->core;
    fire(activatedCallback, kxhost::Document(kxhost::detail::makeNode(self, kxhost::detail::Role::Document, active)));
  }
}

}  // namespace standin
