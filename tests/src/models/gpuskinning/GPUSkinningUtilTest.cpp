// Bad baked data is refused with a line in the log that says what is wrong: bone indices out
// of range or in a cycle, too few frames, texture bytes of the wrong length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "models/gpuskinning/GPUSkinningUtil.h"

namespace {

using QVGame::GPUSkinningAnimation;

// Builds data that passes every check, so a case that spoils one thing fails for that reason
// alone. The clip needs length 1 × 2 fps = 2 frames. The texture's 9 × 2 = 18 pixels hold two
// frames of three bones, at three pixels for each bone and frame.
Engine::Ref<GPUSkinningAnimation> Animation() {
    Engine::Ref<GPUSkinningAnimation> a(new GPUSkinningAnimation());
    a->name("hero");
    a->bones.resize(3);
    a->bones[1].parentBoneIndex = 0;
    a->bones[2].parentBoneIndex = 1;
    a->bones[0].childrenBonesIndices = {1};
    QVGame::GPUSkinningClip clip;
    clip.name = "idle";
    clip.length = 1;
    clip.fps = 2;
    clip.frames.resize(2);
    a->clips.push_back(clip);
    a->textureWidth = 9;
    a->textureHeight = 2;
    return a;
}

// One way to damage the good data: spoil edits the animation or the raw bytes, and logged is the
// part of the message that must name the damage.
struct Refusal {
    const char* what;
    void (*spoil)(GPUSkinningAnimation&, std::vector<uint8_t>&);
    const char* logged;
};

}  // namespace

TEST(GPUSkinningUtil, RefusesBadDataWithAReason) {
    // The cycle case makes bone 2 the parent of bone 0, which closes the chain 0, 2, 1, 0. With a
    // height of 1 the texture has 9 pixels, enough for one of the two frames.
    const Refusal cases[] = {
        {"parent out of range", [](auto& a, auto&) { a.bones[2].parentBoneIndex = 3; },
         "bone 2 has the parent index 3 of 3 bones"},
        {"child out of range", [](auto& a, auto&) { a.bones[0].childrenBonesIndices = {-2}; },
         "bone 0 has the child index -2 of 3 bones"},
        {"cycle", [](auto& a, auto&) { a.bones[0].parentBoneIndex = 2; }, "is its own ancestor"},
        {"too few frames", [](auto& a, auto&) { a.clips[0].frames.resize(1); },
         "clip idle has 1 frames of the 2 it needs"},
        {"beyond the texture", [](auto& a, auto&) { a.textureHeight = 1; },
         "clip idle lies beyond the 9x1 texture"},
        {"bytes short", [](auto&, auto& b) { b.pop_back(); }, "texture bytes 143, expected 144"},
        {"bytes long", [](auto&, auto& b) { b.push_back(0); }, "texture bytes 145, expected 144"},
    };
    for (const auto& c : cases) {
        auto anim = Animation();
        // RGBAHalf takes four channels of two bytes, 8 bytes per pixel, so 9 × 2 pixels need 144
        // bytes. The last two cases miss this by one byte either way.
        std::vector<uint8_t> bytes(9 * 2 * 8);
        c.spoil(*anim, bytes);
        Engine::Ref<Engine::TextAsset> raw(new Engine::TextAsset());
        raw->SetBytes(bytes);
        std::vector<std::string> lines;
        // The handler refers to the local list, so it is removed right after the call, before an
        // assertion could leave the function and destroy that list.
        const int handler = qv::AddLogHandler(
            [&](const std::string& m, const std::string&, qv::LogType t) {
                if (t == qv::LogType::Error) lines.push_back(m);
            },
            false);
        Engine::Texture2D* texture =
            QVGame::GPUSkinningUtil::CreateTexture2D(raw.Raw(), anim.Raw());
        qv::RemoveLogHandler(handler);
        EXPECT_EQ(texture, nullptr) << c.what;
        // One error per refusal: checking stops at the first fault and does not report follow-up
        // errors.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << c.what << ": " << lines[0];
    }
    // The unspoilt data makes its texture.
    auto anim = Animation();
    Engine::Ref<Engine::TextAsset> raw(new Engine::TextAsset());
    raw->SetBytes(std::vector<uint8_t>(144));
    // The ref takes hold of the new texture so that it is released when the test ends.
    Engine::Ref<Engine::Texture2D> texture(
        QVGame::GPUSkinningUtil::CreateTexture2D(raw.Raw(), anim.Raw()));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 9);
    EXPECT_EQ(texture->format(), Engine::TextureFormat::RGBAHalf);
}
