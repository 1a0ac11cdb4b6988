/*
 * Holds the registered cuts in m_delaySet and counts them up each frame. PollDelay only moves due
 * cuts into m_delayFinish, and PollFinish then shows their nodes and removes them from the set.
 * GetInstance finds or makes the single manager, and a quitting flag shared by the process closes
 * that access once the manager is destroyed.
 */
#include "effects/timing/EffectDelayManager.h"

#include <algorithm>

#include "scene/Node.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace QVGame {
namespace {

Engine::Ref<EffectDelayManager>& Instance() {
    static Engine::Ref<EffectDelayManager> instance;
    return instance;
}

bool& Quitting() {
    static bool quitting = false;
    return quitting;
}

}  // namespace

EffectDelayManager* EffectDelayManager::GetInstance() {
    // Cuts destroyed during shutdown still ask for the manager; null keeps them from creating a
    // new node then.
    if (Quitting()) return nullptr;
    auto& instance = Instance();
    if (!instance) {
        // A manager already present in the world is adopted before a new one is made.
        auto found = Engine::World::Get().FindComponentsOf<EffectDelayManager>();
        if (!found.empty()) {
            instance = Engine::Ref<EffectDelayManager>(found.front().Get());
        } else {
            auto* node = new Engine::Node("EffectDelayManager");
            instance = Engine::Ref<EffectDelayManager>(node->AddComponent<EffectDelayManager>());
        }
    }
    return instance.Get();
}

void EffectDelayManager::Awake() {
    // A manager that awakes after an earlier one was destroyed opens access again.
    Quitting() = false;
}

void EffectDelayManager::OnDestroyed() {
    // Destroying a surplus manager leaves the registered one in use.
    if (Instance().Raw() == this) {
        Instance() = nullptr;
        Quitting() = true;
    }
}

void EffectDelayManager::InvokeDelay(EffectDelayCut* cut) {
    if (!cut) return;
    // Returning early keeps the elapsed time and speed of a cut that is already counting.
    for (auto& c : m_delaySet)
        if (c.Raw() == cut) return;
    cut->curTime = 0;
    cut->curSpeed = 1;
    m_delaySet.emplace_back(cut);
    cut->node()->SetActive(false);
}

void EffectDelayManager::CancelDelay(EffectDelayCut* cut) {
    std::erase_if(m_delaySet, [cut](const auto& c) { return c.Raw() == cut; });
}

int EffectDelayManager::pendingCount() const {
    return int(m_delaySet.size());
}

void EffectDelayManager::Update() {
    PollDelay();
    PollFinish();
}

void EffectDelayManager::PollDelay() {
    float dt = Engine::Time::deltaTime();
    for (auto& cut : m_delaySet) {
        if (!cut) continue;
        // At speed 2 a delayTime of 1 is due after half a second of game time.
        cut->curTime += dt * cut->curSpeed;
        // Due cuts are queued because showing a node can run code that registers further cuts,
        // which must not change m_delaySet during this loop.
        if (cut->delayTime <= cut->curTime) m_delayFinish.push_back(cut);
    }
}

// Activating first: the enable that follows finds the cut still registered and leaves it.
void EffectDelayManager::PollFinish() {
    while (!m_delayFinish.empty()) {
        Engine::Ref<EffectDelayCut> cut = m_delayFinish.front();
        m_delayFinish.pop_front();
        if (cut && cut->node()) cut->node()->SetActive(true);
        CancelDelay(cut.Raw());
    }
    // Cuts that were destroyed while waiting leave empty references, which are swept out here.
    std::erase_if(m_delaySet, [](const auto& c) { return !c; });
}

}  // namespace QVGame
