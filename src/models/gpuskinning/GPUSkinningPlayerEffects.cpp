// The player's status effects and UI display: the setters record values and mark them, and
// UpdateEffectMPB sends what is marked at the end of each update.
#include <algorithm>

#include "graphics/PropertySet.h"
#include "models/gpuskinning/GPUSkinningPlayer.h"

namespace QVGame {
namespace {

using Status = GPUSkinningPlayer::StatusType;

// These ids are looked up once, during static initialisation, so the writes in each update need no
// names.
const int kRimColor = qv::PropertyId("_RimColor");
const int kRimInnerColor = qv::PropertyId("_RimInnerColor");
const int kRimMainColor = qv::PropertyId("_RimMainColor");
const int kRimParam = qv::PropertyId("_RimParam");
const int kHighLightColor = qv::PropertyId("_HighLightColor");
const int kHighLightParams = qv::PropertyId("_HighLightParams");
const int kUIPerspective0 = qv::PropertyId("_UIPerspective0");
const int kUIPerspective1 = qv::PropertyId("_UIPerspective1");
const int kDissolveFactor = qv::PropertyId("_DissolveFactor");
const int kBVEffect1 = qv::PropertyId("_BVEffect1");
const int kBVEffect2 = qv::PropertyId("_BVEffect2");
const int kNormalColor = qv::PropertyId("_NormalColor");

// Touches one bit and leaves the rest: 1 with GRAY on gives 5, and DISSOLVE off then gives 4.
void Flag(int& set, Status bit, bool on) {
    if (on)
        set |= int(bit);
    else
        set &= ~int(bit);
}

bool Has(int set, Status bit) {
    return (set & int(bit)) != 0;
}

}  // namespace

// Stores the remaining part, which Update lowers by twice the step. Duration 3 and ratio 0.25 give
// 2.25, sent as 1 - 2.25 / 3 = 0.25 if no time passes; after 1.125 of playing time it reaches 0
// and the sent value is 1.
void GPUSkinningPlayer::StartDissolve(float duration, float ratio) {
    m_dissolveFactor = (1 - ratio) * duration;
    m_dissolveDuration = duration;
    Flag(m_statusEffectCount1, Status::DISSOLVE, true);
    m_isDissolvingDirty = true;
    m_isEffectDirty1 = true;
}

void GPUSkinningPlayer::StopDissolve() {
    m_isDissolvingDirty = false;
    // A remainder of 0 is sent as 1, but with the DISSOLVE bit off the first component of
    // `_BVEffect1` is 0.
    m_dissolveFactor = 0;
    Flag(m_statusEffectCount1, Status::DISSOLVE, false);
    m_isEffectDirty1 = true;
}

// Takes the remaining part in the unit of the duration, so a larger value means less dissolved.
void GPUSkinningPlayer::UpdateDissolveFactor(float factor) {
    m_dissolveFactor = factor;
}

void GPUSkinningPlayer::SetGray(bool state) {
    Flag(m_statusEffectCount1, Status::GRAY, state);
    m_isEffectDirty1 = true;
}

void GPUSkinningPlayer::SetStone(bool state) {
    Flag(m_statusEffectCount1, Status::STONE, state);
    m_isEffectDirty1 = true;
}

// Plain colour, multiplied colour and alpha share the one `m_normalColor`, so the latest call
// decides its value for all of them, while each keeps its own bit.
void GPUSkinningPlayer::SetColor(const Engine::Color& color, bool state, bool isMul) {
    m_normalColor = color;
    Flag(m_statusEffectCount2, isMul ? Status::COLOR_MUL : Status::COLOR, state);
    m_isEffectDirty2 = true;
}

void GPUSkinningPlayer::SetAlpha(float alpha) {
    // Only the alpha changes; red, green and blue stay as the last colour call left them.
    m_normalColor.a = alpha;
    m_isTransparent = true;
    Flag(m_statusEffectCount2, Status::COLOR_ALPHA, alpha > 0);
    m_isEffectDirty2 = true;
}

// Restores the colour kept in the resources, or leaves it alone when there are none. The COLOR and
// COLOR_MUL bits are not touched.
void GPUSkinningPlayer::ResetColor() {
    if (res_) m_normalColor = res_->originColor;
    m_isTransparent = false;
    Flag(m_statusEffectCount2, Status::COLOR_ALPHA, false);
    m_isEffectDirty2 = true;
}

void GPUSkinningPlayer::StartRim(const Engine::Color& c1, const Engine::Color& c2,
                                 const Engine::Vector4& param, bool isTex) {
    m_colorFrom = c1;
    m_colorTo = c2;
    // The w component is always sent as 0, whatever the caller passes.
    m_rimParam = {param.x, param.y, param.z, 0};
    m_isRimTex = isTex;
    m_isRim = true;
    m_isRimDirty = true;
}

void GPUSkinningPlayer::StartRim(const Engine::Color& c1, const Engine::Color& c2,
                                 const Engine::Color& c3, const Engine::Vector4& param) {
    StartRim(c1, c2, param, false);
    // The two-colour form does not touch this colour, so setting it after that call is enough:
    // nothing is sent before the next update.
    m_colorMain = c3;
}

void GPUSkinningPlayer::StopRim() {
    m_isRim = false;
}

void GPUSkinningPlayer::StartHighLight(const Engine::Vector2& param1, const Engine::Color& color) {
    m_highlightParam1 = param1;
    m_highlightColor = color;
    m_isHighLight = true;
    m_isHighLightDirty = true;
}

void GPUSkinningPlayer::StopHighLight() {
    m_isHighLight = false;
}

// Only the references change here. Update asks for the matching variant and gives it to the
// renderer when it differs from the one in use.
void GPUSkinningPlayer::ChangeTexture(Engine::Texture* mainTexture, Engine::Texture* flowTexture) {
    m_mainTexture = Engine::Ref<Engine::Texture>(mainTexture);
    m_flowTexture = Engine::Ref<Engine::Texture>(flowTexture);
}

void GPUSkinningPlayer::RecoverTexture() {
    m_mainTexture = nullptr;
    m_flowTexture = nullptr;
}

// Ends the effects but not the animation: the current clip goes on, while the queued one is
// dropped. Swapped textures and the transparent state stay; RecoverTexture and ResetColor undo
// those.
void GPUSkinningPlayer::Clear() {
    StopRim();
    StopHighLight();
    StopUI();
    StopDissolve();
    StopStencilShadow();
    SetStone(false);
    SetGray(false);
    // Passes the present colour back in, so that only the COLOR bit changes.
    SetColor(m_normalColor, false, false);
    speed(1);
    nextClipName.clear();
}

void GPUSkinningPlayer::StartUI() {
    m_isUI = true;
}

void GPUSkinningPlayer::StartUI(const Engine::Vector4& u0, const Engine::Vector4& u1) {
    StartUI();
    UpdatePerspective(u0, u1);
}

void GPUSkinningPlayer::StopUI() {
    m_isUI = false;
}

// The mark stays set outside UI display, so values given before StartUI are still sent after it.
void GPUSkinningPlayer::UpdatePerspective(const Engine::Vector4& u0, const Engine::Vector4& u1) {
    m_uiPerspectiveUniforms0 = u0;
    m_uiPerspectiveUniforms1 = u1;
    m_isUIPerspectiveDirty = true;
}

void GPUSkinningPlayer::UpdateClip(int refValue, int comp, int op, int readMask) {
    m_uiClipRefValue = refValue;
    m_uiClipStencilComp = comp;
    m_uiClipStencilOp = op;
    m_uiClipStencilReadMask = readMask;
    m_isUIClip = refValue > 0;
    m_isUIClipDirty = true;
}

void GPUSkinningPlayer::StartStencilShadow(const Engine::Vector2& shadowXZScale,
                                           const Engine::Matrix4x4& w2l,
                                           const Engine::Matrix4x4& l2w) {
    m_shadowXZScale = shadowXZScale;
    m_worldToShadowLocal = w2l;
    m_shadowLocalToWorld = l2w;
    m_isStencilShadow = true;
    m_isStencilShadowDirty = true;
}

// Needs no mark, because these four values are written in each update while the shadow is shown in
// UI display.
void GPUSkinningPlayer::UpdateStencilShadowInfo(int refValue, int comp, int op, int readMask) {
    m_stencilShadowRefValue = refValue;
    m_stencilShadowStencilComp = comp;
    m_stencilShadowStencilOp = op;
    m_stencilShadowStencilReadMask = readMask;
}

void GPUSkinningPlayer::StopStencilShadow() {
    m_isStencilShadow = false;
    m_isStencilShadowDirty = true;
}

// The UI self shadow is never switched on this way; the state stays unused.
void GPUSkinningPlayer::EnableUIShadow(bool enable) {
    (void)enable;
}

// Writes what is marked into the block and hands the block over once at the end. Stencil values go
// to materials instead, so they do not count as written. The blend type has to be settled before
// the second effect vector is built, since it is part of it.
void GPUSkinningPlayer::UpdateEffectMPB() {
    Engine::MaterialPropertyBlock* b = mpb_.Raw();
    bool written = false;
    if (m_isRim && m_isRimDirty) {
        b->SetColor(kRimColor, m_colorFrom);
        b->SetColor(kRimInnerColor, m_colorTo);
        b->SetColor(kRimMainColor, m_colorMain);
        // The textured rim is signalled through x: a parameter of (0.5, 1, 1) goes out as (2, 1,
        // 1, 0).
        if (m_isRimTex) m_rimParam.x = 2;
        b->SetVector(kRimParam, m_rimParam);
        m_isRimDirty = false;
        written = true;
    }
    if (m_isHighLight && m_isHighLightDirty) {
        // The skinning shader reads the two in this arrangement.
        b->SetVector(kHighLightColor, {m_highlightParam1.x, m_highlightParam1.y, 0, 0});
        b->SetColor(kHighLightParams, m_highlightColor);
        m_isHighLightDirty = false;
        written = true;
    }
    // Frame interpolation wins over a cross-fade when both apply.
    curBlendType = m_needLerp && CanLerp() ? BlendType::LERP
                   : CrossFading()         ? BlendType::BLENDON
                                           : BlendType::BLENDOFF;
    if (curBlendType != lastBlendType) {
        lastBlendType = curBlendType;
        // Marks the vector even if no colour changed, as its second component carries the blend
        // type.
        m_isEffectDirty2 = true;
    }
    if (m_isUI) {
        if (m_isUIClipDirty) {
            if (GPUSkinningMaterial* shared = GetCurrentMaterial())
                if (Engine::Material* m = shared->material.Get()) {
                    m->SetFloat("_Stencil", float(m_uiClipRefValue));
                    m->SetFloat("_StencilComp", float(m_uiClipStencilComp));
                    m->SetFloat("_StencilOp", float(m_uiClipStencilOp));
                    m->SetFloat("_StencilReadMask", float(m_uiClipStencilReadMask));
                }
            m_isUIClipDirty = false;
        }
        if (m_isUIPerspectiveDirty) {
            b->SetVector(kUIPerspective0, m_uiPerspectiveUniforms0);
            b->SetVector(kUIPerspective1, m_uiPerspectiveUniforms1);
            m_isUIPerspectiveDirty = false;
            written = true;
        }
        if (m_isStencilShadow) {
            if (m_isStencilShadowDirty) {
                b->SetVector("_StencilShadowXZScale", {m_shadowXZScale.x, m_shadowXZScale.y, 0, 0});
                b->SetMatrix("_WorldToStencilShadowLocal", m_worldToShadowLocal);
                b->SetMatrix("_StencilShadowLocalToWorld", m_shadowLocalToWorld);
                m_isStencilShadowDirty = false;
                written = true;
            }
            // Written in each update, not once, because the renderer's material can change with
            // the texture or effect state and the new one would lack these values.
            if (Engine::Material* m = mr_ ? mr_->sharedMaterial() : nullptr) {
                m->SetFloat("_ShadowStencil", float(m_stencilShadowRefValue));
                m->SetFloat("_ShadowStencilComp", float(m_stencilShadowStencilComp));
                m->SetFloat("_ShadowStencilOp", float(m_stencilShadowStencilOp));
                m->SetFloat("_ShadowStencilReadMask", float(m_stencilShadowStencilReadMask));
            }
        }
    }
    if (m_isEffectDirty1) {
        // Turns the remaining part into the share dissolved: 1.5 of 3 gives 0.5. The countdown
        // goes on below 0, where -0.3 of 3 would give 1.1, so the clamp holds it at 1.
        const float f = std::clamp(
            1 - Engine::Mathf::SafeDivide(m_dissolveFactor, m_dissolveDuration, 0), 0.f, 1.f);
        b->SetFloat(kDissolveFactor, f);
        const int s = m_statusEffectCount1;
        const bool any = s > 0;
        m_effect1BVS = {any && Has(s, Status::DISSOLVE) ? 1.f : 0.f,
                        any && Has(s, Status::GRAY) ? 1.f : 0.f,
                        any && Has(s, Status::STONE) ? 1.f : 0.f,
                        res_ && res_->anim ? float(res_->anim->boneQuality) : 2.f};
        b->SetVector(kBVEffect1, m_effect1BVS);
        m_isEffectDirty1 = false;
        written = true;
    }
    if (m_isEffectDirty2) {
        b->SetColor(kNormalColor, m_normalColor);
        const int s = m_statusEffectCount2;
        float mode = 0;
        if (s > 0) {
            // One mode is sent however many bits are set, multiplied colour first, then plain
            // colour, then alpha: COLOR with COLOR_ALPHA is 80 and gives 2.5.
            if (Has(s, Status::COLOR_MUL))
                mode = 1.5f;
            else if (Has(s, Status::COLOR))
                mode = 2.5f;
            else if (Has(s, Status::COLOR_ALPHA))
                mode = 3.5f;
        }
        // Multiplied colour during a cross-fade goes out as (1.5, 1, 0, 0).
        m_effect2BVS = {mode, float(int(curBlendType)), 0, 0};
        b->SetVector(kBVEffect2, m_effect2BVS);
        m_isEffectDirty2 = false;
        written = true;
    }
    // UpdateMaterial may have handed the block over before these values were written, so it is
    // handed over again, but only if something was added.
    if (written && mr_) mr_->SetPropertyBlock(b);
}

}  // namespace QVGame
