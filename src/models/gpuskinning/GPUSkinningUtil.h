#pragma once
// Static helpers over baked GPU-skinning data: the bone-matrix texture from its raw bytes, bone
// paths and trees as text, and the conversions between normalised time and frame index.
#include <string>
#include <vector>

#include "assets/TextAsset.h"
#include "graphics/Texture2D.h"
#include "models/gpuskinning/GPUSkinningAnimation.h"

namespace QVGame {

class GPUSkinningUtil {
public:
    // The RGBAHalf texture "GPUSkinningTextureMatrix" of anim's size, point filtered, its CPU
    // copy released. Null when either is missing; logged and null when the animation fails its
    // check or the bytes are not textureWidth x textureHeight x 8.
    static Engine::Texture2D* CreateTexture2D(Engine::TextAsset* textureRawData,
                                              GPUSkinningAnimation* anim);
    // Depth first from the root bone, one name a line, children four spaces further in;
    // empty without an animation or bones.
    static std::string BonesHierarchyTree(GPUSkinningAnimation* anim);
    // "top/.../bone"; empty for an index out of range or a parent loop.
    static std::string BoneHierarchyPath(const std::vector<GPUSkinningBone>& bones, int boneIndex);
    static std::string BoneHierarchyPath(GPUSkinningAnimation* anim, int boneIndex);
    static std::string MD5(const std::string& input);
    static int NormalizeTimeToFrameIndex(const GPUSkinningClip* clip, float normalizedTime);
    // 0 for a clip of a single frame.
    static float FrameIndexToNormalizedTime(const GPUSkinningClip* clip, int frameIndex);
    static void MarkAllScenesDirty();
};

}  // namespace QVGame
