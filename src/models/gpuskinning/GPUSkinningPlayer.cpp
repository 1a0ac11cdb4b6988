/*
 * Runs the playback side of a player, from choosing a clip to sending its frame. A clip change
 * goes through SetNewPlayingClip, which stores the outgoing clip and runs one Update at once.
 * Update picks the material, lets UpdateMaterial send the frame and raise events, then advances
 * the time and sends the effect values last. Events and clip ends can start another clip from
 * inside that step, so the code looks clips up again by index after such calls.
 */
#include "models/gpuskinning/GPUSkinningPlayer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "base/Error.h"
#include "scene/Time.h"

namespace QVGame {
namespace {

// Gives 0 to 1, both ends included. All players draw from one generator with a fixed seed, so the
// sequence repeats from run to run.
float Random01() {
    static std::minstd_rand rng(12345);
    return float(rng() - rng.min()) / float(rng.max() - rng.min());
}

}  // namespace

GPUSkinningPlayer::GPUSkinningPlayer(Engine::Node* node, GPUSkinningPlayerResources* res,
                                     Engine::Material* material) {
    node_ = Engine::Ref<Engine::Node>(node);
    res_ = Engine::Ref<GPUSkinningPlayerResources>(res);
    originMaterial = Engine::Ref<Engine::Material>(material);
    mpb_ = Engine::Ref<Engine::MaterialPropertyBlock>(new Engine::MaterialPropertyBlock());
    // The first update sends the effect vectors, which carry the bone quality.
    m_isEffectDirty1 = m_isEffectDirty2 = true;
    // With an invalid node the renderer and filter stay null, which is why later code tests `mr_`
    // before each use.
    if (!Engine::Object::IsValid(node)) return;
    transform_ = Engine::Ref<Engine::Transform>(node->transform());
    mr_ = Engine::Ref<Engine::MeshRenderer>(node->GetComponent<Engine::MeshRenderer>());
    if (!mr_) mr_ = Engine::Ref<Engine::MeshRenderer>(node->AddComponent<Engine::MeshRenderer>());
    mf_ = Engine::Ref<Engine::MeshFilter>(node->GetComponent<Engine::MeshFilter>());
    if (!mf_) mf_ = Engine::Ref<Engine::MeshFilter>(node->AddComponent<Engine::MeshFilter>());
    GPUSkinningMaterial* shared = GetCurrentMaterial();
    mr_->sharedMaterial(
        shared ? shared->GetChangeTextureMaterial(m_mainTexture.Get(), m_flowTexture.Get())
               : nullptr);
    if (res_) mf_->sharedMesh(res_->mesh.Get());
}

GPUSkinningPlayer::~GPUSkinningPlayer() = default;

Engine::Transform* GPUSkinningPlayer::transform() const {
    return transform_.Get();
}

GPUSkinningPlayerResources* GPUSkinningPlayer::res() const {
    return res_.Raw();
}

// The pointer leads into the animation's own list, so it holds only until that list changes; look
// it up again after anything that may run a listener.
const GPUSkinningClip* GPUSkinningPlayer::Clip(int index) const {
    if (index < 0 || !res_ || !Engine::Object::IsValid(res_->anim.Raw())) return nullptr;
    const auto& clips = res_->anim->clips;
    return size_t(index) < clips.size() ? &clips[size_t(index)] : nullptr;
}

int GPUSkinningPlayer::FindClip(const std::string& name) const {
    if (!res_ || !Engine::Object::IsValid(res_->anim.Raw())) return -1;
    const auto& clips = res_->anim->clips;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return int(i);
    return -1;
}

// An unforced call for the clip already playing is ignored while a looping clip runs or a one-shot
// clip has not reached its end. An unknown name changes nothing. A call that does start a clip
// also drops the queued next clip.
void GPUSkinningPlayer::Play(const std::string& clipName, bool isForce, float cut) {
    const int clip = FindClip(clipName);
    if (clip < 0) return;
    if (!isForce && clip == playingClip_ && playing()) {
        const bool loop = playing()->wrapMode == GPUSkinningWrapMode::Loop;
        if (loop && isPlaying_) return;
        if (!loop && isPlaying_ && !IsTimeAtTheEndOfLoop()) return;
    }
    nextClipName.clear();
    visible_ = true;
    SetNewPlayingClip(clip);
    // Must follow SetNewPlayingClip, which sets the time back to 0.
    SetCutTime(cut);
}

// Fades only between two different clips. With no current clip it acts as an unforced Play, and
// for the same clip it restarts only when that is stopped or a finished one-shot. Unlike Play, it
// leaves the queued next clip in place.
void GPUSkinningPlayer::CrossFade(const std::string& clipName, float fadeLength) {
    if (!playing()) {
        Play(clipName, false, 0);
        return;
    }
    const int clip = FindClip(clipName);
    if (clip < 0) return;
    if (clip != playingClip_) {
        // The fade values are set first because SetNewPlayingClip runs an update that already
        // reads them.
        crossFadeProgress_ = 0;
        crossFadeTime_ = fadeLength;
        SetNewPlayingClip(clip);
        return;
    }
    const bool onceEnded =
        playing()->wrapMode == GPUSkinningWrapMode::Once && IsTimeAtTheEndOfLoop();
    if (!isPlaying_ || onceEnded) SetNewPlayingClip(clip);
}

void GPUSkinningPlayer::SetDefaultAction(const std::string& clipName, bool isCrossFade) {
    nextClipName = clipName;
    isNextClipCrossFade = isCrossFade;
    // When nothing is playing, the clip starts at once, and Play then empties the queued name
    // again.
    if (!clipName.empty() && !isPlaying_) Play(clipName, false, 0);
}

// Clip and time stay as they are, so Resume goes on from the same place.
void GPUSkinningPlayer::Stop() {
    isPlaying_ = false;
}

void GPUSkinningPlayer::Resume() {
    if (playing()) isPlaying_ = true;
}

// Turns a time into a share of the clip: 1.5 in a clip of length 6 becomes 0.25.
void GPUSkinningPlayer::SetCutTime(float t) {
    const GPUSkinningClip* c = playing();
    if (!c) return;
    NormalizedTime(Engine::Mathf::SafeDivide(t, c->length));
}

void GPUSkinningPlayer::SetNewPlayingClip(int clip) {
    // The outgoing clip and its time are saved before they are overwritten, since the cross-fade
    // blends from them.
    lastPlayedClip_ = playingClip_;
    lastPlayedTime = time_;
    playingClip_ = clip;
    isPlaying_ = true;
    time_ = 0;
    timeDiff = playing() ? Random01() * playing()->length : 0;
    // Shows the new clip's first frame without waiting for the next engine update. This makes
    // Update re-entrant, so callers must have their own fields ready before this method runs.
    Update(Engine::Time::deltaTime());
}

// A looping clip starts again from 0 and drops any overshoot. A one-shot clip is held at its
// length and hands over to the queued clip if there is one.
void GPUSkinningPlayer::WhenTimeout() {
    const GPUSkinningClip* c = playing();
    if (!c) return;
    if (c->wrapMode == GPUSkinningWrapMode::Loop) {
        time_ = 0;
        return;
    }
    time_ = c->length;
    m_frameLerpProgress = 0;
    if (nextClipName.empty()) return;
    // Cleared first: the next clip's first step runs inside this call and may end at once.
    const std::string next = std::move(nextClipName);
    nextClipName.clear();
    if (isNextClipCrossFade)
        CrossFade(next, 0.2f);
    else
        Play(next, false, 0);
}

void GPUSkinningPlayer::Update(float deltaTime) {
    // A NaN added to the time would stay there for good, so a step that is not finite counts as 0.
    float delta = std::isfinite(deltaTime) ? deltaTime : 0;
    const GPUSkinningClip* c = playing();
    if (m_needLerp && c) {
        // A speed of 0 or less holds the clip where it is.
        float d = m_speed > 0 ? delta / m_speed : 0;
        if (!std::isfinite(d)) d = 0;
        if (c->wrapMode == GPUSkinningWrapMode::Loop ||
            (time_ < c->length && time_ + d < c->length)) {
            // The progress grows while the frame is the one last handled and restarts at 0 when
            // the frame moves on.
            if (GetFrameIndex() == lastPlayingFrameIndex)
                m_frameLerpProgress += d;
            else
                m_frameLerpProgress = 0;
            delta = d;
        }
    }
    if (!c || !isPlaying_) return;
    GPUSkinningMaterial* material = GetCurrentMaterial();
    if (!material) return;
    if (mr_) {
        Engine::Material* drawn =
            material->GetChangeTextureMaterial(m_mainTexture.Get(), m_flowTexture.Get());
        if (mr_->sharedMaterial() != drawn) mr_->sharedMaterial(drawn);
    }
    UpdateMaterial(delta, material);
    // An event listener inside UpdateMaterial may have switched clips or edited the list, so the
    // earlier pointer is not used again.
    c = playing();
    if (c) {
        // A one-shot clip stays at its length and still counts as playing, so WhenTimeout runs
        // again on each update and picks up a next clip queued after the end. With length 1, time
        // 0.98 and a step of 0.05, the time passes 1 and is set back to 1; the next update finds
        // it ended.
        const bool ended = time_ >= c->length;
        if (time_ < c->length) time_ += delta;
        if (ended || time_ >= c->length) WhenTimeout();
    }
    crossFadeProgress_ += delta;
    lastPlayedTime += delta;
    if (m_isDissolvingDirty) {
        m_dissolveFactor -= 2 * delta;
        m_isEffectDirty1 = true;
    }
    UpdateEffectMPB();
}

bool GPUSkinningPlayer::CrossFading() const {
    return res_ && res_->IsCrossFadeBlending(lastPlayed(), crossFadeTime_, crossFadeProgress_);
}

void GPUSkinningPlayer::UpdateMaterial(float delta, GPUSkinningMaterial* material) {
    const GPUSkinningClip* c = playing();
    const int i = GetFrameIndex();
    // In lerp mode the blend factor moves between frames, so each update counts as a change.
    const bool changed =
        m_needLerp || playingClip_ != lastPlayingClip || i != lastPlayingFrameIndex;
    const bool shown =
        Visible() || CullingMode() == GPUSKinningCullingMode::AlwaysAnimate || m_isUI;
    // The shared clock and the culling spheres move even while this player is unseen, or an
    // animation whose players are all unseen could never be seen again.
    res_->Update(delta, material);
    // A frame reached while unseen is still owed to the renderer. If a clip stops changing while
    // hidden, its index stays the same when it is shown, and only `frameUnsent_` gets the right
    // pose sent.
    if (!changed && !(shown && frameUnsent_)) return;
    // Recorded before the events go out, because a listener may start a clip and so run this
    // method again; writing these afterwards would overwrite the newer values.
    lastPlayingClip = playingClip_;
    lastPlayingFrameIndex = i;
    const bool fading = CrossFading();
    const int j = fading ? GetCrossFadeFrameIndex() : -1;
    if (shown) {
        res_->UpdatePlayingData(mpb_.Raw(), c, i, nullptr, rootMotionEnabled_, lastPlayed(),
                                GetCrossFadeFrameIndex(), crossFadeTime_, crossFadeProgress_,
                                GetFrameBlendFactor());
        if (mr_) mr_->SetPropertyBlock(mpb_.Raw());
        frameUnsent_ = false;
    } else {
        frameUnsent_ = true;
    }
    // A late send raises no event, as the events went out when the frame was first reached.
    if (!changed) return;
    RaiseEvent(c, i);
    if (fading) RaiseEvent(lastPlayed(), j);
}

void GPUSkinningPlayer::RaiseEvent(const GPUSkinningClip* clip, int frameIndex) {
    if (!clip || onAnimEvent.Empty()) return;
    for (const auto& e : clip->events)
        if (e.frameIndex == frameIndex) {
            // A listener may start another clip, which may change the animation's lists.
            const int id = e.eventId;
            // Keeps the player alive if a listener drops the last outside reference to it.
            Engine::Ref<GPUSkinningPlayer> keep(this);
            onAnimEvent.Invoke(this, id);
            // Only the first event listed for a frame is raised. The loop must end here, since the
            // listener may have invalidated the list it walks.
            return;
        }
}

void GPUSkinningPlayer::FillEvents(const GPUSkinningClip* clip,
                                   GPUSkinningBetterList<GPUSkinningAnimEvent>& list) const {
    list.Clear();
    if (clip && !clip->events.empty()) list.AddRange(clip->events);
}

}  // namespace QVGame
