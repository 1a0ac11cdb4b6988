#include "core/NonInstantiatable.h"

#include "base/Log.h"

namespace QVGame {

void NonInstantiatable::Start() {
    if (m_inited) qv::LogError("这个对象不可实例化");
    m_inited = true;
}

void NonInstantiatable::OnCopied(const Engine::Component& original) {
    // Private, so the stored fields that a copy takes over do not include it.
    m_inited = static_cast<const NonInstantiatable&>(original).m_inited;
}

}  // namespace QVGame
