#pragma once
// Clears its trails' points whenever its node is enabled, so a reused effect starts clean.
#include <vector>

#include "particles/TrailRenderer.h"
#include "scene/Component.h"

namespace QVGame {

class TrailRenderAutoClear : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;

protected:
    QV_HIDDEN void OnEnable() override;
};

}  // namespace QVGame
