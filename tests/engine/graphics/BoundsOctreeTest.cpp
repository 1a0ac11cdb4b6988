#include "graphics/BoundsOctree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Engine::Bounds;
using Engine::BoundsOctree;
using Engine::Vector3;

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The tree answers a ray exactly as testing every box would, also after it grew far beyond
// its first size and after removals shrank it again.
TEST(BoundsOctreeTest, RaysMeetWhatABruteForceTestMeets) {
    BoundsOctree<int> tree(15, {0, 0, 0}, 1, 1.25f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-200, 200), size(0.1f, 6);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 2000; ++i) {
        boxes.emplace_back(Vector3(pos(rng), pos(rng) * 0.1f, pos(rng)),
                           Vector3(size(rng), size(rng), size(rng)));
        tree.Add(i, boxes.back());
    }
    EXPECT_GE(tree.RootSize(), 400);
    for (int i = 0; i < 1000; i += 2) EXPECT_TRUE(tree.Remove(i));
    EXPECT_FALSE(tree.Remove(0));
    EXPECT_EQ(tree.Count(), 1500);
    for (int r = 0; r < 200; ++r) {
        Vector3 from(pos(rng), 5, pos(rng)), to(pos(rng), 0, pos(rng));
        float length = Vector3::Distance(from, to) * 0.5f;
        std::vector<int> got, want;
        tree.Raycast(from, to - from, length, got);
        Vector3 dir = (to - from).Normalized();
        for (int i = 0; i < int(boxes.size()); ++i)
            if ((i >= 1000 || i % 2) && Engine::RayEntersBox(from, dir, boxes[size_t(i)].min(),
                                                             boxes[size_t(i)].max(), length) >= 0)
                want.push_back(i);
        ASSERT_EQ(Sorted(got), Sorted(want)) << "ray " << r;
    }
}

// One entry per box: an item added with two boxes on the line is met twice; a zero or
// backward ray meets nothing; a box behind the ray's end is not met.
TEST(BoundsOctreeTest, EntriesRaysAndLimits) {
    BoundsOctree<int> tree(15, {0, 0, 0}, 1, 1.25f);
    tree.Add(7, Bounds({0, 0, 5}, {1, 1, 1}));
    tree.Add(7, Bounds({0, 0, 8}, {1, 1, 1}));
    tree.Add(9, Bounds({0, 0, 30}, {1, 1, 1}));
    std::vector<int> out;
    tree.Raycast({0, 0, 0}, {0, 0, 1}, 10, out);
    EXPECT_EQ(out, (std::vector<int>{7, 7}));
    out.clear();
    tree.Raycast({0, 0, 0}, {0, 0, 0}, 10, out);
    tree.Raycast({0, 0, 0}, {0, 0, -1}, 10, out);
    tree.Raycast({0, 0, 0}, {0, 0, 1}, -1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(tree.Remove(7));
    tree.Raycast({0, 0, 0}, {0, 0, 1}, 40, out);
    EXPECT_EQ(out, (std::vector<int>{9}));
}

}  // namespace
