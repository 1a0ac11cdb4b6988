/*
 * Holds the playback clock, clip indices, effect values and change marks of one instance. Play,
 * CrossFade and a queued next clip meet in SetNewPlayingClip, while Update drives UpdateMaterial
 * for the frame and UpdateEffectMPB for the effects. Both write into the same property block, so
 * neither may assume it owns the contents. Setters may be called in any order between updates, but
 * their values wait until an update runs with a clip playing.
 */
#pragma once
// Animates one GPU-skinned instance on its node: advances the playing clip, works out the frame
// to show (and the previous clip's while cross-fading), picks the shared material of its effect
// state and writes its own values into one property block, so that instances of one animation
// in one state share a material and draw instanced. Frame events go to `onAnimEvent` when the
// frame changes. Status effects and UI display only record values; the next update sends them.
// Clips are held by index, so a script that edits the animation's lists cannot leave the player
// pointing at a freed clip; a clip index that no longer exists reads as no clip.
#include <string>

#include "base/Callback.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "models/gpuskinning/GPUSKinningCullingMode.h"
#include "models/gpuskinning/GPUSkinningAnimation.h"
#include "models/gpuskinning/GPUSkinningBetterList.h"
#include "models/gpuskinning/GPUSkinningPlayerResources.h"
#include "scene/Node.h"

namespace QVGame {

class GPUSkinningPlayer : public Engine::RefCounted {
public:
    // Bits to be combined. DISSOLVE, GRAY and STONE are kept in `m_statusEffectCount1`, the COLOR
    // values in `m_statusEffectCount2`.
    enum class StatusType {
        NONE = 0,
        DISSOLVE = 1,
        GRAY = 4,
        STONE = 8,
        COLOR = 16,
        COLOR_MUL = 32,
        COLOR_ALPHA = 64
    };
    // The number itself goes to the shader in `_BVEffect2`, so renumbering these changes what the
    // shader receives.
    enum class BlendType { BLENDOFF = 0, BLENDON = 1, LERP = 2 };
    using OnAnimEvent = Engine::Callback<void(GPUSkinningPlayer*, int)>;

    GPUSkinningPlayer(Engine::Node* node, GPUSkinningPlayerResources* res,
                      Engine::Material* material);
    ~GPUSkinningPlayer() override;

    // Frame events as (player, eventId).
    Engine::Multicast<void(GPUSkinningPlayer*, int)> onAnimEvent{this};

    QV_PROPERTY Engine::Transform* transform() const;
    QV_PROPERTY GPUSkinningPlayerResources* res() const;

    // `cut` is the time within the clip to start from; `isForce` restarts a clip that is already
    // running.
    void Play(const std::string& clipName, bool isForce, float cut);
    void CrossFade(const std::string& clipName, float fadeLength);
    // Queues the clip to follow when a one-shot clip ends; a looping clip never gives way to it.
    void SetDefaultAction(const std::string& clipName, bool isCrossFade);
    void Stop();
    void Resume();
    void SetCutTime(float t);
    void Update(float deltaTime);

    QV_PROPERTY float speed() const;
    QV_PROPERTY void speed(float value);
    QV_PROPERTY bool needLerp() const;
    QV_PROPERTY void needLerp(bool value);
    QV_PROPERTY bool IsPlaying() const;
    // Empty when nothing plays.
    QV_PROPERTY std::string PlayingClipName() const;
    QV_PROPERTY std::string NextClipName() const;
    QV_PROPERTY GPUSkinningWrapMode WrapMode() const;
    QV_PROPERTY float NormalizedTime() const;
    QV_PROPERTY void NormalizedTime(float value);
    QV_PROPERTY bool IsTimeAtTheEndOfLoop() const;
    QV_PROPERTY bool CanLerp() const;
    QV_PROPERTY float CrossFadeTime() const;
    QV_PROPERTY float CrossFadeProgress() const;
    int GetTotalFrame(const GPUSkinningClip* clip) const;
    int GetFrameIndex() const;
    int GetCrossFadeFrameIndex() const;
    float GetFrameBlendFactor() const;
    float GetCurrentTime() const;
    QV_HIDDEN void FillEvents(const GPUSkinningClip* clip,
                              GPUSkinningBetterList<GPUSkinningAnimEvent>& list) const;

