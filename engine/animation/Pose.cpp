/*
 * Blends animation clips into one pose and writes it to the scene objects. The first Sample of a
 * clip binds it: each curve is resolved to an index into parallel float arrays, where the values
 * of one channel lie side by side as a group. The order of calls is BeginBlend, then for each
 * layer BeginLayer, Sample for its clips and EndLayer, and last Apply. Sample sums weighted
 * values, EndLayer lays that sum over the result so far, and only Apply changes the objects.
 * WrapTime stands apart: Sample uses the time as given and does not wrap it.
 */
#include "animation/Pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "reflect/Field.h"

namespace Engine::anim {
namespace {

struct Property {
    const char* name;
    Channel channel;
    int axis;
};
// Each name ends in a dot and one letter. Resolve cuts these two characters off to get the key
// that the axes of a group share.
constexpr Property kTransform[] = {
    {"localPosition.x", Channel::Position, 0}, {"localPosition.y", Channel::Position, 1},
    {"localPosition.z", Channel::Position, 2}, {"localRotation.x", Channel::Rotation, 0},
    {"localRotation.y", Channel::Rotation, 1}, {"localRotation.z", Channel::Rotation, 2},
    {"localRotation.w", Channel::Rotation, 3}, {"localEulerAngles.x", Channel::Euler, 0},
    {"localEulerAngles.y", Channel::Euler, 1}, {"localEulerAngles.z", Channel::Euler, 2},
    {"localScale.x", Channel::Scale, 0},       {"localScale.y", Channel::Scale, 1},
    {"localScale.z", Channel::Scale, 2},
};

// Number of floats a channel takes in the value arrays. Apply steps from group to group by this
// width, so it must match the width AddGroup was given.
int Width(Channel c) {
    switch (c) {
        case Channel::Position:
        case Channel::Euler:
        case Channel::Scale:
            return 3;
        case Channel::Rotation:
            return 4;
        default:
            return 1;
    }
}

// Read and Write treat the kinds they don't name as integers, so Resolve has to turn all other
// kinds away with this test first.
bool Numeric(const FieldType* t) {
    switch (t->kind) {
        case FieldKind::Bool:
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Float:
        case FieldKind::Double:
            return true;
        default:
            return false;
    }
}

float Read(const FieldType* t, const void* p) {
    switch (t->kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(p) ? 1.f : 0.f;
        case FieldKind::Float:
            return *static_cast<const float*>(p);
        case FieldKind::Double:
            return float(*static_cast<const double*>(p));
        default:
            // A float holds every whole number only up to 16777216, so larger integers can lose
            // their low digits here.
            return float(ReadInteger(t, p));
    }
}

void Write(const FieldType* t, void* p, float v) {
    switch (t->kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(p) = v > 0.5f;
            break;
        case FieldKind::Float:
            *static_cast<float*>(p) = v;
            break;
        case FieldKind::Double:
            *static_cast<double*>(p) = v;
            break;
        default:
            // Rounded because a blend gives fractions: 2.6 is stored as 3, where a plain cast
            // would give 2.
            WriteInteger(t, p, int64_t(Mathf::SaturateToInt(std::round(v))));
    }
}

// The component of the node whose class (or a base) has that name.
Component* FindComponent(Node* node, const std::string& type) {
    // The first component in the node's order that matches wins, even if a later one is of exactly
    // the class asked for.
    for (auto& c : node->components()) {
        if (!c.Get()) continue;
        for (const TypeInfo* t = DynamicType(c.Raw(), nullptr); t; t = t->base)
            if (type == t->name || type == t->luaName) return c.Raw();
    }
    return nullptr;
}

}  // namespace

float WrapTime(float time, float length, WrapMode mode) {
    // Written as a negation so that a NaN length gives 0 too, like a zero or negative one.
    if (!(length > 0) || !std::isfinite(time)) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time: with length 3, a time of -1 stays -1 and becomes 2.
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One period is there and back, twice the length. With length 3, time 5 stays 5 and is
            // mirrored to 6 - 5 = 1.
            float t = std::fmod(std::fabs(time), 2 * length);
            return t > length ? 2 * length - t : t;
        }
        default:
            return std::clamp(time, 0.f, length);
    }
}

// Value indices handed out before this call mean nothing after it. The next Sample binds afresh
// and takes as bound values what the objects hold at that time.
void Pose::Clear() {
    targets_.clear();
    bound_.clear();
    values_.clear();
    weights_.clear();
    scratch_.clear();
    result_.clear();
    has_.clear();
    groups_.clear();
    clips_.clear();
}

