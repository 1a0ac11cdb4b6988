#pragma once
// What an animator or clip player drives: the channels its clips' curves resolve to on one
// hierarchy, with the value each had when it was bound. Within a layer, clips are sampled
// with a weight each (a cross-fade); a layer then lies over the layers before it by its own
// weight. Where the weights of a layer add up to less than 1, the rest is what lay below (the
// bound value for the first). Only channels some clip sampled are written. Targets that are
// gone are skipped.
#include <map>
#include <vector>

#include "animation/AnimationClip.h"
#include "reflect/Type.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine::anim {

enum class Channel : uint8_t { Position, Rotation, Euler, Scale, Active, Field };

class QV_HIDDEN Pose {
public:
    explicit Pose(Node* root) : root_(root) {}
    Node* root() const { return root_.Raw(); }

    void BeginBlend();
    void BeginLayer();
    void Sample(AnimationClip* clip, float time, float weight);
    void EndLayer(float weight);
    void Apply();
    // Forgets every binding (the hierarchy changed).
    void Clear();
    size_t channelCount() const { return values_.size(); }

private:
    struct Target {
        Channel channel;
        int axis;           // component of a vector channel
        Ref<Object> owner;  // the node or component written
        void* field;        // for Field
        const FieldType* type;
        int first;  // first value index of the target's group
    };
    struct ClipMap {
        Ref<AnimationClip> clip;  // keeps the key's address from being reused
        int revision = -1;
        size_t count = 0;
        std::vector<int> value;  // per curve: value index, or -1
    };
    const ClipMap& Bind(AnimationClip* clip);
    int Resolve(const ClipCurve& c);
    int AddGroup(Channel ch, Object* owner, void* field, const FieldType* type, int width,
                 const float* initial);
    float ReadField(const Target& t) const;

    Ref<Node> root_;
    std::vector<Target> targets_;  // one a value
    std::vector<float> bound_, values_, weights_, scratch_, result_;
    std::vector<uint8_t> has_;  // result_ holds a value
    std::vector<int> touched_;  // value indices sampled from the current clip
    std::map<std::pair<Object*, std::string>, int> groups_;  // (owner, channel key) to first
    std::map<const AnimationClip*, ClipMap> clips_;
};

// Time within a clip of the given length after `time` seconds of play, by the wrap mode.
float WrapTime(float time, float length, WrapMode mode);

}  // namespace Engine::anim
