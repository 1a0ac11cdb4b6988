#pragma once
// Receives the clip events "OnCallString" and "OnCallObject" of the animator beside it and
// passes them to the two callbacks that Lua registers for every model at once.
#include <string>

#include "base/Callback.h"
#include "scene/Component.h"

namespace QVGame {

class AnimatorCallbackListener : public Engine::Component {
public:
    static Engine::Callback<void(std::string)> s_onStrCall;
    static Engine::Callback<void(Engine::Object*)> s_onObjCall;

    static void RegisterCallback(Engine::Callback<void(std::string)> action1,
                                 Engine::Callback<void(Engine::Object*)> action2);
    static void UnRegisterCallback();
    void OnCallString(const std::string& arg);
    void OnCallObject(Engine::Object* arg);
};

}  // namespace QVGame
