#include "Call.h"

#include "Alive.h"

#include <charconv>
#include <exception>

namespace kxhost::detail {

const ShapeData& Ctx::shape() const {
  const ShapeData* s = findShape(content(), node_->id);
  if (!s) fail(E_FAIL);
  return *s;
}

ShapeData& Ctx::editShape() const { return detail::editShape(content(), shape()); }

Location Ctx::location() const {
  auto loc = locate(content(), node_->id);
  if (!loc) fail(E_FAIL);
  return *loc;
}

void Ctx::fail(HRESULT hr, std::wstring description) const { throw kx::HostError(hr, iid_, std::move(description)); }

void Ctx::note(const std::wstring& text) const { core_->journal.appendArguments(journalIndex, text); }

CallScope::CallScope(const NodePtr& node, const char* op, const GUID& iid, CallKind effect, std::wstring args) {
  core_ = node ? node->core : standin::HostCore::current();
  if (!core_) throw kx::HostError(node ? E_FAIL : E_POINTER, iid, L"no stand-in host");
  standin::JournalEntry entry;
  entry.operation = op;
  entry.objectId = node ? node->id : 0;
  entry.arguments = std::move(args);
  entry.mutation = effect != CallKind::Query;
  entry.outcome = static_cast<HRESULT>(0x8000000AL);  // pending until the call ends
  journalIndex_ = core_->journal.append(std::move(entry));
  auto refuse = [&](HRESULT hr) {
    core_->journal.setOutcome(journalIndex_, hr);
    done_ = true;
    throw kx::HostError(hr, iid);
  };
  if (!node) refuse(E_POINTER);
  if (!isAlive(*node)) refuse(E_FAIL);
  HRESULT injected = core_->faults.check(op);
  if (FAILED(injected)) refuse(injected);
  ctx_.emplace(node.get(), core_.get(), iid);
  ctx_->journalIndex = journalIndex_;
  doc_ = node->doc;
  if (effect == CallKind::Content && doc_) {
    changes_.emplace(doc_->nextId);
    outer_ = doc_->content.log;
    doc_->content.log = &*changes_;
    outerSelection_ = doc_->selectionKept;
    doc_->selectionKept = &selectionBefore_;
    nextIdBefore_ = doc_->nextId;
  }
}

CallScope::~CallScope() {
  if (!done_) abort(E_UNEXPECTED);
}

void CallScope::commit() {
  done_ = true;
  core_->journal.setOutcome(journalIndex_, S_OK);
  if (!doc_) return;
  if (changes_) {
    doc_->modified = true;
    // Only a call that removed shapes can leave the selection naming them.
    if (changes_->removedShapes()) pruneSelection(*doc_);
    pruneEditStack(doc_->content);
    doc_->content.log = outer_;
    // A call this one runs in puts back the selection it found, from before this one changed it.
    if (outerSelection_ && !*outerSelection_ && selectionBefore_) *outerSelection_ = std::move(selectionBefore_);
    doc_->selectionKept = outerSelection_;
    // Shapes made and removed again within the record leave nothing in it:
    // the record of the running call, of a call this one runs in, or of the
    // open group while no step was recorded inside it (a step would name them).
    std::vector<ShapeData*> erased = changes_->erasedShapes();
    ChangeLog* target = nullptr;
    if (outer_) {
      target = outer_;
      target->absorb(std::move(*changes_), true);
    } else if (doc_->groups.empty()) {
      doc_->undo.emplace_back().absorb(std::move(*changes_), true);
      target = &doc_->undo.back();
    } else {
      CommandGroup& group = doc_->groups.back();
      bool alone = doc_->undo.size() == group.mark;
      group.changes.absorb(std::move(*changes_), alone);
      if (alone) target = &group.changes;
    }
    if (target && !erased.empty()) target->forgetTemporaries(doc_->content, erased);
    changes_.reset();
  }
}

void CallScope::abort(HRESULT hr) {
  done_ = true;
  core_->journal.setOutcome(journalIndex_, hr);
  if (changes_) {
    changes_->rollback(doc_->content);
    doc_->content.log = outer_;
    changes_.reset();
    // Put back while the copy is this call's: the change is none to a call this one runs in.
    if (selectionBefore_) doc_->editSelection() = std::move(*selectionBefore_);
    doc_->selectionKept = outerSelection_;
    doc_->nextId = nextIdBefore_;
  }
}

std::wstring num(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::wstring(buf, r.ptr);
}

std::wstring quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

std::wstring joinArgs(std::initializer_list<std::wstring> parts) {
  std::wstring out;
  for (const auto& p : parts) {
    if (!out.empty()) out += L", ";
    out += p;
  }
  return out;
}

}  // namespace kxhost::detail