int Pose::AddGroup(Channel ch, Object* owner, void* field, const FieldType* type, int width,
                   const float* initial) {
    const int first = int(targets_.size());
    for (int i = 0; i < width; ++i) {
        targets_.push_back({ch, i, Ref<Object>(owner), field, type, first});
        bound_.push_back(initial[i]);
    }
    // Sample can bind a clip in the middle of a layer. resize keeps the sums gathered so far and
    // starts the new entries at zero, the state BeginBlend and BeginLayer would have left them in.
    values_.resize(bound_.size());
    weights_.resize(bound_.size());
    scratch_.resize(bound_.size());
    result_.resize(bound_.size());
    has_.resize(bound_.size());
    return first;
}

// Returns the value index for a curve, or -1 if its target is not found or is not numeric; Sample
// passes over such curves. A channel seen before comes from groups_, so clips that drive the same
// channel share one index and one bound value.
int Pose::Resolve(const ClipCurve& c) {
    if (!c.curve || !Object::IsValid(root_.Raw())) return -1;
    Transform* t = root_->transform()->Find(c.path);
    if (!t) return -1;
    Node* node = t->node();
    if (c.type == "Transform") {
        for (const auto& p : kTransform) {
            if (c.property != p.name) continue;
            // "localPosition.x" becomes "localPosition", so y and z find the group that x made. If
            // the localRotation group starts at 4, its w gets 4 + 3 = 7.
            const std::string key = std::string(p.name).substr(0, std::strlen(p.name) - 2);
            auto found = groups_.find({t, key});
            if (found != groups_.end()) return found->second + p.axis;
            float initial[4] = {};
            if (p.channel == Channel::Position) {
                Vector3 v = t->localPosition();
                initial[0] = v.x, initial[1] = v.y, initial[2] = v.z;
            } else if (p.channel == Channel::Scale) {
                Vector3 v = t->localScale();
                initial[0] = v.x, initial[1] = v.y, initial[2] = v.z;
            } else if (p.channel == Channel::Euler) {
                Vector3 v = t->localEulerAngles();
                initial[0] = v.x, initial[1] = v.y, initial[2] = v.z;
            } else {
                Quaternion q = t->localRotation();
                initial[0] = q.x, initial[1] = q.y, initial[2] = q.z, initial[3] = q.w;
            }
            // All axes are added even if the clip has a curve for just one, because Apply sets the
            // whole vector or quaternion.
            const int first = AddGroup(p.channel, t, nullptr, nullptr, Width(p.channel), initial);
            groups_[{t, key}] = first;
            return first + p.axis;
        }
        return -1;
    }
    if (c.type == "Node") {
        if (c.property != "active") return -1;
        auto found = groups_.find({node, "active"});
        if (found != groups_.end()) return found->second;
        const float initial = node->activeSelf() ? 1.f : 0.f;
        return groups_[{node, "active"}] =
                   AddGroup(Channel::Active, node, nullptr, nullptr, 1, &initial);
    }
    Component* comp = FindComponent(node, c.type);
    if (!comp) return -1;
    auto found = groups_.find({comp, c.property});
    if (found != groups_.end()) return found->second;
    // "field" or "field.member" of a record field.
    const size_t dot = c.property.find('.');
    const TypeInfo* type = DynamicType(comp, nullptr);
    // Without a dot, substr(0, npos) gives the whole property name.
    const FieldInfo* f = type ? type->FindField(c.property.substr(0, dot)) : nullptr;
    if (!f || !(f->flags & kFieldStored)) return -1;
    // A pointer passed as void* is no longer adjusted to a base class, so the cast to RefCounted
    // has to be made before the call.
    void* at = f->address(static_cast<RefCounted*>(comp));
    const FieldType* ft = f->type;
    if (dot != std::string::npos) {
        const TypeInfo* rec = ft->kind == FieldKind::Record ? ft->Type() : nullptr;
        const FieldInfo* sub = rec ? rec->FindField(c.property.substr(dot + 1)) : nullptr;
        if (!sub) return -1;
        at = sub->address(at);
        ft = sub->type;
    }
    if (!Numeric(ft)) return -1;
    const float initial = Read(ft, at);
    return groups_[{comp, c.property}] = AddGroup(Channel::Field, comp, at, ft, 1, &initial);
}

// Resolves the curves on first use and again when the clip's revision or curve count has changed.
// A curve that came out as -1 stays so until then or until Clear, even if its target turns up
// later.
const Pose::ClipMap& Pose::Bind(AnimationClip* clip) {
    ClipMap& m = clips_[clip];
    if (m.clip.Raw() == clip && m.revision == clip->revision() && m.count == clip->curves.size())
        return m;
    m.clip = Ref<AnimationClip>(clip);
    m.revision = clip->revision();
    m.count = clip->curves.size();
    m.value.clear();
    for (const auto& c : clip->curves) m.value.push_back(Resolve(c));
    return m;
}

