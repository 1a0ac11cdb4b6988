#pragma once
// The baked animation of one GPU-skinned model, stored as a data asset beside the model: its
// bones, its clips with their frames and events, and the size of the bone-matrix texture that
// ships as raw bytes with it. Each bone's skinning matrix takes three texels (its three upper
// rows) of four half floats; a frame is 3 x bones texels in bone order; frame f of a clip starts
// f x that many texels after the clip's `pixelSegmentation`; texel indices run along rows of
// the width rounded down to a multiple of 3, so no bone straddles two rows.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/Bounds.h"
#include "graphics/Mesh.h"
#include "scene/Object.h"
#include "scene/Transform.h"

namespace QVGame {

enum class GPUSkinningWrapMode { Once = 0, Loop = 1 };

struct GPUSkinningBone {
    QV_TRANSIENT Engine::Ref<Engine::Transform> transform;  // the baking node; unused here
    Engine::Matrix4x4 bindpose;
    int parentBoneIndex = -1;
    std::vector<int> childrenBonesIndices;
    Engine::Matrix4x4 animationMatrix;
    std::string name;
    std::string guid;
    bool isExposed = false;
    bool bindposeInvInit = false;
    Engine::Matrix4x4 bindposeInv;

    // The inverse of `bindpose`, worked out on the first read and kept.
    QV_PROPERTY Engine::Matrix4x4 BindposeInv();
};

struct GPUSkinningFrame {
    std::vector<Engine::Matrix4x4> matrices;  // one a bone, in bone order
    Engine::Quaternion rootMotionDeltaPositionQ;
    float rootMotionDeltaPositionL = 0;
    Engine::Quaternion rootMotionDeltaRotation;
    bool rootMotionInvInit = false;
    Engine::Matrix4x4 rootMotionInv;

    // The inverse of matrices[rootBoneIndex], kept from the first call whatever index later
    // calls pass; the identity when the index points nowhere.
    Engine::Matrix4x4 RootMotionInv(int rootBoneIndex);
};

struct GPUSkinningAnimEvent {
    int frameIndex = 0;
    int eventId = 0;
    // -1 when this event's frame is later than the other's, else 1 (never 0): sorting puts
    // later frames first and keeps no order among events of one frame.
    int CompareTo(const GPUSkinningAnimEvent& other) const;
};

struct GPUSkinningClip {
    std::string name;
    float length = 0;
    int fps = 0;
    GPUSkinningWrapMode wrapMode = GPUSkinningWrapMode::Once;
    std::vector<GPUSkinningFrame> frames;
    int pixelSegmentation = 0;
    bool rootMotionEnabled = false;
    bool individualDifferenceEnabled = false;
    std::vector<GPUSkinningAnimEvent> events;
};

class GPUSkinningAnimation : public Engine::Object {
public:
    std::string guid;
    std::string localname;
    std::vector<GPUSkinningBone> bones;
    int rootBoneIndex = 0;
    std::vector<GPUSkinningClip> clips;
    Engine::Bounds bounds;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<float> lodDistances;
    std::vector<Engine::Ref<Engine::Mesh>> lodMeshes;
    float sphereRadius = 1;
    int boneQuality = 2;

    // The first clip of that name, or null.
    QV_HIDDEN GPUSkinningClip* FindClip(const std::string& name);
    // Empty when the animation can be drawn; otherwise why not: a parent or child index out of
    // range, a cycle in the parents, frames with the wrong number of matrices, fewer frames
    // than a clip's length needs, or frames beyond the texture.
    QV_HIDDEN std::string Check() const;
};

}  // namespace QVGame
