#include "HostCore.h"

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
  if (active == doc) active = documents.empty() ? nullptr : documents.back();
}

}  // namespace standin
