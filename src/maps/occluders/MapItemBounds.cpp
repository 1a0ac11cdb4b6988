/*
 * Fades a map item while it stands between camera and hero, then gives it back its own materials.
 * Start records each renderer's materials and enters its bounds in a shared octree; when
 * CameraRayMarch meets the item there, UpdateMaterial(true) swaps in copies that can fade. Update
 * steps the fade, counts towards destroying the copies and checks the latest hits. Once the item
 * is no longer among them the fade runs backwards, the recorded materials return, and the copies
 * go after releaseTime further steps.
 */
#include "maps/occluders/MapItemBounds.h"

#include <algorithm>

#include "core/Memory.h"
#include "graphics/Shader.h"
#include "maps/occluders/CameraRayMarch.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

int s_fade = -1;
std::map<std::string, std::string> s_replaceMap;

std::vector<std::string>& ArrayProperties() {
    static std::vector<std::string> names = {"_MainColorArray",        "_EmissionColorAddArray",
                                             "_EmissionColorMulArray", "_AmplitudeParamArray",
                                             "_SpecularColorArray",    "_AmbientArray",
                                             "_LambertAmbientArray",   "_Light2ParamsArray"};
    return names;
}

}  // namespace

// Read once here: a later change of the frame limit does not reach items already made.
MapItemBounds::MapItemBounds() : m_frameLimit(CameraRayMarch::frameLimit()) {}
MapItemBounds::~MapItemBounds() = default;

int MapItemBounds::s_fadeId() {
    return s_fade;
}

void MapItemBounds::s_fadeId(int value) {
    s_fade = value;
}

std::vector<std::string> MapItemBounds::s_arrayProperties() {
    return ArrayProperties();
}

void MapItemBounds::s_arrayProperties(const std::vector<std::string>& value) {
    ArrayProperties() = value;
}

std::map<std::string, std::string> MapItemBounds::shaderReplaceMap() {
    return s_replaceMap;
}

void MapItemBounds::shaderReplaceMap(const std::map<std::string, std::string>& value) {
    s_replaceMap = value;
}

// Never deleted, so items destroyed during shutdown can still remove themselves from it.
Engine::BoundsOctree<MapItemBounds*>& MapItemBounds::s_ocTree() {
    static auto* tree = new Engine::BoundsOctree<MapItemBounds*>(15, {0, 0, 0}, 1, 1.25f);
    return *tree;
}

bool MapItemBounds::isReplaced() const {
    return m_isReplaced;
}

void MapItemBounds::Start() {
    // One octree entry per renderer, all under the same item, so one line can meet an item several
    // times. The bounds are those at start and are not refreshed here.
    for (auto* r : node()->GetComponentsInChildren<Engine::Renderer>(false)) {
        oldMaterials.push_back({r, r->sharedMaterials()});
        s_ocTree().Add(this, r->bounds());
    }
    s_fade = Engine::Shader::PropertyToID("_SceneFadeProgress");
}

void MapItemBounds::Update() {
    // The fade comes first, so the frame that ends a revert already counts as the first of
    // releaseTime.
    DoFadeInOut();
    DoRelease();
    DoRayMarch();
}

void MapItemBounds::OnDestroyed() {
    // Must run before oldMaterials is cleared, as it puts the materials back from that list.
    DoRealRelease();
    oldMaterials.clear();
    // The tree holds bare pointers; an entry left behind would give CameraRayMarch a destroyed
    // item.
    s_ocTree().Remove(this);
}

void MapItemBounds::UpdateMaterial(bool replace) {
    // A request during a running fade is dropped, not queued. It is made again by a later ray
    // test, or by DoRayMarch when the item is no longer met.
    if (m_isFading || m_isReverting || replace == m_isReplaced) return;
    m_isReplaced = replace;
    if (!replace) {
        m_isReverting = true;
        m_isFading = false;
        m_releaseCounter = 0;
        m_fadeProgress = fadeFrame;
        return;
    }
    for (auto& own : oldMaterials) {
        if (!own.renderer) continue;
        Engine::Material* first = own.materials.empty() ? nullptr : own.materials.front().Get();
        auto copy = GetNewMaterial(own.renderer.Get(), first);
        own.renderer->sharedMaterials({copy});
    }
    m_fadeProgress = 0;
    m_isReverting = false;
    m_isFading = true;
    // Cancels a pending release, so an item met again soon reuses the copies GetNewMaterial still
    // holds.
    m_isReleasing = false;
}