    QV_PROPERTY Engine::Vector3 Position() const;
    QV_PROPERTY Engine::Vector3 LocalPosition() const;
    QV_PROPERTY bool RootMotionEnabled() const;
    QV_PROPERTY void RootMotionEnabled(bool value);
    QV_PROPERTY GPUSKinningCullingMode CullingMode() const;
    QV_PROPERTY void CullingMode(GPUSKinningCullingMode value);
    QV_PROPERTY bool Visible() const;
    QV_PROPERTY void Visible(bool value);
    QV_PROPERTY bool LODEnabled() const;
    QV_PROPERTY void LODEnabled(bool value);
    void SetLODMesh(Engine::Mesh* mesh);
    GPUSkinningMaterial* GetCurrentMaterial();
    Engine::MeshRenderer* GetMeshRenderer() const;

    // `ratio` is the share already dissolved at the start: 0 begins untouched, 1 fully dissolved.
    void StartDissolve(float duration, float ratio);
    void StopDissolve();
    void UpdateDissolveFactor(float factor);
    void SetGray(bool state);
    void SetStone(bool state);
    // The colour is stored even when `state` is false; `isMul` picks which of the two colour bits
    // is changed.
    void SetColor(const Engine::Color& color, bool state, bool isMul);
    void SetAlpha(float alpha);
    void ResetColor();
    // Only x, y and z of `param` are used, and `isTex` replaces x.
    void StartRim(const Engine::Color& c1, const Engine::Color& c2, const Engine::Vector4& param,
                  bool isTex);
    void StartRim(const Engine::Color& c1, const Engine::Color& c2, const Engine::Color& c3,
                  const Engine::Vector4& param);
    void StopRim();
    void StartHighLight(const Engine::Vector2& param1, const Engine::Color& color);
    void StopHighLight();
    // Shows from the next update with a clip playing. The texture's name selects the material
    // variant.
    void ChangeTexture(Engine::Texture* mainTexture, Engine::Texture* flowTexture);
    void RecoverTexture();
    void Clear();

    void StartUI();
    void StartUI(const Engine::Vector4& uiPerspectiveUniforms0,
                 const Engine::Vector4& uiPerspectiveUniforms1);
    void StopUI();
    void UpdatePerspective(const Engine::Vector4& uiPerspectiveUniforms0,
                           const Engine::Vector4& uiPerspectiveUniforms1);
    // Takes effect in UI display only, and is written to the shared material, so other players
    // drawing with that material get the same values.
    void UpdateClip(int uiclipRefValue, int uiclipStencilComp, int uiclipStencilOp,
                    int uiclipStencilReadMask);
    void StartStencilShadow(const Engine::Vector2& shadowXZScale, const Engine::Matrix4x4& w2l,
                            const Engine::Matrix4x4& l2w);
    void UpdateStencilShadowInfo(int shadowRefValue, int shadowStencilComp, int shadowStencilOp,
                                 int shadowStencilReadMask);
    void StopStencilShadow();
    void EnableUIShadow(bool enable);

private:
    const GPUSkinningClip* Clip(int index) const;
    // Looked up on each call, so two calls in one method can give different clips, or null, once a
    // listener has run.
    const GPUSkinningClip* playing() const { return Clip(playingClip_); }
    const GPUSkinningClip* lastPlayed() const { return Clip(lastPlayedClip_); }
    int FindClip(const std::string& name) const;
    void SetNewPlayingClip(int clip);
    void WhenTimeout();
    void UpdateMaterial(float delta, GPUSkinningMaterial* material);
    void RaiseEvent(const GPUSkinningClip* clip, int frameIndex);
    void UpdateEffectMPB();
    bool CrossFading() const;

