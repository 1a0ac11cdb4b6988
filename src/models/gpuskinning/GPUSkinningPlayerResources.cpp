/*
 * Builds the shared materials of an animation, feeds them the bone texture and drives visibility
 * and level of detail for its instances. GetMaterial makes a material per flag combination on
 * first request, and Update gives it the texture once that has loaded. The first Update of a frame
 * also advances the clock and moves the culling spheres; the culling group then reports changes to
 * OnCullingStateChanged, which shows or hides the player and picks its mesh. What differs between
 * instances goes into a property block through UpdatePlayingData, so they can share a material.
 */
#include "models/gpuskinning/GPUSkinningPlayerResources.h"

#include <algorithm>

#include "core/Memory.h"
#include "graphics/PropertySet.h"
#include "models/gpuskinning/GPUSkinningPlayer.h"
#include "models/gpuskinning/GPUSkinningPlayerMono.h"
#include "render/camera/CameraManager.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {
namespace {

using State = GPUSkinningPlayerResources::MaterialState;

struct Ids {
    int textureMatrix, sizeAndPixels, frameIndex, crossFade, extra;
};

// Looked up once, when the first resources object is made.
const Ids& PropertyIds() {
    static const Ids ids{
        qv::PropertyId("_GPUSkinning_TextureMatrix"),
        qv::PropertyId("_GPUSkinning_TextureSize_NumPixelsPerFrame"),
        qv::PropertyId("_GPUSkinning_FrameIndex_PixelSegmentation"),
        qv::PropertyId("_GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade"),
        qv::PropertyId("_GPUSkinning_Extra_Params")};
    return ids;
}

// The order here is the order of the keywords in a material's name: RIM with ALPHA is 129, and at
// bone quality 2 it is named RIMALPHABONE2.
const std::pair<State, const char*> kStateNames[] = {
    {State::RIM, "RIM"},
    {State::HIGH_LIGHT_ON, "HIGH_LIGHT_ON"},
    {State::IS_UI, "IS_UI"},
    {State::UI_SELF_SHADOW, "UI_SELF_SHADOW"},
    {State::UI_STENCIL_SHADOW, "UI_STENCIL_SHADOW"},
    {State::UI_CLIP, "UI_CLIP"},
    {State::BRIEF_VARIANTS, "BRIEF_VARIANTS"},
    {State::ALPHA, "ALPHA"},
};

}  // namespace

// The order must match GetIndexByQuality.
std::vector<std::string> GPUSkinningPlayerResources::bonekeywords{"BONE2", "BONE3", "BONE4"};
bool GPUSkinningPlayerResources::enableInstancing = true;

GPUSkinningPlayerResources::GPUSkinningPlayerResources() {
    PropertyIds();
}

GPUSkinningPlayerResources::~GPUSkinningPlayerResources() {
    // Covers an object released without Destroy. The group's callback holds a plain pointer to
    // this object, so the group must not outlive it in use.
    if (cullingGroup) cullingGroup->Dispose();
}

float GPUSkinningPlayerResources::Time() const {
    return time_;
}

void GPUSkinningPlayerResources::Time(float value) {
    time_ = value;
}

// The key is the whole flag combination, so RIM and RIM with ALPHA are two materials. The result
// is borrowed from mtrlDict. originMat matters only when a material is built; a cached one is
// returned whatever is passed.
GPUSkinningMaterial* GPUSkinningPlayerResources::GetMaterial(MaterialState state,
                                                             Engine::Material* originMat) {
    auto& slot = mtrlDict[int(state)];
    if (slot) {
        Engine::Material* m = slot->material.Get();
        // Rebuilt only when the main texture it was made with is gone, so a material that
        // never had one is not remade on every update.
        if (m && !(slot->hadMainTexture && !m->mainTexture())) return slot.Raw();
        slot->Destroy();
        slot = nullptr;
    }
    if (!Engine::Object::IsValid(originMat)) return nullptr;
    // Taken from the first source material only; later ones do not change it.
    if (!_isColorInit) {
        originColor = originMat->GetColor("_Color");
        _isColorInit = true;
    }
    Engine::Ref<GPUSkinningMaterial> made(new GPUSkinningMaterial());
    // A copy, so the keywords, queue and shader set below leave the source material as it was.
    Engine::Ref<Engine::Material> m(new Engine::Material(originMat));
    made->material = m;
    made->hadMainTexture = m->mainTexture() != nullptr;
    std::string name;
    for (const auto& [flag, keyword] : kStateNames)
        if (int(state) & int(flag)) {
            m->EnableKeyword(keyword);
            name += keyword;
        }
    const int quality = anim ? anim->boneQuality : 2;
    name += bonekeywords[size_t(GetIndexByQuality(quality))];
    m->EnableKeyword("BONE2");
    m->name(name);
    if (int(state) & int(State::IS_UI)) {
        m->renderQueue(3000);
        // Without the shader in the registry the material keeps its own rather than failing
        // every update of the player.
        static const std::string kStencilShadow = "Hidden/QV/ModelGPUSkinningStencilShadow";
        if ((int(state) & int(State::UI_STENCIL_SHADOW)) &&
            ShaderManager::HasShader(kStencilShadow))
            m->shader(ShaderManager::Get(kStencilShadow));
    } else {
        // Each material outside the UI takes the next queue of the animation's block: with a start
        // of 2630 the first gets 2630 and the second 2631. UI materials share 3000 and use up
        // none.
        m->renderQueue(m_renderQueue++);
    }
    if (int(state) & int(State::ALPHA)) {
        m->SetInt("_ZWrite", 1);
        m->SetInt("_SrcBlend", 5);
        m->SetInt("_DstBlend", 10);
    }
    slot = made;
    return slot.Raw();
}

