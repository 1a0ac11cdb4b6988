// What the player reads off its clock (time, frames, blend factor, normalised time), its plain
// settings, and the material variant its state picks. Playback itself is in GPUSkinningPlayer.cpp.
#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "models/gpuskinning/GPUSkinningPlayer.h"
#include "scene/Time.h"

namespace QVGame {
namespace {

using State = GPUSkinningPlayerResources::MaterialState;

int Ceil(double v) {
    return Engine::Mathf::SaturateToInt(std::ceil(v));
}

// The frame that time t falls on, before wrapping.
int RawFrame(const GPUSkinningClip& c, float t) {
    // The small offset puts a time exactly on a frame boundary into the frame that starts there:
    // at 30 fps, t = 0.5 gives 15.0001, rounded up to 16, so frame 15. Without it that time would
    // give frame 14, and t = 0 would give -1.
    return Ceil(double(float(c.fps) * t + 0.0001f)) - 1;
}

// Index of the last frame, counted from 0: 1 second at 30 fps gives 30 - 1 = 29. A part frame
// counts as a frame, so 30.3 frames give 30.
int OnceLastFrame(const GPUSkinningClip& c) {
    return Ceil(double(c.length * float(c.fps))) - 1;
}

// The offset lifts a whole number of frames to the next integer, so 1 second at 30 fps gives 30
// here against 29 from OnceLastFrame; 30.3 frames give 30 in both. FrameAt uses the result as its
// modulus.
int TotalFrame(const GPUSkinningClip& c) {
    return Ceil(double(c.length * float(c.fps) + 0.0001f)) - 1;
}

// A Loop clip wraps; a Once clip stops at its last frame, so that a length that is not a whole
// number of frames never shows frame 0 just before the end.
int FrameAt(const GPUSkinningClip& c, float t) {
    // A negative time is held at frame 0, so the remainder below cannot turn negative.
    const int raw = std::max(0, RawFrame(c, t));
    if (c.wrapMode == GPUSkinningWrapMode::Once)
        return std::min(raw, std::max(0, OnceLastFrame(c)));
    const int total = TotalFrame(c);
    // With a total of 30, raw frame 31 wraps to 1. A total of 0, as for a clip of zero length,
    // skips the remainder, which would divide by zero.
    return total > 0 ? raw % total : raw;
}
}  // namespace

float GPUSkinningPlayer::speed() const {
    return m_speed;
}

// Also decides on blending: speeds more than 0.1 away from 1 turn it on (1.2 and 0.5 do, 1.05 does
// not), overwriting whatever needLerp(bool) set before.
void GPUSkinningPlayer::speed(float value) {
    m_speed = value;
    m_needLerp = std::abs(double(value) - 1.0) > 0.1;
}

bool GPUSkinningPlayer::needLerp() const {
    return m_needLerp;
}

void GPUSkinningPlayer::needLerp(bool value) {
    m_needLerp = value;
}

bool GPUSkinningPlayer::IsPlaying() const {
    return isPlaying_;
}

std::string GPUSkinningPlayer::PlayingClipName() const {
    return playing() ? playing()->name : std::string();
}

std::string GPUSkinningPlayer::NextClipName() const {
    return nextClipName;
}

GPUSkinningWrapMode GPUSkinningPlayer::WrapMode() const {
    return playing() ? playing()->wrapMode : GPUSkinningWrapMode::Once;
}

float GPUSkinningPlayer::NormalizedTime() const {
    const GPUSkinningClip* c = playing();
    if (!c) return 0;
    return Engine::Mathf::SafeDivide(float(GetFrameIndex()), float(GetTotalFrame(c)));
}

void GPUSkinningPlayer::NormalizedTime(float value) {
    const GPUSkinningClip* c = playing();
    if (!c) return;
    // NaN would pass through std::clamp unchanged, so non-finite input becomes 0 first; plus
    // infinity therefore ends at 0, not 1.
    const float v = std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f);
    if (c->wrapMode == GPUSkinningWrapMode::Once) {
        time_ = v * c->length;
    } else if (c->wrapMode == GPUSkinningWrapMode::Loop) {
        // A Loop clip writes the shared clock, not its own time.
        if (res_)
            res_->Time(c->individualDifferenceEnabled ? c->length + v * c->length - timeDiff
                                                      : v * c->length);
    } else {
        throw Engine::Error("GPUSkinningPlayer.NormalizedTime: wrap mode not implemented");
    }
}

bool GPUSkinningPlayer::IsTimeAtTheEndOfLoop() const {
    const GPUSkinningClip* c = playing();
    return c && GetFrameIndex() == GetTotalFrame(c);
}

// True away from both ends of the clip: with a total of 30, for frames 2 to 28. A total of 3 or
// less leaves no such frame.
bool GPUSkinningPlayer::CanLerp() const {
    const GPUSkinningClip* c = playing();
    if (!c) return false;
    const int total = GetTotalFrame(c);
    const int f = total > 0 ? GetFrameIndex() % total : GetFrameIndex();
    return 1 < f && f < total - 1;
}

