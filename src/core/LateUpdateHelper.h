#pragma once
#include "base/Callback.h"
#include "scene/Component.h"

namespace QVGame {

// Runs one action in every late update, for code that has no component of its own there.
class LateUpdateHelper : public Engine::Component {
public:
    // Replaces the action; none stops it.
    void SetLateUpdateFunc(Engine::Callback<void()> func);

protected:
    void LateUpdate() override;

private:
    Engine::Callback<void()> m_func;
};

}  // namespace QVGame