void GPUSkinningPlayerResources::Update(float deltaTime, GPUSkinningMaterial* mtrl) {
    // However many calls come in a frame, only the first one adds deltaTime. Until the texture is
    // there the clock stands still and the spheres are not moved.
    if (executeOncePerFrame.CanBeExecute() && texture) {
        executeOncePerFrame.MarkAsExecuted();
        time_ += deltaTime;
        UpdateCullingBounds();
    }
    // isInit is set only after the texture and animation are found, so a material asked for early
    // is filled in by a later call.
    if (!mtrl || mtrl->isInit || !texture || !anim) return;
    mtrl->isInit = true;
    const Ids& ids = PropertyIds();
    const float w = float(anim->textureWidth), h = float(anim->textureHeight);
    // Holds width, height, three pixels per bone, and the largest multiple of 3 within the width.
    // With 40 bones and a width of 256 the last two are 120 and 255, since 256 % 3 is 1.
    const Engine::Vector4 size{w, h, float(anim->bones.size() * 3),
                               float(anim->textureWidth - anim->textureWidth % 3)};
    auto apply = [&](Engine::Material* m) {
        if (!m) return;
        m->SetTexture(ids.textureMatrix, texture.Raw());
        m->SetVector(ids.sizeAndPixels, size);
    };
    apply(mtrl->material.Get());
    for (auto& [name, variant] : mtrl->diffTextureMaterials) apply(variant.Get());
}

void GPUSkinningPlayerResources::UpdatePlayingData(
    Engine::MaterialPropertyBlock* mpb, const GPUSkinningClip* playingClip, int frameIndex,
    const GPUSkinningFrame* frame, bool rootMotionEnabled, const GPUSkinningClip* lastPlayedClip,
    int frameIndex_crossFade, float crossFadeTime, float crossFadeProgress,
    float frameBlendFactor) {
    (void)frame;  // no root motion is applied
    (void)rootMotionEnabled;
    if (!mpb || !playingClip) return;
    const Ids& ids = PropertyIds();
    mpb->SetVector(ids.frameIndex,
                   {float(frameIndex), float(playingClip->pixelSegmentation), 0, frameBlendFactor});
    // The check also guards the use of lastPlayedClip, as it is false when there is no earlier
    // clip.
    if (IsCrossFadeBlending(lastPlayedClip, crossFadeTime, crossFadeProgress))
        mpb->SetVector(ids.crossFade,
                       {float(frameIndex_crossFade), float(lastPlayedClip->pixelSegmentation),
                        CrossFadeBlendFactor(crossFadeProgress, crossFadeTime), frameBlendFactor});
}

bool GPUSkinningPlayerResources::IsCrossFadeBlending(const GPUSkinningClip* lastPlayedClip,
                                                     float crossFadeTime,
                                                     float crossFadeProgress) const {
    // The end counts as blending: at progress equal to the fade time the factor is 1.
    return lastPlayedClip && crossFadeTime > 0 && crossFadeProgress <= crossFadeTime;
}

float GPUSkinningPlayerResources::CrossFadeBlendFactor(float crossFadeProgress,
                                                       float crossFadeTime) const {
    // A progress of 0.1 in a fade of 0.4 gives 0.25.
    return std::clamp(Engine::Mathf::SafeDivide(crossFadeProgress, crossFadeTime, 1), 0.f, 1.f);
}

void GPUSkinningPlayerResources::LODSettingChanged(GPUSkinningPlayer* player) {
    if (!player) return;
    if (!player->LODEnabled()) {
        player->SetLODMesh(nullptr);
        return;
    }
    // The position in players is also the sphere index, which is how the distance band is found.
    // Without a culling group the band is 0, the full mesh.
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i] && players[i]->player.Raw() == player) {
            SetLODMeshByDistanceIndex(cullingGroup ? cullingGroup->GetDistance(int(i)) : 0, player);
            return;
        }
}

void GPUSkinningPlayerResources::SetLODMeshByDistanceIndex(int index, GPUSkinningPlayer* player) {
    if (!player) return;
    Engine::Mesh* chosen = mesh.Get();
    if (index >= 1 && anim && !anim->lodMeshes.empty()) {
        // Band 1 is the first LOD mesh, and bands past the end use the last: with two meshes, band
        // 5 gives min(4, 1) = 1. An empty entry falls back to the full mesh.
        const size_t at = std::min(size_t(index - 1), anim->lodMeshes.size() - 1);
        if (Engine::Mesh* lod = anim->lodMeshes[at].Get()) chosen = lod;
    }
    player->SetLODMesh(chosen);
}