void Pose::BeginBlend() {
    // result_ may keep its old numbers, since it is read only where has_ is set.
    std::fill(has_.begin(), has_.end(), uint8_t(0));
}

void Pose::BeginLayer() {
    std::fill(values_.begin(), values_.end(), 0.f);
    std::fill(weights_.begin(), weights_.end(), 0.f);
}

void Pose::EndLayer(float weight) {
    if (!(weight > 0)) return;
    weight = std::min(weight, 1.f);
    for (size_t i = 0; i < values_.size(); ++i) {
        const float w = weights_[i];
        if (!(w > 0)) continue;
        const float below = has_[i] ? result_[i] : bound_[i];
        // A clip value of 8 at weight 0.25 over 4 below gives 2 + 4 * 0.75 = 5. Weights that add
        // up to 1 or more are averaged: 2 and 6 at weight 1 each give 8 / 2 = 4.
        const float layer = w < 1 ? values_[i] + below * (1 - w) : values_[i] / w;
        // At layer weight 0.5, a layer value of 5 over 4 gives 4.5.
        result_[i] = below + (layer - below) * weight;
        has_[i] = 1;
    }
}

void Pose::Sample(AnimationClip* clip, float time, float weight) {
    if (!clip || !(weight > 0)) return;
    const ClipMap& m = Bind(clip);
    touched_.clear();
    for (size_t i = 0; i < m.value.size() && i < clip->curves.size(); ++i) {
        const int v = m.value[i];
        const auto& curve = clip->curves[i].curve;
        if (v < 0 || !curve) continue;
        const float x = curve->Evaluate(time);
        // Left out before its group is marked as touched, so a NaN or infinite value never gets
        // into the sums.
        if (!std::isfinite(x)) continue;
        // A group the clip animates only in part keeps the bound value in the other parts.
        const Target& g = targets_[size_t(v)];
        if (std::find(touched_.begin(), touched_.end(), g.first) == touched_.end()) {
            touched_.push_back(g.first);
            for (int k = 0; k < Width(g.channel); ++k)
                scratch_[size_t(g.first + k)] = bound_[size_t(g.first + k)];
        }
        scratch_[size_t(v)] = x;
    }
    for (int first : touched_) {
        const Target& g = targets_[size_t(first)];
        const int width = Width(g.channel);
        float sign = 1;
        // q and -q are the same rotation, but summed with opposite signs they cancel out. The new
        // quaternion is flipped to the side of the sum so far; for the first clip that sum is zero
        // and the sign stays 1.
        if (g.channel == Channel::Rotation) {
            // Blend along the shorter way round.
            float dot = 0;
            for (int k = 0; k < 4; ++k)
                dot += values_[size_t(first + k)] * scratch_[size_t(first + k)];
            if (dot < 0) sign = -1;
        }
        for (int k = 0; k < width; ++k) {
            values_[size_t(first + k)] += sign * weight * scratch_[size_t(first + k)];
            // All parts of a group gain the same weight, so Apply can judge a whole group by has_
            // of its first value.
            weights_[size_t(first + k)] += weight;
        }
    }
}

void Pose::Apply() {
    for (size_t i = 0; i < targets_.size();) {
        const Target& g = targets_[i];
        const int width = Width(g.channel);
        const size_t first = i;
        i += size_t(width);
        // The field pointer leads into the owner, so this test has to come before any write.
        if (!has_[first] || !Object::IsValid(g.owner.Raw())) continue;
        float v[4];
        for (int k = 0; k < width; ++k)
            v[k] = has_[first + size_t(k)] ? result_[first + size_t(k)] : bound_[first + size_t(k)];
        switch (g.channel) {
            case Channel::Position:
                static_cast<Transform*>(g.owner.Raw())->localPosition(Vector3(v[0], v[1], v[2]));
                break;
            case Channel::Scale:
                static_cast<Transform*>(g.owner.Raw())->localScale(Vector3(v[0], v[1], v[2]));
                break;
            case Channel::Euler:
                static_cast<Transform*>(g.owner.Raw())->localEulerAngles(Vector3(v[0], v[1], v[2]));
                break;
            case Channel::Rotation: {
                const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
                // A weighted sum of quaternions is in general not of unit length, so it is scaled.
                // Near zero no direction is left to scale, and the rotation stays as it was.
                if (len > 1e-6f)
                    static_cast<Transform*>(g.owner.Raw())
                        ->localRotation(Quaternion(v[0] / len, v[1] / len, v[2] / len, v[3] / len));
                break;
            }
            case Channel::Active:
                static_cast<Node*>(g.owner.Raw())->SetActive(v[0] > 0.5f);
                break;
            case Channel::Field:
                Write(g.type, g.field, v[0]);
                break;
        }
    }
}

}  // namespace Engine::anim
