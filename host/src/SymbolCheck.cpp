// Symbols that use themselves, or stand for too many shapes, are refused:
// their boxes and drawings would never end.
#include "DocumentFile.h"

#include <map>
#include <set>

namespace kxhost::detail {

namespace {

using model::ShapeList;

// The symbols a list's shapes use, at any depth, bitmap sources included;
// sources many bitmaps share are looked at once.
void usedSymbols(const ShapeList& list, std::set<std::wstring>& out, std::set<const ShapeList*>& seenSources) {
  for (const auto& s : list) {
    if (s.type == 23) out.insert(s.extras->symbol);
    usedSymbols(s.members, out, seenSources);
    usedSymbols(s.subShapes, out, seenSources);
    if (s.container) usedSymbols(s.container->shapes, out, seenSources);
    if (const ShapeList* from = s.bitmap->provenance.get(); from && seenSources.insert(from).second)
      usedSymbols(*from, out, seenSources);
  }
}

class SymbolGraph {
 public:
  explicit SymbolGraph(const model::Content& content) : content_(content) {
    for (const auto& [name, def] : content.symbols) {
      std::set<const ShapeList*> seenSources;
      usedSymbols(def, uses_[name], seenSources);
    }
  }

  // A cycle as "S1 -> S2 -> S1", or "".
  std::wstring cycle() {
    for (const auto& entry : uses_) {
      std::vector<std::wstring> path;
      if (auto found = visit(entry.first, path); !found.empty()) return found;
    }
    return {};
  }

  // Shapes the symbol stands for, up to just past the limit.
  long shapes(const std::wstring& name) {
    if (auto it = counts_.find(name); it != counts_.end()) return it->second;
    auto def = content_.symbols.find(name);
    long n = def == content_.symbols.end() ? 0 : count(def->second);
    counts_[name] = n;
    return n;
  }

 private:
  std::wstring visit(const std::wstring& name, std::vector<std::wstring>& path) {
    if (done_.count(name)) return {};
    for (size_t i = 0; i < path.size(); ++i)
      if (path[i] == name) {
        std::wstring text;
        for (size_t k = i; k < path.size(); ++k) text += path[k] + L" -> ";
        return text + name;
      }
    path.push_back(name);
    for (const auto& used : uses_[name])
      if (auto found = visit(used, path); !found.empty()) return found;
    path.pop_back();
    done_.insert(name);
    return {};
  }

  long count(const ShapeList& list) {
    long n = 0;
    for (const auto& s : list) {
      n += 1 + count(s.members) + count(s.subShapes);
      if (s.container) n += count(s.container->shapes);
      if (const ShapeList* from = s.bitmap->provenance.get()) n += sources(*from);
      if (s.type == 23) n += shapes(s.extras->symbol);
      if (n > kMaxSymbolShapes) return kMaxSymbolShapes + 1;
    }
    return n;
  }

  // Shapes a list of bitmap sources stands for, counted once however many
  // bitmaps share it.
  long sources(const ShapeList& list) {
    if (auto it = sourceCounts_.find(&list); it != sourceCounts_.end()) return it->second;
    const long n = count(list);
    sourceCounts_[&list] = n;
    return n;
  }

  const model::Content& content_;
  std::map<const ShapeList*, long> sourceCounts_;
  std::map<std::wstring, std::set<std::wstring>> uses_;
  std::set<std::wstring> done_;
  std::map<std::wstring, long> counts_;
};

}  // namespace

std::wstring symbolProblem(const model::Content& content) {
  SymbolGraph graph(content);
  if (auto cycle = graph.cycle(); !cycle.empty()) return L"a symbol uses itself: " + cycle;
  for (const auto& entry : content.symbols)
    if (graph.shapes(entry.first) > kMaxSymbolShapes)
      return L"the symbol \"" + entry.first + L"\" stands for more than " + std::to_wstring(kMaxSymbolShapes) +
             L" shapes";
  return {};
}

}  // namespace kxhost::detail
