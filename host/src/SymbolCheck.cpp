// Symbols that use themselves, or stand for too many shapes, are refused:
// their boxes and drawings would never end.
#include "SymbolCheck.h"

#include "DocumentFile.h"
#include "ShapeHeights.h"

#include <algorithm>
#include <unordered_map>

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

// "A -> B -> A" for the symbols of a cycle in order, the first again at the
// end; past a dozen, the middle ones are counted rather than named.
std::wstring cycleText(const std::vector<const std::wstring*>& names) {
  constexpr size_t kNamed = 12, kEnds = 6;
  std::wstring text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names.size() > kNamed && i == kEnds) {
      const size_t skipped = names.size() - 2 * kEnds;
      text += L"... (" + std::to_wstring(skipped) + L" more) -> ";
      i += skipped - 1;
      continue;
    }
    text += *names[i] + L" -> ";
  }
  return text + *names.front();
}

// Shapes each symbol stands for, up to just past the limit, worked out in
// use order so an instance finds its symbol's count already known.
class ShapeCounts {
 public:
  explicit ShapeCounts(const model::Content& content) : content_(content) {}

  long add(const std::wstring& name) {
    const auto def = content_.symbols.find(name);
    const long n = def == content_.symbols.end() ? 0 : count(def->second);
    symbols_[name] = n;
    return n;
  }

 private:
  long count(const ShapeList& list) {
    long n = 0;
    for (const auto& s : list) {
      n += 1 + count(s.members) + count(s.subShapes);
      if (s.container) n += count(s.container->shapes);
      if (const ShapeList* from = s.bitmap->provenance.get()) n += sources(*from);
      if (s.type == 23)
        if (auto known = symbols_.find(s.extras->symbol); known != symbols_.end()) n += known->second;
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
  std::map<std::wstring, long> symbols_;
};

}  // namespace

SymbolUses::SymbolUses(const model::Content& content) {
  for (const auto& [name, def] : content.symbols) {
    std::set<const ShapeList*> seenSources;
    usedSymbols(def, uses_[name], seenSources);
  }
  sort();
}

// Depth first from each symbol in name order, with a stack of its own: a
// symbol comes after all it uses, and the first path found back to a symbol
// on the way is the cycle told.
void SymbolUses::sort() {
  struct Step {
    const std::wstring* name;
    std::set<std::wstring>::const_iterator next, end;
  };
  std::vector<Step> path;
  std::unordered_map<std::wstring, size_t> onPath;  // name -> its step
  std::set<std::wstring> done;
  for (const auto& [start, startUses] : uses_) {
    if (done.count(start)) continue;
    path.push_back({&start, startUses.begin(), startUses.end()});
    onPath.emplace(start, 0);
    while (!path.empty()) {
      Step& top = path.back();
      if (top.next == top.end) {
        order_.push_back(*top.name);
        done.insert(*top.name);
        onPath.erase(*top.name);
        path.pop_back();
        continue;
      }
      const std::wstring& used = *top.next++;
      if (done.count(used)) continue;
      if (auto back = onPath.find(used); back != onPath.end()) {
        std::vector<const std::wstring*> names;
        for (size_t i = back->second; i < path.size(); ++i) names.push_back(path[i].name);
        cycle_ = cycleText(names);
        order_.clear();
        return;
      }
      const auto next = uses_.find(used);
      if (next == uses_.end()) continue;  // no definition: it uses nothing
      onPath.emplace(next->first, path.size());
      path.push_back({&next->first, next->second.begin(), next->second.end()});
    }
  }
}

std::wstring symbolProblem(const model::Content& content, const SymbolUses& uses) {
  if (!uses.cycle().empty()) return L"a symbol uses itself: " + uses.cycle();
  ShapeCounts counts(content);
  std::map<std::wstring, long> shapes;
  for (const auto& name : uses.order()) shapes[name] = counts.add(name);
  // Told in name order, as a reader of the file finds them.
  for (const auto& [name, n] : shapes)
    if (n > kMaxSymbolShapes)
      return L"the symbol \"" + name + L"\" stands for more than " + std::to_wstring(kMaxSymbolShapes) + L" shapes";
  return {};
}

std::map<std::wstring, int> symbolHeights(const model::Content& content, const SymbolUses& uses) {
  std::map<std::wstring, int> heights;
  ShapeHeights measure(heights);
  for (const auto& name : uses.order()) {
    int height = 0;
    if (const auto def = content.symbols.find(name); def != content.symbols.end())
      for (const model::ShapeData& s : def->second) height = std::max(height, measure.of(s));
    heights[name] = height;
  }
  return heights;
}

}  // namespace kxhost::detail
