// Damaged bundles give none, never a crash or an allocation as large as a lying count: a seeded
// table of mutations and cuts, and indexes whose checksum was made to match their lies.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "assets/BundleFormat.h"
#include "engine/assets/BundleFixture.h"

namespace {

using Engine::AssetBundle;

// Opens the bytes and, when they open, loads everything: nothing may crash.
void OpenAndLoadAll(const qv::Bytes& bytes) {
    AssetBundle* b = AssetBundle::LoadFromMemory(bytes);
    if (!b) return;
    b->LoadAllAssets();
    for (auto& name : b->GetAllAssetNames()) b->LoadAsset(name);
    b->Unload(true);
}

uint32_t Crc(const uint8_t* p, size_t n) {
    return uint32_t(crc32(crc32(0, nullptr, 0), p, uInt(n)));
}

// Puts the index checksum right after the index was changed.
void Reseal(qv::Bytes& b) {
    uint32_t size = b[12] | b[13] << 8 | b[14] << 16 | uint32_t(b[15]) << 24;
    if (20 + uint64_t(size) > b.size()) return;
    uint32_t c = Crc(b.data() + 20, size);
    for (int i = 0; i < 4; ++i) b[16 + i] = uint8_t(c >> (8 * i));
}

TEST(BundleDamageTest, MutatedAndCutBundlesGiveNone) {
    const qv::Bytes good = qvtest::SampleBundle();
    ASSERT_NE(AssetBundle::LoadFromMemory(good), nullptr);
    AssetBundle::FindOpen("ui/sample")->Unload(true);
    const uint32_t indexEnd = 20 + (good[12] | good[13] << 8);

    std::mt19937 rng(20261229);
    for (int round = 0; round < 600; ++round) {
        qv::Bytes b = good;
        switch (round % 4) {
            case 0:  // a byte anywhere
                b[rng() % b.size()] ^= uint8_t(1 + rng() % 255);
                break;
            case 1:  // cut short
                b.resize(rng() % b.size());
                break;
            case 2:  // a lying index that passes its checksum
            case 3: {
                size_t at = 20 + rng() % (indexEnd - 20);
                const uint8_t lies[] = {0xFF, 0x7F, 0x80, 0x00};
                for (int k = 0; k < 4 && at + k < indexEnd; ++k) b[at + k] = lies[rng() % 4];
                Reseal(b);
                break;
            }
        }
        OpenAndLoadAll(b);
    }
    // The header's own fields, each made to lie.
    struct Case {
        size_t at;
        uint8_t value;
    } header[] = {{0, 'X'}, {4, 2}, {12, 0xFF}, {15, 0x7F}, {16, 0}};
    for (auto& c : header) {
        qv::Bytes b = good;
        b[c.at] = c.value;
        EXPECT_EQ(AssetBundle::LoadFromMemory(b), nullptr) << c.at;
    }
    // A payload that fails its checksum opens, and that asset alone loads as none.
    qv::Bytes b = good;
    b.back() ^= 1;
    AssetBundle* opened = AssetBundle::LoadFromMemory(b);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->LoadAsset("main"), nullptr);
    EXPECT_NE(opened->LoadAsset("logo"), nullptr);
    opened->Unload(true);
}

TEST(BundleDamageTest, AnUnknownKindOpensAndLoadsAsNone) {
    qv::BundleWriter w("future");
    w.Add("mesh.bin", "SomeLaterKind", "Engine.Mesh", qvtest::Text("..."));
    w.Add("note.txt", "TextAsset", "Engine.TextAsset", qvtest::Text("note"));
    AssetBundle* b = AssetBundle::LoadFromMemory(w.Build());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LoadAsset("mesh"), nullptr);
    EXPECT_EQ(b->LoadAllAssets().size(), 1u);
    b->Unload(true);
}

}  // namespace