float GPUSkinningPlayer::CrossFadeTime() const {
    return crossFadeTime_;
}

float GPUSkinningPlayer::CrossFadeProgress() const {
    return crossFadeProgress_;
}

int GPUSkinningPlayer::GetTotalFrame(const GPUSkinningClip* clip) const {
    return clip ? TotalFrame(*clip) : 0;
}

int GPUSkinningPlayer::GetFrameIndex() const {
    const GPUSkinningClip* c = playing();
    if (!c) return 0;
    // Right at the end FrameAt would wrap a Loop clip: 1 second at 30 fps gives raw frame 30,
    // hence 0. This check answers 29 instead.
    if (std::abs(c->length - time_) < 0.00001f) return std::max(0, OnceLastFrame(*c));
    return FrameAt(*c, time_);
}

// Does for lastPlayed() and lastPlayedTime what GetFrameIndex does for the current clip. A Once
// clip at or past its length holds its last frame.
int GPUSkinningPlayer::GetCrossFadeFrameIndex() const {
    const GPUSkinningClip* c = lastPlayed();
    if (!c) return 0;
    if (c->wrapMode == GPUSkinningWrapMode::Loop) return FrameAt(*c, lastPlayedTime);
    if (c->wrapMode == GPUSkinningWrapMode::Once)
        return lastPlayedTime >= c->length ? std::max(0, OnceLastFrame(*c))
                                           : FrameAt(*c, lastPlayedTime);
    throw Engine::Error("GPUSkinningPlayer.GetCrossFadeFrameIndex: wrap mode not implemented");
}

// Falls from 1 to 0 as m_frameLerpProgress nears the delta time: 0.004 of 0.016 seconds gives 1 -
// 0.25 = 0.75. With blending off it stays 1.
float GPUSkinningPlayer::GetFrameBlendFactor() const {
    if (!m_needLerp) return 1;
    const float p = Engine::Mathf::SafeDivide(m_frameLerpProgress, Engine::Time::deltaTime());
    return 1 - std::clamp(p, 0.f, 1.f);
}

float GPUSkinningPlayer::GetCurrentTime() const {
    return time_;
}

Engine::Vector3 GPUSkinningPlayer::Position() const {
    return Engine::Object::IsValid(transform_.Raw()) ? transform_->position() : Engine::Vector3();
}

Engine::Vector3 GPUSkinningPlayer::LocalPosition() const {
    return Engine::Object::IsValid(transform_.Raw()) ? transform_->localPosition()
                                                     : Engine::Vector3();
}

bool GPUSkinningPlayer::RootMotionEnabled() const {
    return rootMotionEnabled_;
}

void GPUSkinningPlayer::RootMotionEnabled(bool value) {
    rootMotionEnabled_ = value;
}

GPUSKinningCullingMode GPUSkinningPlayer::CullingMode() const {
    return cullingMode_;
}

void GPUSkinningPlayer::CullingMode(GPUSKinningCullingMode value) {
    cullingMode_ = value;
}

bool GPUSkinningPlayer::Visible() const {
    return visible_;
}

void GPUSkinningPlayer::Visible(bool value) {
    visible_ = value;
}

bool GPUSkinningPlayer::LODEnabled() const {
    return lodEnabled;
}

void GPUSkinningPlayer::LODEnabled(bool value) {
    lodEnabled = value;
    if (res_) res_->LODSettingChanged(this);
}

void GPUSkinningPlayer::SetLODMesh(Engine::Mesh* mesh) {
    // With LOD off the requested mesh gives way to the one held by res_; without res_ the request
    // stands.
    if (!lodEnabled && res_) mesh = res_->mesh.Get();
    if (mf_ && mf_->sharedMesh() != mesh) mf_->sharedMesh(mesh);
}

// Combines the player's flags into one state and asks res_ for the matching material. The UI
// shadow and clip flags count only while m_isUI is set, so on other players they change nothing.
// Both status effect counters feed the same bit.
GPUSkinningMaterial* GPUSkinningPlayer::GetCurrentMaterial() {
    if (!res_) return nullptr;
    int state = 0;
    if (m_isRim) state |= int(State::RIM);
    if (m_isHighLight) state |= int(State::HIGH_LIGHT_ON);
    if (m_statusEffectCount1 > 0 || m_statusEffectCount2 > 0) state |= int(State::BRIEF_VARIANTS);
    if (m_isUI) {
        state |= int(State::IS_UI);
        if (m_isStencilShadow) state |= int(State::UI_STENCIL_SHADOW);
        if (m_isSelfShadow) state |= int(State::UI_SELF_SHADOW);
        if (m_isUIClip) state |= int(State::UI_CLIP);
    }
    if (m_isTransparent) state |= int(State::ALPHA);
    return res_->GetMaterial(State(state), originMaterial.Get());
}

Engine::MeshRenderer* GPUSkinningPlayer::GetMeshRenderer() const {
    return mr_.Get();
}

}  // namespace QVGame
