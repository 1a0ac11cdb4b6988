#pragma once
// The in-app browser Lua can reach. This build has no browser: every operation does nothing
// (GoBack answers false), and a hot patch can give any of them a body.
#include <string>

#include "base/Callback.h"
#include "scene/Component.h"

namespace QVGame {

class QVBrowser : public Engine::Component {
public:
    void Resize(int width, int height);
    void SetUrl(const std::string& url);
    void EvalJS(const std::string& scripts);
    void EvalJSCSP(const std::string& scripts);
    void RegisterFunction(const std::string& functionName,
                          Engine::Callback<void(std::string)> callback);
    bool GoBack();

protected:
    void Awake() override;
};

}  // namespace QVGame