Engine::Ref<Engine::Material> MapItemBounds::GetNewMaterial(Engine::Renderer* r,
                                                            Engine::Material* oldMat) {
    // One copy per renderer, kept until DoRealRelease.
    for (auto& [renderer, copy] : newMaterials)
        if (renderer.Raw() == r && copy) return copy;
    if (!oldMat) return nullptr;
    Engine::Ref<Engine::Material> copy(new Engine::Material(oldMat));
    copy->SetInt("_SrcBlend", 5);
    copy->SetInt("_DstBlend", 10);
    copy->SetInt("_ZWrite", 0);
    copy->renderQueue(3000);
    for (auto& name : ArrayProperties()) {
        // An array's length sits in a companion property, such as "_AmbientArray_Num". Without it,
        // or with a length of 0 or less, the array is not carried over.
        std::string count = name + "_Num";
        if (!oldMat->HasProperty(count)) continue;
        int n = oldMat->GetInt(count);
        if (n <= 0) continue;
        copy->SetInt(count, n);
        copy->SetVectorArray(name, oldMat->GetVectorArray(name));
    }
    newMaterials.emplace_back(r, copy);
    return copy;
}

void MapItemBounds::WriteFade(float progress) {
    // With fadeFrame 10, progress 3 gives 0.7. Fading out takes one step past fadeFrame, to 11,
    // where the formula gives -0.1; minAlpha is the floor for that.
    float v = 1 - Engine::Mathf::SafeDivide(progress, fadeFrame);
    if (v < minAlpha) v = minAlpha;
    for (auto& own : oldMaterials) {
        if (!own.renderer) continue;
        // During a fade the renderer holds the copy, so the value does not reach the item's own
        // material.
        if (auto* m = own.renderer->sharedMaterial()) m->SetFloat(s_fade, v);
    }
}

void MapItemBounds::DoFadeInOut() {
    if (m_isReverting) {
        float p = m_fadeProgress - 1;
        m_fadeProgress = p;
        // The last step back writes no value: the recorded materials replace the copies instead,
        // which then wait in newMaterials for DoRelease.
        if (p <= 0) {
            DoRevertMaterial();
            m_isReverting = false;
            m_isReleasing = true;
            m_releaseCounter = 0;
        } else {
            WriteFade(p);
        }
        return;
    }
    if (!m_isFading) return;
    if (m_fadeProgress > fadeFrame) {
        m_isFading = false;
        return;
    }
    float p = m_fadeProgress + 1;
    m_fadeProgress = p;
    WriteFade(p);
}

void MapItemBounds::PutBackOwn() {
    for (auto& own : oldMaterials)
        if (own.renderer) own.renderer->sharedMaterials(own.materials);
}

void MapItemBounds::DoRevertMaterial() {
    PutBackOwn();
}

void MapItemBounds::DoRelease() {
    if (!m_isReleasing) return;
    if (++m_releaseCounter >= releaseTime) DoRealRelease();
}

void MapItemBounds::DoRealRelease() {
    m_isReleasing = false;
    // Released or destroyed while faded: the renderers would keep copies about to die.
    if (m_isReplaced || m_isFading || m_isReverting) {
        PutBackOwn();
        m_isReplaced = m_isFading = m_isReverting = false;
    }
    for (auto& [renderer, copy] : newMaterials) Memory::Destroy(copy.Get());
    newMaterials.clear();
}

void MapItemBounds::DoRayMarch() {
    if (!m_isReplaced) return;
    // With a limit of 8, eight updates only count and the ninth looks at the hits.
    if (m_frameNum < m_frameLimit) {
        ++m_frameNum;
        return;
    }
    m_frameNum = 0;
    CameraRayMarch* march = CameraRayMarch::instance();
    if (!march) return;
    auto& hits = march->hitCache;
    bool hit =
        std::any_of(hits.begin(), hits.end(), [this](const auto& h) { return h.Raw() == this; });
    if (!hit) UpdateMaterial(false);
}

void MapItemBounds::UpdateShaderReplaceMap(const std::string& oldName, const std::string& newName) {
    // Adds but does not overwrite: a second call with the same oldName keeps the first newName.
    s_replaceMap.emplace(oldName, newName);
}

}  // namespace QVGame
