/*
 * Places cutscene actors and effects from their records and parses vector text. Both placement
 * methods look up actors by name through Find and resolve the node to hang on through ParentOf,
 * which searches with GetChildTransform; LoadVector3 stands apart and builds on Split and Number.
 */
#include "effects/cutscene/TimelineHeplerShare.h"

#include <cstdlib>

#include "scene/Transform.h"

namespace QVGame {
namespace {

// Gives null for an unknown name and for an entry whose reference is empty, so callers need one
// test.
Engine::Animator* Find(const std::map<std::string, Engine::Ref<Engine::Animator>>& actors,
                       const std::string& name) {
    auto it = actors.find(name);
    return it == actors.end() ? nullptr : it->second.Get();
}

// parentActor must not be null; both callers check it first. The result is null when no node
// matches.
Engine::Transform* ParentOf(Engine::Animator* parentActor, const std::string& parentNode) {
    Engine::Node* root = parentActor->node();
    if (parentNode.empty()) return root->transform();
    Engine::Node* n = TimelineHeplerShare::GetChildTransform(root, parentNode);
    return n ? n->transform() : nullptr;
}

// Keeps empty pieces: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

float Number(const std::vector<std::string>& parts, size_t i) {
    if (i >= parts.size()) return 0;
    const char* s = parts[i].c_str();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    while (end && *end == ' ') ++end;
    // The whole part must be a number, trailing spaces aside: "1.5 " gives 1.5, "1.5x" gives 0.
    return end == s || (end && *end) ? 0 : v;
}

}  // namespace

void TimelineHeplerShare::UnserializeActors(
    const std::map<std::string, Engine::Ref<Engine::Animator>>& actors,
    const std::vector<ActorData>& records, Engine::Callback<void()> action) {
    if (action) action();
    for (auto& r : records) {
        Engine::Animator* actor = Find(actors, r.actorName);
        if (!actor || r.parentActor.empty()) continue;
        Engine::Animator* parent = Find(actors, r.parentActor);
        if (!parent) continue;
        Engine::Transform* t = actor->transform();
        // Parent first, since the pose set next is relative to it.
        t->SetParent(ParentOf(parent, r.parentNode), false);
        t->localPosition(r.actorPos);
        t->localRotation(Engine::Quaternion::Euler(r.actorRot.x, r.actorRot.y, r.actorRot.z));
    }
}

void TimelineHeplerShare::UnserializeEffects(
    const EffectData& record, Engine::Node* effect,
    const std::map<std::string, Engine::Ref<Engine::Animator>>& actors) {
    if (!effect) return;
    effect->name(record.effectName);
    Engine::Transform* t = effect->transform();
    if (record.parentActor.empty()) {
        t->position(record.effectPos);
        t->rotation(
            Engine::Quaternion::Euler(record.effectRot.x, record.effectRot.y, record.effectRot.z));
    } else {
        Engine::Animator* parent = Find(actors, record.parentActor);
        // With an unknown parent the effect is already renamed, but its pose and scale stay as
        // they were.
        if (!parent) return;
        t->SetParent(ParentOf(parent, record.parentNode), false);
        t->localPosition(record.effectPos);
        t->localRotation(
            Engine::Quaternion::Euler(record.effectRot.x, record.effectRot.y, record.effectRot.z));
    }
    t->localScale(record.effectScale);
}

Engine::Node* TimelineHeplerShare::GetChildTransform(Engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    for (auto& c : node->transform()->children()) {
        Engine::Node* child = c.node().Get();
        // An inactive child hides its whole subtree from the search; the starting node itself is
        // not tested.
        if (!child || !child->activeSelf()) continue;
        if (Engine::Node* found = GetChildTransform(child, name)) return found;
    }
    return nullptr;
}

std::vector<Engine::Vector3> TimelineHeplerShare::LoadVector3(const std::string& text) {
    std::vector<Engine::Vector3> out;
    for (auto& piece : Split(text, '|')) {
        auto parts = Split(piece, ',');
        // "1,2|4" gives (1,2,0) and (4,0,0); parts after the third are ignored. Empty text gives a
        // single zero vector.
        out.emplace_back(Number(parts, 0), Number(parts, 1), Number(parts, 2));
    }
    return out;
}

}  // namespace QVGame
