// The resource file map reader: counts, scrambled paths, merging and damage.
#include <gtest/gtest.h>

#include <random>

#include "base/Error.h"
#include "resources/ManagerUtil.h"
#include "support/TempDir.h"

namespace QVGame {
namespace {

// A map of the given paths and values, scrambled as the reader expects.
std::vector<uint8_t> FileMap(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<uint8_t> out = {0, uint8_t(entries.size() >> 16), uint8_t(entries.size())};
    std::vector<uint8_t> block;
    for (auto& [path, value] : entries) block.insert(block.end(), value.begin(), value.end());
    out.insert(out.end(), block.begin(), block.end());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& p = entries[i].first;
        out.push_back(uint8_t(p.size()));
        out.push_back(uint8_t(p.size() >> 8));
        const uint8_t key = block[(i + 1 + p.size()) % block.size()];
        for (char c : p) out.push_back(uint8_t(uint8_t(c) + key));
    }
    return out;
}

const std::string kV1(32, 'a'), kV2 = "0123456789abcdef0123456789abcdef";

TEST(ManagerUtilTest, PathsUnscrambleAndTheLaterOfTwoEqualPathsWins) {
    std::map<std::string, std::string> map{{"kept", "old"}, {"x/y.png", "old"}};
    ManagerUtil::LoadResourceFileMapFromMemory(
        FileMap({{"x/y.png", kV1}, {"", kV2}, {"z/w.bin", kV1}, {"z/w.bin", kV2}}), map);
    EXPECT_EQ(map, (std::map<std::string, std::string>{
                       {"kept", "old"}, {"x/y.png", kV1}, {"", kV2}, {"z/w.bin", kV2}}));

    qvtest::TempDir dir;
    auto bytes = FileMap({{"a", kV1}});
    dir.Write("map.bin", std::string(bytes.begin(), bytes.end()));
    std::map<std::string, std::string> fromFile;
    ManagerUtil::LoadResourceFileMap(dir / "map.bin", fromFile);
    EXPECT_EQ(fromFile.at("a"), kV1);
    EXPECT_THROW(ManagerUtil::LoadResourceFileMap(dir / "none.bin", fromFile), Engine::IoError);
}

TEST(ManagerUtilTest, TheCountAddsItsFirstTwoBytesAndInputCutShortRaises) {
    std::map<std::string, std::string> map;
    ManagerUtil::LoadResourceFileMapFromMemory({0, 0, 0}, map);
    EXPECT_TRUE(map.empty());
    // 1, 2, 3 announce 196611 entries: far more than these bytes hold.
    EXPECT_THROW(ManagerUtil::LoadResourceFileMapFromMemory({1, 2, 3, 0, 0}, map),
                 Engine::FormatError);
    auto bytes = FileMap({{"one", kV1}, {"two", kV2}});
    bytes.pop_back();
    EXPECT_THROW(ManagerUtil::LoadResourceFileMapFromMemory(bytes, map), Engine::FormatError);
    EXPECT_EQ(map.count("one"), 1u);  // read before the damage

    std::mt19937 rng(3);
    const auto good = FileMap({{"ui/a.png", kV1}, {"ui/b.png", kV2}});
    for (int round = 0; round < 2000; ++round) {
        auto b = good;
        b[rng() % b.size()] = uint8_t(rng());
        if (rng() % 2) b.resize(rng() % b.size());
        std::map<std::string, std::string> out;
        try {
            ManagerUtil::LoadResourceFileMapFromMemory(b, out);
        } catch (const Engine::FormatError&) {
        }
        EXPECT_LE(out.size(), 2u);
    }
}

}  // namespace
}  // namespace QVGame
