// The chunked node list against a plain vector: places, lookups and walks stay
// right across chunk splits and joins, and a node two lists keep is found in both.
#include <gtest/gtest.h>

#include "kxhost/NodeList.h"

#include <memory>
#include <random>
#include <vector>

namespace {

struct Item {
  int value = 0;
  mutable kxhost::model::ListHint listHint;
};
using List = kxhost::model::NodeList<Item>;
using Ptr = List::Ptr;

void ExpectSame(const List& list, const std::vector<Ptr>& model) {
  ASSERT_EQ(list.size(), model.size());
  size_t i = 0;
  for (const Item& item : list) EXPECT_EQ(&item, model[i++].get());
  i = model.size();
  for (auto it = list.rbegin(); it != list.rend(); ++it) EXPECT_EQ(&*it, model[--i].get());
  for (size_t k = 0; k < model.size(); ++k) {
    EXPECT_EQ(list.node(k), model[k]);
    EXPECT_EQ(list.indexOf(model[k].get()), k);
  }
  if (!model.empty()) {
    EXPECT_EQ(&list.front(), model.front().get());
    EXPECT_EQ(&list.back(), model.back().get());
  }
}

}  // namespace

TEST(NodeListTest, InsertsAndErasesAnywhereKeepPlacesAndOrder) {
  std::mt19937 random(7);
  List list;
  std::vector<Ptr> model;
  int next = 0;
  // Grow past many chunks, shrink to a few, grow again: splits and joins.
  const struct {
    int steps;
    int insertPercent;
  } phases[] = {{3000, 90}, {2800, 10}, {1500, 70}};
  for (const auto& phase : phases) {
    for (int step = 0; step < phase.steps; ++step) {
      const bool insert = model.empty() || static_cast<int>(random() % 100) < phase.insertPercent;
      if (insert) {
        // Mostly in front (new shapes), else anywhere.
        const size_t at = random() % 3 == 0 ? random() % (model.size() + 1) : 0;
        auto p = std::make_shared<Item>(Item{next++, {}});
        list.insertNode(at, p);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), p);
      } else {
        const size_t at = random() % model.size();
        EXPECT_EQ(list.eraseNode(at), model[at]);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      }
      if (step % 500 == 0) ExpectSame(list, model);
    }
    ExpectSame(list, model);
  }

  List copy(list);  // deep: new nodes, same values
  ASSERT_EQ(copy.size(), list.size());
  for (size_t k = 0; k < list.size(); ++k) {
    EXPECT_NE(&copy[k], &list[k]);
    EXPECT_EQ(copy[k].value, list[k].value);
  }
  EXPECT_EQ(list.indexOf(&copy[0]), list.size());

  while (!model.empty()) {
    EXPECT_EQ(list.eraseNode(model.size() - 1), model.back());
    model.pop_back();
  }
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

TEST(NodeListTest, ANodeKeptByTwoListsIsFoundInBoth) {
  std::vector<Ptr> nodes;
  for (int i = 0; i < 600; ++i) nodes.push_back(std::make_shared<Item>(Item{i, {}}));
  List layer, group, sources;
  layer.assignNodes(nodes);
  sources.holdNodes(nodes);  // leaves the layer's places alone
  EXPECT_EQ(layer.indexOf(nodes[450].get()), 450u);
  EXPECT_EQ(sources.indexOf(nodes[450].get()), 450u);
  group.assignNodes({nodes.begin() + 400, nodes.end()});  // claims them
  EXPECT_EQ(group.indexOf(nodes[450].get()), 50u);
  EXPECT_EQ(layer.indexOf(nodes[450].get()), 450u);
  EXPECT_EQ(group.indexOf(nodes[10].get()), group.size());
}
