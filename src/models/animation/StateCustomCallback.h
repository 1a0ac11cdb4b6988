#pragma once
// A behaviour on states of a controller that hands the state's events to callbacks Lua sets.
// Lua tells the behaviours apart by stateName, which gets "_custom" appended when each
// animator's copy is made.
#include <string>

#include "animation/Animator.h"
#include "base/Callback.h"

namespace QVGame {

class StateCustomCallback : public Engine::StateMachineBehaviour {
public:
    using StateCallback = Engine::Callback<void(Engine::Animator*, Engine::AnimatorStateInfo, int)>;

    std::string stateName;
    static std::string s_behaviourFlag;

    void SetStateEnterCallback(StateCallback callback);
    void SetStateUpdateCallback(StateCallback callback);
    void SetStateExitCallback(StateCallback callback);
    void SetStateMoveCallback(StateCallback callback);

    QV_TRANSIENT StateCallback m_stateEnterCallback, m_stateUpdateCallback, m_stateExitCallback,
        m_stateMoveCallback;

    QV_HIDDEN void OnCreated() override;
    QV_HIDDEN void OnStateEnter(Engine::Animator* animator, const Engine::AnimatorStateInfo& info,
                                int layerIndex) override;
    QV_HIDDEN void OnStateUpdate(Engine::Animator* animator, const Engine::AnimatorStateInfo& info,
                                 int layerIndex) override;
    QV_HIDDEN void OnStateExit(Engine::Animator* animator, const Engine::AnimatorStateInfo& info,
                               int layerIndex) override;
    QV_HIDDEN void OnStateMove(Engine::Animator* animator, const Engine::AnimatorStateInfo& info,
                               int layerIndex) override;
};

}  // namespace QVGame
