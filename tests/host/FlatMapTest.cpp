// The open-addressing map behind the host's id index and change records,
// checked against std::map.
#include "kxhost/FlatMap.h"
#include "kxplatform/WinTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using kxhost::FlatMap;

void expectSame(const FlatMap<LONG, long>& map, const std::map<LONG, long>& want, const std::set<LONG>& keys) {
  ASSERT_EQ(map.size(), want.size());
  for (LONG k : keys) {
    auto it = map.find(k);
    auto w = want.find(k);
    ASSERT_EQ(map.count(k), w != want.end() ? 1u : 0u) << "key " << k;
    if (w != want.end()) {
      ASSERT_EQ(it->first, k);
      ASSERT_EQ(it->second, w->second) << "key " << k;
    } else {
      ASSERT_TRUE(it == map.end()) << "key " << k;
    }
  }
}

// A script: k > 0 sets key k (to a value that changes with each step), k < 0 erases key -k.
struct ScriptCase {
  const char* name;
  std::function<std::vector<LONG>()> script;
};

std::vector<LONG> range(LONG from, LONG to, LONG step = 1, LONG sign = 1) {
  std::vector<LONG> out;
  for (LONG k = from; step > 0 ? k <= to : k >= to; k += step) out.push_back(sign * k);
  return out;
}
std::vector<LONG> join(std::initializer_list<std::vector<LONG>> parts) {
  std::vector<LONG> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(FlatMap, AgreesWithStdMapAcrossGrowthErasureAndReinsertion) {
  const std::vector<ScriptCase> cases = {
      {"growth, erase every other, reinsert",
       [] {
         return join({range(1, 1000), range(2, 1000, 2, -1), range(2, 1000, 2)});
       }},
      // Twelve keys fill a sixteen-slot table to its limit: runs of probes are certain.
      {"full table, erased in insertion order",
       [] {
         return join({range(1, 12), range(1, 12, 1, -1)});
       }},
      {"full table, erased newest first",
       [] {
         return join({range(1, 12), range(12, 1, -1, -1)});
       }},
      {"erase inside runs, then reinsert and grow",
       [] {
         return join({range(1, 12), {-5, -6, -7, 6, -1, 13, 14, -13, 5, 15, 16, 17}});
       }},
      {"keys a power of two apart",
       [] {
         return join({range(1024, 2048 * 1024, 1024), range(2048, 2048 * 1024, 2048, -1)});
       }},
      {"random churn over a few keys",
       [] {
         std::mt19937 rng(13);
         std::vector<LONG> out;
         for (int i = 0; i < 20000; ++i) {
           LONG k = static_cast<LONG>(rng() % 64) + 1;
           out.push_back(rng() % 3 == 0 ? -k : k);
         }
         return out;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlatMap<LONG, long> map;
    std::map<LONG, long> want;
    std::set<LONG> keys;
    long step = 0;
    for (LONG op : c.script()) {
      LONG k = op > 0 ? op : -op;
      keys.insert(k);
      if (op > 0) {
        map[k] = want[k] = ++step;
      } else {
        ASSERT_EQ(map.erase(k), want.erase(k)) << "key " << k;
      }
      if (keys.size() <= 64 || step % 97 == 0) expectSame(map, want, keys);
    }
    expectSame(map, want, keys);
    std::map<LONG, long> seen;
    for (const auto& [k, v] : map) ASSERT_TRUE(seen.emplace(k, v).second) << "key " << k << " twice";
    EXPECT_EQ(seen, want);
  }
  // Keys below one, which the scripts cannot name.
  FlatMap<LONG, long> map;
  map[0] = 1;
  map[-1] = 2;
  map[-2147483647 - 1] = 3;
  EXPECT_EQ(map.erase(-1), 1u);
  EXPECT_EQ(map.find(0)->second, 1);
  EXPECT_EQ(map.find(-2147483647 - 1)->second, 3);
  EXPECT_EQ(map.count(-1), 0u);
}

TEST(FlatMap, PointerKeysAndEraseByIterator) {
  std::vector<int> nodes(5000);
  FlatMap<const void*, int> map;
  for (int i = 0; i < 5000; ++i) map[&nodes[i]] = i;
  for (int i = 0; i < 5000; i += 3) map.erase(map.find(&nodes[i]));
  EXPECT_EQ(map.size(), 5000u - 1667u);
  for (int i = 0; i < 5000; ++i) {
    auto it = map.find(&nodes[i]);
    if (i % 3 == 0) {
      EXPECT_TRUE(it == map.end());
    } else {
      ASSERT_TRUE(it != map.end());
      EXPECT_EQ(it->second, i);
    }
  }
}

TEST(FlatMap, EraseIfVisitsEachEntryOnceAndKeepsChangedValues) {
  for (LONG n : {5, 12, 1000}) {
    FlatMap<LONG, long> map;
    for (LONG k = 1; k <= n; ++k) map[k] = k;
    std::multiset<LONG> visited;
    map.eraseIf([&](LONG k, long& v) {
      visited.insert(k);
      v = -k;
      return k % 3 == 0;
    });
    EXPECT_EQ(visited.size(), static_cast<size_t>(n));
    EXPECT_EQ(std::set<LONG>(visited.begin(), visited.end()).size(), static_cast<size_t>(n));
    for (LONG k = 1; k <= n; ++k) {
      if (k % 3 == 0) {
        EXPECT_EQ(map.count(k), 0u);
      } else {
        EXPECT_EQ(map.find(k)->second, -k);
      }
    }
  }
}

TEST(FlatMap, CopiesAreIndependentAndMovedFromMapsAreEmptyAndUsable) {
  FlatMap<LONG, long> a;
  for (LONG k = 1; k <= 100; ++k) a[k] = k;
  FlatMap<LONG, long> copy = a;
  copy.erase(5);
  EXPECT_EQ(a.count(5), 1u);
  FlatMap<LONG, long> moved = std::move(a);
  EXPECT_EQ(moved.size(), 100u);
  EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): a moved-from map is reset
  EXPECT_TRUE(a.find(1) == a.end());
  a[7] = 7;
  EXPECT_EQ(a.size(), 1u);
  a = std::move(copy);
  EXPECT_EQ(a.size(), 99u);
  a.clear();
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.count(1), 0u);
  a[1] = 2;
  EXPECT_EQ(a.find(1)->second, 2);
}

// Filling a map in the order another map walks its keys must not pile them
// into long runs (the host copies its indexes and change records this way):
// at every size it is filled through, its keys are found with about the
// probes of a map filled in any other order. An insert probes what a later
// lookup of its key does, so this counts the work of filling it.
TEST(FlatMap, FillingOneMapInAnothersWalkOrderStaysFast) {
  constexpr size_t n = 200000;
  std::vector<int> cells(n);
  FlatMap<const int*, long> from;
  for (size_t i = 0; i < n; ++i) from[&cells[i]] = long(i);
  std::vector<const int*> walked, shuffled;
  for (const auto& kv : from) walked.push_back(kv.first);
  shuffled = walked;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));

  // The probes at each power-of-two size and at the end, added up.
  auto fill = [](const std::vector<const int*>& keys) {
    FlatMap<const int*, long> into;
    size_t probes = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      into[keys[i]] = 1;
      if ((i & (i + 1)) == 0 || i + 1 == keys.size()) probes += into.probes();
    }
    EXPECT_EQ(into.size(), keys.size());
    return probes;
  };
  const size_t inWalkOrder = fill(walked), inRandomOrder = fill(shuffled);
  // Piled-up runs made this quadratic: thousands of probes a key.
  EXPECT_LT(inWalkOrder, 2 * inRandomOrder) << inWalkOrder << " probes against " << inRandomOrder;
}

}  // namespace
