/*
 * Looks up clips, caches inverse matrices and validates animation data against its skeleton and
 * texture. The inverse getters compute on first use and then return the stored matrix. Check
 * changes nothing and returns a text for the first problem it finds, or an empty string; it takes
 * the bones first because the clip checks rely on their number.
 */
#include "models/gpuskinning/GPUSkinningAnimation.h"

#include <cmath>

#include "base/Format.h"

namespace QVGame {

Engine::Matrix4x4 GPUSkinningBone::BindposeInv() {
    // The inverse is kept, so a bindpose changed after the first call has no effect while
    // bindposeInvInit stays true.
    if (!bindposeInvInit) {
        bindposeInv = bindpose.Inverse();
        bindposeInvInit = true;
    }
    return bindposeInv;
}

Engine::Matrix4x4 GPUSkinningFrame::RootMotionInv(int rootBoneIndex) {
    if (!rootMotionInvInit) {
        // An index out of range gives a default matrix and caches nothing, so a later call with a
        // valid index still computes the inverse.
        if (rootBoneIndex < 0 || size_t(rootBoneIndex) >= matrices.size()) return {};
        rootMotionInv = matrices[size_t(rootBoneIndex)].Inverse();
        rootMotionInvInit = true;
    }
    return rootMotionInv;
}

int GPUSkinningAnimEvent::CompareTo(const GPUSkinningAnimEvent& other) const {
    return frameIndex > other.frameIndex ? -1 : 1;
}

// The first clip of that name wins. The pointer leads into clips itself, so it must not be kept
// across changes to that container.
GPUSkinningClip* GPUSkinningAnimation::FindClip(const std::string& name) {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::string GPUSkinningAnimation::Check() const {
    const int count = int(bones.size());
    for (int i = 0; i < count; ++i) {
        const GPUSkinningBone& b = bones[size_t(i)];
        // A parent index of -1 ends the chain upwards.
        if (b.parentBoneIndex < -1 || b.parentBoneIndex >= count)
            return qv::FormatN("bone {0} has the parent index {1} of {2} bones", i,
                               b.parentBoneIndex, count);
        for (int c : b.childrenBonesIndices)
            if (c < 0 || c >= count)
                return qv::FormatN("bone {0} has the child index {1} of {2} bones", i, c, count);
        // A walk up that takes more steps than there are bones has met a bone twice.
        int at = b.parentBoneIndex, steps = 0;
        // If bones 0 and 1 name each other as parent, the walk from 0 reaches three steps, more
        // than the two bones; a plain chain of two ends after one.
        while (at >= 0 && steps <= count) {
            at = bones[size_t(at)].parentBoneIndex;
            ++steps;
        }
        if (steps > count) return qv::FormatN("bone {0} is its own ancestor", i);
    }
    if (count > 0 && (rootBoneIndex < 0 || rootBoneIndex >= count))
        return qv::FormatN("the root bone index {0} is out of range", rootBoneIndex);
    const long perFrame = 3L * count;
    // Each bone takes three texels per frame, and the width is cut to a multiple of three: 1024
    // counts as 1023.
    const long rounded = textureWidth - textureWidth % 3;
    const long texels = rounded * long(textureHeight);
    for (const auto& clip : clips) {
        // The negated comparison also catches NaN, which fails every ordering test.
        if (!(clip.length >= 0) || !std::isfinite(clip.length) || clip.fps < 0)
            return qv::FormatN("clip {0} has a bad length or rate", clip.name);
        // A part of a frame counts as a whole one: 1.01 seconds at 30 fps is 30.3, so 31 frames
        // are needed.
        const float needed = std::ceil(clip.length * float(clip.fps));
        if (float(clip.frames.size()) < needed)
            return qv::FormatN("clip {0} has {1} frames of the {2} it needs", clip.name,
                               clip.frames.size(), long(needed));
        // A frame without matrices is accepted.
        for (const auto& f : clip.frames)
            if (!f.matrices.empty() && long(f.matrices.size()) != count)
                return qv::FormatN("clip {0} has a frame of {1} matrices for {2} bones", clip.name,
                                   f.matrices.size(), count);
        // pixelSegmentation is the clip's first texel. With 50 bones, 20 frames take 3000 texels,
        // so a clip starting at 12000 needs at least 15000.
        if (clip.pixelSegmentation < 0 ||
            clip.pixelSegmentation + long(clip.frames.size()) * perFrame > texels)
            return qv::FormatN("clip {0} lies beyond the {1}x{2} texture", clip.name, textureWidth,
                               textureHeight);
    }
    return {};
}

}  // namespace QVGame