// Call after the component was added to players, as the sphere count comes from there. The group
// is made with the first component.
void GPUSkinningPlayerResources::AddCullingBounds() {
    if (!cullingGroup) {
        cullingGroup = Engine::Ref<Engine::CullingGroup>(new Engine::CullingGroup());
        FollowSceneCamera();
        if (anim) cullingGroup->SetBoundingDistances(anim->lodDistances);
        // A plain pointer on purpose: this object owns the group and the group owns the callback,
        // so a counted reference would keep both alive for good.
        RefCounted* raw = this;
        cullingGroup->onStateChanged = [raw](Engine::CullingGroupEvent e) {
            static_cast<GPUSkinningPlayerResources*>(raw)->OnCullingStateChanged(e);
        };
    }
    // A placeholder at the origin with no radius, until UpdateCullingBounds gives it the player's
    // position.
    cullingBounds.Add(Engine::BoundingSphere({0, 0, 0}, 0));
    cullingGroup->SetBoundingSpheres(cullingBounds.buffer);
    cullingGroup->SetBoundingSphereCount(int(players.size()));
}

// Call after the component was erased from players, with the index it had there, so that the
// remaining spheres and components still pair up.
void GPUSkinningPlayerResources::RemoveCullingBounds(int index) {
    cullingBounds.RemoveAt(index);
    if (!cullingGroup) return;
    cullingGroup->SetBoundingSpheres(cullingBounds.buffer);
    cullingGroup->SetBoundingSphereCount(int(players.size()));
}

// The rig's scene camera, followed when it changes (or appears after the group was made).
void GPUSkinningPlayerResources::FollowSceneCamera() {
    // The group must exist; both callers see to that. With no scene camera the group keeps the one
    // it had.
    CameraManager* cameras = CameraManager::instance();
    Engine::Camera* camera = cameras ? cameras->sceneCamera() : nullptr;
    if (!camera || cullingGroup->targetCamera.Raw() == camera) return;
    cullingGroup->targetCamera = Engine::Ref<Engine::Camera>(camera);
    cullingGroup->SetDistanceReferencePoint(camera->transform());
}

void GPUSkinningPlayerResources::UpdateCullingBounds() {
    if (!cullingGroup || !anim) return;
    FollowSceneCamera();
    auto& spheres = cullingGroup->spheres;
    // The smallest of the three sizes, so no list is read or written past its end.
    const size_t n = std::min({players.size(), spheres.size(), size_t(cullingBounds.size)});
    for (size_t i = 0; i < n; ++i) {
        GPUSkinningPlayerMono* mono = players[i].Get();
        const Engine::Vector3 at =
            mono && mono->player ? mono->player->Position() : Engine::Vector3();
        const Engine::BoundingSphere s(at, anim->sphereRadius);
        // Written to both lists, so the next SetBoundingSpheres, when a component comes or goes,
        // passes current positions and not old ones.
        cullingBounds.buffer[i] = s;
        spheres[i] = s;
    }
}

void GPUSkinningPlayerResources::OnCullingStateChanged(Engine::CullingGroupEvent e) {
    // The index comes from the group, so it is checked against the list as it is now.
    if (e.index < 0 || size_t(e.index) >= players.size()) return;
    GPUSkinningPlayerMono* mono = players[size_t(e.index)].Get();
    GPUSkinningPlayer* player = mono ? mono->player.Raw() : nullptr;
    if (!player) return;
    if (e.isVisible) {
        // The mesh is chosen before the player is shown, so it appears with the one for its
        // distance.
        SetLODMeshByDistanceIndex(e.currentDistance, player);
        player->Visible(true);
    } else {
        player->Visible(false);
    }
}

void GPUSkinningPlayerResources::DestroyCullingGroup() {
    if (cullingGroup) cullingGroup->Dispose();
    // Cleared so that the destructor does not dispose it a second time.
    cullingGroup = nullptr;
}

// The map is a member and always there; kept for callers that ask for it.
void GPUSkinningPlayerResources::InitMaterial() {}

// Applies to materials made from now on; those already in mtrlDict keep their queue.
void GPUSkinningPlayerResources::SetRenderQueue(int queue) {
    m_renderQueue = queue;
}

int GPUSkinningPlayerResources::GetIndexByQuality(int quality) const {
    // Any value other than 2 or 3 gives the last index, so the result always fits bonekeywords.
    return quality == 2 ? 0 : quality == 3 ? 1 : 2;
}

// Components may still hold this object through uiRes, so it is emptied here instead of waiting
// for the last reference. The materials go before the texture they were given.
void GPUSkinningPlayerResources::Destroy() {
    anim = nullptr;
    mesh = nullptr;
    cullingBounds.Release();
    DestroyCullingGroup();
    for (auto& [state, m] : mtrlDict)
        if (m) m->Destroy();
    mtrlDict.clear();
    Memory::Destroy(texture.Raw());
    texture = nullptr;
    players.clear();
}

}  // namespace QVGame