    Engine::Ref<Engine::Node> node_;
    Engine::Ref<Engine::Transform> transform_;
    Engine::Ref<Engine::MeshRenderer> mr_;
    Engine::Ref<Engine::MeshFilter> mf_;
    Engine::Ref<GPUSkinningPlayerResources> res_;
    // Effect values are written only when marked, so this block has to keep them between updates;
    // clearing it would lose those not marked again.
    Engine::Ref<Engine::MaterialPropertyBlock> mpb_;
    Engine::Ref<Engine::Material> originMaterial;

    // `time_` is the position in the playing clip. `crossFadeProgress_` counts the time since the
    // fade began and goes on growing after it. `crossFadeTime_` is -1 until the first fade.
    float time_ = 0, timeDiff = 0, crossFadeTime_ = -1, crossFadeProgress_ = 0;
    // Starts at the outgoing clip's time on a switch and keeps advancing, so that clip goes on
    // moving during the fade.
    float lastPlayedTime = 0;
    // Indices into the animation's clips, -1 for none. `lastPlayedClip_` is the clip before the
    // current one; `lastPlayingClip` is the one UpdateMaterial last handled, used to notice a
    // change. The two names are easy to mix up.
    int lastPlayedClip_ = -1, lastPlayingClip = -1, playingClip_ = -1;
    int lastPlayingFrameIndex = -1;
    bool frameUnsent_ = false;  // the current frame was reached while nobody could see it
    // Emptied when the queued clip starts, so it is used once.
    std::string nextClipName;
    bool isNextClipCrossFade = false;
    float m_speed = 1;
    bool m_needLerp = false;
    // Kept as a pair so that a change of blending marks `_BVEffect2` to be sent again.
    BlendType curBlendType = BlendType::BLENDOFF, lastBlendType = BlendType::BLENDOFF;
    float m_frameLerpProgress = 0;

    // The factor is what remains of the duration, not the share dissolved; it counts down.
    float m_dissolveFactor = 0, m_dissolveDuration = 3;
    bool m_isRim = false, m_isRimTex = false;
    Engine::Color m_colorFrom, m_colorTo, m_colorMain;
    Engine::Vector4 m_rimParam;
    bool m_isHighLight = false;
    Engine::Vector2 m_highlightParam1;
    Engine::Color m_highlightColor;
    // Despite the names these are sets of StatusType bits, not counts: switching gray on twice
    // needs one switch off.
    int m_statusEffectCount1 = 0, m_statusEffectCount2 = 0;
    // The first holds 1 or 0 for dissolve, gray and stone, then the bone quality; the second holds
    // the colour mode and the blend type.
    Engine::Vector4 m_effect1BVS, m_effect2BVS;
    Engine::Color m_normalColor{0, 0, 0, 0};
    bool m_isTransparent = false, m_isUI = false;
    Engine::Vector4 m_uiPerspectiveUniforms0, m_uiPerspectiveUniforms1;
    int m_uiClipRefValue = 0, m_uiClipStencilComp = 0, m_uiClipStencilOp = 0,
        m_uiClipStencilReadMask = 0;
    bool m_isUIClip = false, m_isSelfShadow = false, m_isStencilShadow = false;
    Engine::Vector2 m_shadowXZScale;
    Engine::Matrix4x4 m_worldToShadowLocal, m_shadowLocalToWorld;
    int m_stencilShadowRefValue = 0, m_stencilShadowStencilComp = 0, m_stencilShadowStencilOp = 0,
        m_stencilShadowStencilReadMask = 0;
    Engine::Ref<Engine::Texture> m_mainTexture, m_flowTexture;
    // Most are cleared once their values are sent, and the marks of an effect that is off wait
    // until it is on. `m_isDissolvingDirty` differs: it stays set for as long as the dissolve
    // runs.
    bool m_isDissolvingDirty = false, m_isRimDirty = false, m_isHighLightDirty = false,
         m_isUIPerspectiveDirty = false, m_isStencilShadowDirty = false, m_isEffectDirty1 = false,
         m_isEffectDirty2 = false, m_isUIClipDirty = false;
    bool rootMotionEnabled_ = false;
    GPUSKinningCullingMode cullingMode_ = GPUSKinningCullingMode::CullUpdateTransforms;
    bool visible_ = false, lodEnabled = true, isPlaying_ = false;
};

}  // namespace QVGame
