/*
 * Holds one replaceable callback and calls it on every late update while set.
 */
#include "core/LateUpdateHelper.h"

namespace QVGame {

void LateUpdateHelper::SetLateUpdateFunc(Engine::Callback<void()> func) {
    m_func = std::move(func);
}

void LateUpdateHelper::LateUpdate() {
    if (m_func) m_func();
}

}  // namespace QVGame
