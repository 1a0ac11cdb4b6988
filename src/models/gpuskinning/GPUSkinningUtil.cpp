/*
 * Turns baked animation data into a texture, into text and into frame numbers, keeping no state
 * between calls. The input counts as possibly damaged: sizes, bone indices and parent links are
 * checked before use, and a bad value gives null, an empty string or a clamped number instead of
 * an out-of-range read.
 */
#include "models/gpuskinning/GPUSkinningUtil.h"

#include <algorithm>
#include <cmath>

#include "base/Digest.h"
#include "base/Format.h"
#include "base/Log.h"

namespace QVGame {
namespace {

// Recursion stops at a bad index or once the depth exceeds the number of bones, which a proper
// tree cannot reach; without that limit a bone listed among its own descendants would recurse for
// ever. Depth 2 indents by 8 spaces.
void AppendTree(const std::vector<GPUSkinningBone>& bones, int index, int depth, std::string& out) {
    if (index < 0 || size_t(index) >= bones.size() || depth > int(bones.size())) return;
    out.append(size_t(depth) * 4, ' ');
    out += bones[size_t(index)].name;
    out += '\n';
    for (int child : bones[size_t(index)].childrenBonesIndices)
        AppendTree(bones, child, depth + 1, out);
}

}  // namespace

Engine::Texture2D* GPUSkinningUtil::CreateTexture2D(Engine::TextAsset* textureRawData,
                                                    GPUSkinningAnimation* anim) {
    if (!Engine::Object::IsValid(textureRawData) || !Engine::Object::IsValid(anim)) return nullptr;
    const std::string problem = anim->Check();
    if (!problem.empty()) {
        qv::LogError("GPUSkinning: " + anim->name() + ": " + problem);
        return nullptr;
    }
    const auto& bytes = textureRawData->bytes();
    // Four half floats of 2 bytes make 8 bytes a texel, so 512 x 256 needs 1048576. Negative sizes
    // are raised to 0 first, as the conversion to size_t would make them huge.
    const size_t want =
        size_t(std::max(anim->textureWidth, 0)) * size_t(std::max(anim->textureHeight, 0)) * 8;
    if (want == 0 || bytes.size() != want || anim->textureWidth > 8192 ||
        anim->textureHeight > 8192) {
        qv::LogError(qv::FormatN("GPUSkinning: {0}: texture bytes {1}, expected {2} for {3}x{4}",
                                 textureRawData->name(), bytes.size(), want, anim->textureWidth,
                                 anim->textureHeight));
        return nullptr;
    }
    auto* texture = new Engine::Texture2D(anim->textureWidth, anim->textureHeight,
                                          Engine::TextureFormat::RGBAHalf, false, true);
    texture->name("GPUSkinningTextureMatrix");
    // Texels hold matrix numbers, so filtering between neighbours would mix unrelated values.
    texture->filterMode(Engine::FilterMode::Point);
    texture->wrapMode(Engine::TextureWrapMode::Clamp);
    texture->LoadRawTextureData(bytes);
    texture->Apply(false, true);
    return texture;
}

std::string GPUSkinningUtil::BonesHierarchyTree(GPUSkinningAnimation* anim) {
    if (!Engine::Object::IsValid(anim) || anim->bones.empty()) return {};
    std::string out;
    AppendTree(anim->bones, anim->rootBoneIndex, 0, out);
    return out;
}

std::string GPUSkinningUtil::BoneHierarchyPath(const std::vector<GPUSkinningBone>& bones,
                                               int boneIndex) {
    if (boneIndex < 0 || size_t(boneIndex) >= bones.size()) return {};
    std::string path = bones[size_t(boneIndex)].name;
    int at = bones[size_t(boneIndex)].parentBoneIndex;
    // Climbs from the bone to the top, putting each parent in front: "Hand" becomes "Arm/Hand",
    // then "Root/Arm/Hand". A parent of -1 ends the climb; as many steps as there are bones can
    // only mean a loop.
    for (size_t steps = 0; at != -1; ++steps) {
        if (at < 0 || size_t(at) >= bones.size() || steps >= bones.size()) return {};
        path = bones[size_t(at)].name + "/" + path;
        at = bones[size_t(at)].parentBoneIndex;
    }
    return path;
}

std::string GPUSkinningUtil::BoneHierarchyPath(GPUSkinningAnimation* anim, int boneIndex) {
    if (!Engine::Object::IsValid(anim)) return {};
    return BoneHierarchyPath(anim->bones, boneIndex);
}

std::string GPUSkinningUtil::MD5(const std::string& input) {
    return qv::Md5Hex(qv::ByteView(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
}

int GPUSkinningUtil::NormalizeTimeToFrameIndex(const GPUSkinningClip* clip, float normalizedTime) {
    if (!clip) return 0;
    const float t = std::clamp(normalizedTime, 0.f, 1.f);
    return Engine::Mathf::SaturateToInt(std::ceil(t * (clip->length * float(clip->fps) - 1)));
}

// Divides by the last index, not the frame count, so that the last frame gives exactly 1: with 30
// frames, frame 29 gives 29 / 29. Indices outside the clip are clamped first.
float GPUSkinningUtil::FrameIndexToNormalizedTime(const GPUSkinningClip* clip, int frameIndex) {
    if (!clip) return 0;
    const int last = Engine::Mathf::SaturateToInt(std::ceil(double(clip->length) * clip->fps)) - 1;
    if (last <= 0) return 0;
    return float(std::clamp(frameIndex, 0, last)) / float(last);
}

void GPUSkinningUtil::MarkAllScenesDirty() {}

}  // namespace QVGame
