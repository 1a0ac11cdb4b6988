/*
 * Both Add forms find or create the node's cleaner and hand it objects, which OnDestroyed later
 * destroys.
 */
#include "core/AutoClean.h"

#include <algorithm>

#include "base/Error.h"
#include "core/Memory.h"

namespace QVGame {
namespace {

AutoClean* CleanerOf(Engine::Node* node) {
    if (!Engine::Object::IsValid(node))
        throw Engine::ArgumentError("AutoClean.Add: the node is null");
    return node->GetOrAddComponent<AutoClean>();
}

}  // namespace

void AutoClean::Add(Engine::Node* node, Engine::Object* obj) {
    CleanerOf(node)->Register(obj);
}

void AutoClean::Add(Engine::Node* node, const std::vector<Engine::Object*>& objs) {
    // Fetched before the loop, so an empty list still leaves the node with a cleaner.
    AutoClean* cleaner = CleanerOf(node);
    for (auto* obj : objs) cleaner->Register(obj);
}

void AutoClean::Register(Engine::Object* obj) {
    if (!obj) return;
    auto same = [obj](const Engine::Ref<Engine::Object>& o) { return o.Raw() == obj; };
    if (std::none_of(m_objs.begin(), m_objs.end(), same)) m_objs.emplace_back(obj);
}

void AutoClean::OnDestroyed() {
    // The list is moved out first, so a Register call made during the destruction cannot disturb
    // the loop.
    auto objs = std::move(m_objs);
    m_objs.clear();
    for (auto& obj : objs) Memory::Destroy(obj.Get());
}

}  // namespace QVGame
