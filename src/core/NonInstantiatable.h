#pragma once
#include "scene/Component.h"

namespace QVGame {

// Marks an object that must not be copied: a copy made after the original started logs an
// error when the copy starts.
class NonInstantiatable : public Engine::Component {
protected:
    void Start() override;
    void OnCopied(const Engine::Component& original) override;

private:
    bool m_inited = false;  // stored with the object, so a copy carries it
};

}  // namespace QVGame
