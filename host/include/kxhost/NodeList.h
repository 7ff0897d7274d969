#pragma once
// A list of tree nodes, front first. Each node lives on the heap and keeps its
// address while it is in the tree, so the host indexes nodes by id and its
// undo history shares unchanged nodes with the document. Copying a list
// copies its nodes (a deep copy, like a list of values).
//
// A layer may hold many thousands of shapes, and shapes are put in and taken
// out anywhere in it, so the nodes are kept in chunks of a bounded size:
// putting a node in, taking one out and finding a node's place cost the
// chunk's size plus the number of chunks, never the whole list. Each node
// remembers which chunk holds it (`ListHint`), so its place is found without
// a search through the other chunks' nodes.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace kxhost::model {

// Where a node list keeps a node: the chunk and a guess at the slot in it.
// Kept right for the chunk while the node is in a list; the slot may be off.
struct ListHint {
  std::uint64_t chunk = 0;
  size_t slot = 0;
};

template <class T>
class NodeList {
 public:
  using Ptr = std::shared_ptr<T>;

 private:
  struct Chunk {
    std::uint64_t serial = 0;  // unique among all chunks ever made
    std::vector<Ptr> items;    // front first
  };
  using Chunks = std::vector<Chunk>;
  // Past this many nodes a chunk splits in two; below a quarter of it a chunk
  // joins its neighbour when both fit in one.
  static constexpr size_t kChunkMax = 256;

  template <class Ref>
  class Iter {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::remove_reference_t<Ref>*;
    using reference = Ref;
    Iter() = default;
    Iter(const Chunks* chunks, size_t chunk, size_t slot) : chunks_(chunks), chunk_(chunk), slot_(slot) {}
    Ref operator*() const { return *(*chunks_)[chunk_].items[slot_]; }
    pointer operator->() const { return (*chunks_)[chunk_].items[slot_].get(); }
    Iter& operator++() {
      if (++slot_ == (*chunks_)[chunk_].items.size()) {
        ++chunk_;
        slot_ = 0;
      }
      return *this;
    }
    Iter operator++(int) {
      Iter t = *this;
      ++*this;
      return t;
    }
    Iter& operator--() {
      if (slot_ == 0) {
        --chunk_;
        slot_ = (*chunks_)[chunk_].items.size();
      }
      --slot_;
      return *this;
    }
    Iter operator--(int) {
      Iter t = *this;
      --*this;
      return t;
    }
    bool operator==(const Iter& o) const { return chunk_ == o.chunk_ && slot_ == o.slot_; }
    bool operator!=(const Iter& o) const { return !(*this == o); }

   private:
    const Chunks* chunks_ = nullptr;
    size_t chunk_ = 0, slot_ = 0;
  };

 public:
  using iterator = Iter<T&>;
  using const_iterator = Iter<const T&>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  NodeList() = default;
  // A list of these values, front first.
  explicit NodeList(std::vector<T>&& values) {
    for (T& v : values) appendNode(std::make_shared<T>(std::move(v)));
  }
  NodeList(const NodeList& o) {
    for (const Chunk& c : o.chunks_)
      for (const Ptr& p : c.items) appendNode(std::make_shared<T>(*p));
  }
  NodeList& operator=(const NodeList& o) {
    if (this != &o) {
      NodeList copy(o);
      swap(copy);
    }
    return *this;
  }
  NodeList(NodeList&& o) noexcept { swap(o); }
  NodeList& operator=(NodeList&& o) noexcept {
    if (this != &o) {
      NodeList gone;
      o.swap(gone);
      swap(gone);
    }
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return *node(i); }
  const T& operator[](size_t i) const { return *node(i); }
  T& front() { return *chunks_.front().items.front(); }
  const T& front() const { return *chunks_.front().items.front(); }
  T& back() { return *chunks_.back().items.back(); }
  const T& back() const { return *chunks_.back().items.back(); }
  iterator begin() { return iterator(&chunks_, 0, 0); }
  iterator end() { return iterator(&chunks_, chunks_.size(), 0); }
  const_iterator begin() const { return const_iterator(&chunks_, 0, 0); }
  const_iterator end() const { return const_iterator(&chunks_, chunks_.size(), 0); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  const Ptr& node(size_t i) const {
    const size_t c = chunkAt(i);
    return chunks_[c].items[i - cacheStart_];
  }

  // Position of a node, or size() when it is not in this list. A node another
  // list has claimed since (one kept by two lists) is searched for.
  size_t indexOf(const T* p) const {
    size_t start = 0;
    for (const Chunk& c : chunks_) {
      if (c.serial == p->listHint.chunk) {
        const size_t at = slotIn(c, p);
        if (at < c.items.size()) return start + at;
        break;
      }
      start += c.items.size();
    }
    start = 0;
    for (const Chunk& c : chunks_) {
      for (size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].get() == p) {
          p->listHint = ListHint{c.serial, i};
          return start + i;
        }
      start += c.items.size();
    }
    return size_;
  }

