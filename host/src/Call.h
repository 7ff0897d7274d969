#pragma once
// Every API call runs through here: it is journaled, then checked in the
// contract's order (null handle, stale object, injected fault) before the
// body runs its argument checks and its effect. A call that changes content
// records what it changes: a failure puts it back (a failed call changes
// nothing), a success keeps the record as an undo step, or as part of the open
// command group's.
#include "ContentOps.h"
#include "HostCore.h"
#include "RefNode.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace kxhost::detail {

enum class CallKind { Query, Setting, Content };

class Ctx {
 public:
  Ctx(RefNode* node, standin::HostCore* core, const GUID& iid) : node_(node), core_(core), iid_(iid) {}

  RefNode& node() const { return *node_; }
  standin::HostCore& core() const { return *core_; }
  const GUID& iid() const { return iid_; }
  DocState& doc() const { return *node_->doc; }
  Content& content() const { return node_->doc->content; }
  const std::shared_ptr<DocState>& docPtr() const { return node_->doc; }

  // The shape the node names (its id); the node was checked alive.
  const ShapeData& shape() const;
  // The same, to be changed (its old values are kept for undo).
  ShapeData& editShape() const;
  Location location() const;

  double toMm(double v) const { return v * node_->doc->mmPerUnit(); }
  double fromMm(double mm) const { return mm / node_->doc->mmPerUnit(); }

  [[noreturn]] void fail(HRESULT hr, std::wstring description = {}) const;
  void require(bool condition, HRESULT hr) const {
    if (!condition) fail(hr);
  }
  // Extra detail for this call's journal entry.
  void note(const std::wstring& text) const;
  long journalIndex = -1;

 private:
  RefNode* node_;
  standin::HostCore* core_;
  GUID iid_;
};

class CallScope {
 public:
  CallScope(const NodePtr& node, const char* op, const GUID& iid, CallKind effect, std::wstring args);
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  Ctx& ctx() { return *ctx_; }
  void commit();
  void abort(HRESULT hr);

 private:
  std::shared_ptr<standin::HostCore> core_;
  std::optional<Ctx> ctx_;
  long journalIndex_ = -1;
  bool done_ = false;
  std::shared_ptr<DocState> doc_;
  std::optional<ChangeLog> changes_;
  ChangeLog* outer_ = nullptr;  // the record of a changing call this one runs inside
  // The selection as the call found it, kept when the call changes it.
  std::optional<std::vector<LONG>> selectionBefore_;
  std::optional<std::vector<LONG>>* outerSelection_ = nullptr;
  LONG nextIdBefore_ = 0;
};

template <class F>
auto invoke(const NodePtr& node, const char* op, const GUID& iid, CallKind effect, std::wstring args, F&& body) {
  CallScope scope(node, op, iid, effect, std::move(args));
  try {
    if constexpr (std::is_void_v<decltype(body(scope.ctx()))>) {
      body(scope.ctx());
      scope.commit();
    } else {
      auto result = body(scope.ctx());
      scope.commit();
      return result;
    }
  } catch (const kx::HostError& e) {
    scope.abort(e.Error());
    throw;
  }
}

template <class F>
auto query(const NodePtr& node, const char* op, const GUID& iid, std::wstring args, F&& body) {
  return invoke(node, op, iid, CallKind::Query, std::move(args), std::forward<F>(body));
}
template <class F>
auto setting(const NodePtr& node, const char* op, const GUID& iid, std::wstring args, F&& body) {
  return invoke(node, op, iid, CallKind::Setting, std::move(args), std::forward<F>(body));
}
template <class F>
auto change(const NodePtr& node, const char* op, const GUID& iid, std::wstring args, F&& body) {
  return invoke(node, op, iid, CallKind::Content, std::move(args), std::forward<F>(body));
}

// Short argument texts for the journal.
std::wstring num(double v);
std::wstring quoted(const std::wstring& s);
std::wstring joinArgs(std::initializer_list<std::wstring> parts);
inline std::wstring vb(VARIANT_BOOL v) { return v ? L"-1" : L"0"; }
inline VARIANT_BOOL toVB(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace kxhost::detail
