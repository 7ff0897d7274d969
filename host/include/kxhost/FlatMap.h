#pragma once
// A hash map from integers or pointers to small values, in one contiguous
// table: power-of-two capacity, a multiplicative hash seeded per table,
// linear probing and backward-shift deletion (no tombstones). A lookup touches a cache line or
// two, where a node-based map chases a pointer per entry and divides by a
// prime; the host's indexes by id and its change records grow to hundreds of
// thousands of keys.
// Inserting may move every entry and erasing may move the entries after it:
// both invalidate iterators and references into the map.
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace kxhost {

template <class K, class V>
class FlatMap {
  static_assert(std::is_integral_v<K> || std::is_pointer_v<K>, "keys are integers or pointers");

  struct Slot {
    std::pair<K, V> kv{};
    bool used = false;
  };

  template <class Pair, class SlotPtr>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<K, V>;
    using difference_type = std::ptrdiff_t;
    using pointer = Pair*;
    using reference = Pair&;
    Iter() = default;
    Iter(SlotPtr at, SlotPtr end) : at_(at), end_(end) { skip(); }
    Pair& operator*() const { return at_->kv; }
    Pair* operator->() const { return &at_->kv; }
    Iter& operator++() {
      ++at_;
      skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return at_ == o.at_; }
    bool operator!=(const Iter& o) const { return at_ != o.at_; }

   private:
    friend class FlatMap;
    void skip() {
      while (at_ != end_ && !at_->used) ++at_;
    }
    SlotPtr at_ = nullptr, end_ = nullptr;
  };

 public:
  using key_type = K;
  using mapped_type = V;
  using iterator = Iter<std::pair<K, V>, Slot*>;
  using const_iterator = Iter<const std::pair<K, V>, const Slot*>;

  FlatMap() = default;
  FlatMap(const FlatMap&) = default;
  FlatMap& operator=(const FlatMap&) = default;
  FlatMap(FlatMap&& o) noexcept
      : slots_(std::move(o.slots_)),
        size_(std::exchange(o.size_, 0)),
        shift_(std::exchange(o.shift_, 64)),
        seed_(o.seed_) {
    o.slots_.clear();
  }
  FlatMap& operator=(FlatMap&& o) noexcept {
    if (this != &o) {
      slots_ = std::move(o.slots_);
      o.slots_.clear();
      size_ = std::exchange(o.size_, 0);
      shift_ = std::exchange(o.shift_, 64);
      seed_ = o.seed_;
    }
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  iterator begin() { return iterator(slots_.data(), slots_.data() + slots_.size()); }
  iterator end() { return iterator(slots_.data() + slots_.size(), slots_.data() + slots_.size()); }
  const_iterator begin() const { return const_iterator(slots_.data(), slots_.data() + slots_.size()); }
  const_iterator end() const { return const_iterator(slots_.data() + slots_.size(), slots_.data() + slots_.size()); }

  iterator find(K key) {
    size_t at = slotOf(key);
    return at == npos ? end() : iterator(slots_.data() + at, slots_.data() + slots_.size());
  }
  const_iterator find(K key) const {
    size_t at = slotOf(key);
    return at == npos ? end() : const_iterator(slots_.data() + at, slots_.data() + slots_.size());
  }
  size_t count(K key) const { return slotOf(key) == npos ? 0 : 1; }

  // The value of a key, default-made when the key is new.
  V& operator[](K key) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    size_t i = home(key);
    while (slots_[i].used) {
      if (slots_[i].kv.first == key) return slots_[i].kv.second;
      i = next(i);
    }
    slots_[i].used = true;
    slots_[i].kv.first = key;
    ++size_;
    return slots_[i].kv.second;
  }

  size_t erase(K key) {
    size_t at = slotOf(key);
    if (at == npos) return 0;
    eraseSlot(at);
    return 1;
  }
  void erase(const_iterator it) { eraseSlot(static_cast<size_t>(it.at_ - slots_.data())); }
  void erase(iterator it) { eraseSlot(static_cast<size_t>(it.at_ - slots_.data())); }

  // Erases the entries `drop(key, value)` chooses, visiting each entry once;
  // `drop` may change the values it keeps.
  template <class Drop>
  void eraseIf(Drop drop) {
    if (size_ == 0) return;
    // Start after a free slot: no run of entries then wraps past the start,
    // and backward shifts only move entries not visited yet into the slot
    // being looked at.
    size_t start = 0;
    while (slots_[start].used) ++start;
    size_t i = next(start);
    for (size_t n = 1; n < slots_.size();) {
      Slot& s = slots_[i];
      if (s.used && drop(s.kv.first, s.kv.second)) {
        eraseSlot(i);  // look at the same slot again
      } else {
        i = next(i);
        ++n;
      }
    }
  }

  // Empties the map, keeping its table.
  void clear() {
    for (Slot& s : slots_) s = Slot();
    size_ = 0;
  }

  // The slots that finding every key looks at, one per key at best: what
  // piled-up runs cost, counted rather than timed.
  size_t probes() const {
    size_t total = 0;
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].used) total += ((i - home(slots_[i].kv.first)) & (slots_.size() - 1)) + 1;
    return total;
  }

  // Room for `n` entries without growing.
  void reserve(size_t n) {
    size_t want = 16;
    while (want * 3 < n * 4) want *= 2;
    if (want > slots_.size()) rehash(want);
  }

 private:
  static constexpr size_t npos = ~size_t(0);

  size_t home(K key) const {
    std::uint64_t x;
    if constexpr (std::is_pointer_v<K>)
      x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    else
      x = static_cast<std::uint64_t>(key);
    // The top bits of a 64-bit mix of the key and the table's seed: aligned
    // pointers and runs of ids spread over the table, and the order of one
    // table says nothing of where its keys go in another (filling a table
    // from another's walk in the same order would pile them into long runs).
    x += seed_;
    x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
    x = (x ^ (x >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<size_t>(x >> shift_);
  }
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  size_t slotOf(K key) const {
    if (size_ == 0) return npos;
    for (size_t i = home(key);; i = next(i)) {
      const Slot& s = slots_[i];
      if (!s.used) return npos;
      if (s.kv.first == key) return i;
    }
  }

  void eraseSlot(size_t hole) {
    // Pull back each later entry of the run that may sit in the hole: one
    // whose home is not between the hole and where it sits.
    const size_t mask = slots_.size() - 1;
    for (size_t j = next(hole); slots_[j].used; j = next(j)) {
      size_t h = home(slots_[j].kv.first);
      if (((j - h) & mask) >= ((j - hole) & mask)) {
        slots_[hole].kv = std::move(slots_[j].kv);
        hole = j;
      }
    }
    slots_[hole] = Slot();
    --size_;
  }

  void grow() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }

  void rehash(size_t capacity) {
    if (slots_.empty()) seed_ = (seeds.fetch_add(1, std::memory_order_relaxed) + 1) * 0x9E3779B97F4A7C15ull;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot());
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    for (Slot& s : old) {
      if (!s.used) continue;
      size_t i = home(s.kv.first);
      while (slots_[i].used) i = next(i);
      slots_[i] = std::move(s);
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  unsigned shift_ = 64;  // 64 - log2(capacity)
  std::uint64_t seed_ = 0;
  static inline std::atomic<std::uint64_t> seeds{0};
};

}  // namespace kxhost
