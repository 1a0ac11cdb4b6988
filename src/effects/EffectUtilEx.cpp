#include "effects/EffectUtilEx.h"

#include <algorithm>
#include <map>

#include "animation/Animator.h"
#include "core/Timer.h"
#include "graphics/MaterialPropertyBlock.h"
#include "particles/ParticleSystem.h"
#include "scene/Time.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

// Renderers that have their own material copies. Dead ones are forgotten, so a new renderer
// that happens to reuse nothing of an old one still gets copies.
std::vector<Engine::Ref<Engine::Renderer>>& s_effectMap() {
    static std::vector<Engine::Ref<Engine::Renderer>> map;
    return map;
}

// The shift that hiding gave a node, taken back exactly when it is shown.
std::map<int, std::pair<Engine::Ref<Engine::Node>, float>>& Shifts() {
    static std::map<int, std::pair<Engine::Ref<Engine::Node>, float>> shifts;
    return shifts;
}

}  // namespace

std::optional<std::vector<Engine::Ref<Engine::Material>>> EffectUtilEx::GetMaterials(
    Engine::Renderer* renderer) {
    if (!renderer) return std::nullopt;
    auto& map = s_effectMap();
    std::erase_if(map, [](const auto& r) { return !r; });
    bool copied = std::any_of(map.begin(), map.end(),
                              [renderer](const auto& r) { return r.Raw() == renderer; });
    if (!copied) {
        auto mats = renderer->sharedMaterials();
        for (auto& m : mats)
            if (m) m = Engine::Ref<Engine::Material>(new Engine::Material(m.Get()));
        renderer->sharedMaterials(mats);
        map.emplace_back(renderer);
    }
    return renderer->sharedMaterials();
}

void EffectUtilEx::SetAlpha(Engine::Node* node, float alpha) {
    if (!node) return;
    Engine::Ref<Engine::MaterialPropertyBlock> block(new Engine::MaterialPropertyBlock());
    for (auto* r : node->GetComponentsInChildren<Engine::Renderer>(false)) {
        r->GetPropertyBlock(block.Get());
        block->SetColor("_UiTintColor", Engine::Color(1, 1, 1, alpha));
        r->SetPropertyBlock(block.Get());
    }
}

int EffectUtilEx::TweenAlpha(Engine::Node* node, float from, float to, float fadeTime) {
    if (!node) return -1;
    SetAlpha(node, from);
    Timer* timer = Timer::instance();
    if (!timer) return -1;
    if (!(fadeTime > 0)) {
        SetAlpha(node, to);
        return -1;
    }
    struct Fade {
        float from, to, fadeTime, time = 0;
        Engine::Ref<Engine::Node> node;
        int timer = -1;
    };
    auto fade =
        std::make_shared<Fade>(Fade{from, to, fadeTime, 0, Engine::Ref<Engine::Node>(node)});
    fade->timer = timer->ScheduleEachFrame(Timer::Action([fade] {
        float x = fade->time / fade->fadeTime;
        float k = fade->from > fade->to ? x * x * x : (x - 1) * (x - 1) * (x - 1) + 1;
        SetAlpha(fade->node.Get(), fade->from + (fade->to - fade->from) * k);
        fade->time += Engine::Time::deltaTime();
        if (fade->time > fade->fadeTime) {
            if (Timer* t = Timer::instance()) t->Unschedule(fade->timer);
            SetAlpha(fade->node.Get(), fade->to);
        }
    }));
    return fade->timer;
}

void EffectUtilEx::SetEffectVisible(Engine::Node* node, bool show, int distance) {
    if (!node) return;
    auto animators = node->GetComponentsInChildren<Engine::Animator>(false);
    if (animators.empty()) {
        node->SetActive(show);
        return;
    }
    for (auto* a : animators) {
        a->enabled(show);
        if (show) a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0);
    }
    for (auto* ps : node->GetComponentsInChildren<Engine::ParticleSystem>(false)) {
        if (show) {
            ps->time(0);
            ps->Play(false);
        } else {
            ps->Clear(false);
            ps->Stop(false);
        }
    }
    auto& shifts = Shifts();
    std::erase_if(shifts, [](const auto& e) { return !e.second.first; });
    Engine::Vector3 p = node->transform()->localPosition();
    auto it = shifts.find(node->GetInstanceID());
    float d = float(distance);
    if (show) {
        if (it == shifts.end()) return;
        p.x -= it->second.second;
        shifts.erase(it);
    } else {
        if (it != shifts.end() || !(p.x < d)) return;
        p.x += d;
        shifts[node->GetInstanceID()] = {Engine::Ref<Engine::Node>(node), d};
    }
    node->transform()->localPosition(p);
}

void EffectUtilEx::SetNodeLayer(Engine::Node* node, int layer) {
    if (!node) return;
    node->layer(layer);
    for (auto& c : node->transform()->children()) SetNodeLayer(c.node().Get(), layer);
}

void EffectUtilEx::SetNodeWithParent(Engine::Node* node, Engine::Node* other) {
    if (node && other) SetNodeLayer(node, other->layer());
}

void EffectUtilEx::SetEffectEmissionEnabled(Engine::Node* node, bool enabled) {
    if (!node) return;
    auto* ps = node->GetComponent<Engine::ParticleSystem>();
    if (!ps) {
        auto below = node->GetComponentsInChildren<Engine::ParticleSystem>(false);
        if (!below.empty()) ps = below.front();
    }
    if (ps) ps->emissionEnabled = enabled;
}

void EffectUtilEx::SetEffectEmissionsEnabled(Engine::Node* node, bool enabled) {
    if (!node) return;
    for (auto* ps : node->GetComponentsInChildren<Engine::ParticleSystem>(false))
        SetEffectEmissionEnabled(ps->node(), enabled);
}

}  // namespace QVGame