  // Building a list that is not in a document yet. A document's lists change
  // only through the host's recorded operations.
  void push_back(T value) { appendNode(std::make_shared<T>(std::move(value))); }
  void insertNode(size_t at, Ptr p) {
    if (chunks_.empty()) chunks_.push_back(newChunk());
    size_t c, offset;
    if (at >= size_) {
      c = chunks_.size() - 1;
      offset = chunks_[c].items.size();
    } else {
      c = chunkAt(at);
      offset = at - cacheStart_;
    }
    Chunk& chunk = chunks_[c];
    p->listHint = ListHint{chunk.serial, offset};
    chunk.items.insert(chunk.items.begin() + static_cast<std::ptrdiff_t>(offset), std::move(p));
    ++size_;
    if (chunk.items.size() > kChunkMax) split(c);
    forgetCache();
  }
  Ptr eraseNode(size_t at) {
    const size_t c = chunkAt(at);
    Chunk& chunk = chunks_[c];
    const auto pos = chunk.items.begin() + static_cast<std::ptrdiff_t>(at - cacheStart_);
    Ptr p = std::move(*pos);
    chunk.items.erase(pos);
    --size_;
    if (chunk.items.empty())
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
    else
      joinSmall(c);
    forgetCache();
    return p;
  }
  // Makes an empty list hold these nodes, front first.
  void assignNodes(std::vector<Ptr> nodes) {
    clear();
    for (Ptr& p : nodes) appendNode(std::move(p));
  }
  // Makes an empty list hold nodes that another list keeps (a record of what
  // a shape was made from): their places stay that list's to know.
  void holdNodes(std::vector<Ptr> nodes) {
    clear();
    for (Ptr& p : nodes) {
      if (chunks_.empty() || chunks_.back().items.size() >= kChunkMax) chunks_.push_back(newChunk());
      chunks_.back().items.push_back(std::move(p));
      ++size_;
    }
  }
  void reserve(size_t) {}
  void clear() {
    chunks_.clear();
    size_ = 0;
    forgetCache();
  }

 private:
  static Chunk newChunk() {
    static std::atomic<std::uint64_t> serials{0};
    Chunk c;
    c.serial = ++serials;
    return c;
  }

  void swap(NodeList& o) noexcept {
    chunks_.swap(o.chunks_);
    std::swap(size_, o.size_);
    forgetCache();
    o.forgetCache();
  }

  void appendNode(Ptr p) {
    if (chunks_.empty() || chunks_.back().items.size() >= kChunkMax) chunks_.push_back(newChunk());
    Chunk& c = chunks_.back();
    p->listHint = ListHint{c.serial, c.items.size()};
    c.items.push_back(std::move(p));
    ++size_;
  }

  // The chunk holding position i (< size()); leaves its first position in
  // cacheStart_. Walks from the chunk found last, so a walk by position is
  // cheap.
  size_t chunkAt(size_t i) const {
    if (i < cacheStart_) {
      cacheChunk_ = 0;
      cacheStart_ = 0;
    }
    while (i >= cacheStart_ + chunks_[cacheChunk_].items.size()) {
      cacheStart_ += chunks_[cacheChunk_].items.size();
      ++cacheChunk_;
    }
    return cacheChunk_;
  }
  void forgetCache() const {
    cacheChunk_ = 0;
    cacheStart_ = 0;
  }

  // A node's slot in its chunk, looking where it was stored, then ever
  // further around it; the chunk's size when it is not there.
  static size_t slotIn(const Chunk& c, const T* p) {
    const size_t n = c.items.size();
    const size_t s = std::min(p->listHint.slot, n - 1);
    for (size_t d = 0; d <= n; ++d) {
      bool any = false;
      if (s + d < n) {
        any = true;
        if (c.items[s + d].get() == p) return p->listHint.slot = s + d;
      }
      if (d > 0 && d <= s) {
        any = true;
        if (c.items[s - d].get() == p) return p->listHint.slot = s - d;
      }
      if (!any) break;
    }
    return n;
  }

  static void claim(Chunk& c, size_t from) {
    for (size_t i = from; i < c.items.size(); ++i) c.items[i]->listHint = ListHint{c.serial, i};
  }

  void split(size_t c) {
    Chunk back = newChunk();
    auto& items = chunks_[c].items;
    const auto half = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
    back.items.assign(std::make_move_iterator(half), std::make_move_iterator(items.end()));
    items.erase(half, items.end());
    claim(back, 0);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(back));
  }

  void joinSmall(size_t c) {
    if (chunks_[c].items.size() >= kChunkMax / 4) return;
    // Join with the smaller neighbour, when both fit in one chunk.
    size_t other = c;
    if (c + 1 < chunks_.size()) other = c + 1;
    if (c > 0 && (other == c || chunks_[c - 1].items.size() < chunks_[other].items.size())) other = c - 1;
    if (other == c || chunks_[c].items.size() + chunks_[other].items.size() > kChunkMax) return;
    const size_t into = std::min(c, other), from = std::max(c, other);
    auto& dst = chunks_[into].items;
    const size_t was = dst.size();
    auto& src = chunks_[from].items;
    dst.insert(dst.end(), std::make_move_iterator(src.begin()), std::make_move_iterator(src.end()));
    claim(chunks_[into], was);
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(from));
  }

  Chunks chunks_;
  size_t size_ = 0;
  mutable size_t cacheChunk_ = 0, cacheStart_ = 0;  // the chunk chunkAt found last
};

}  // namespace kxhost::model
