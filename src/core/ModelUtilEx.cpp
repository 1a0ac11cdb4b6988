#include "core/ModelUtilEx.h"

#include <cmath>
#include <limits>

#include "base/Error.h"
#include "models/effects/CutSkillComponent.h"
#include "scene/Transform.h"

namespace QVGame {

void ModelUtilEx::CutEffect(Engine::Node* effect, float time, float speed) {
    if (!effect) throw Engine::ArgumentError("ModelUtilEx.CutEffect: the effect is null");
    if (time <= 0 && std::fabs(speed - 1) < std::numeric_limits<float>::denorm_min()) return;
    auto* cut = effect->GetComponent<CutSkillComponent>();
    if (!cut) cut = effect->AddComponent<CutSkillComponent>();
    cut->Cut(time, speed);
}

}  // namespace QVGame
