#pragma once
// Sits on a camera that renders into a texture. After the camera renders it runs the custom
// action when one is set, else marks the parts of the texture's contents that the flags name
// as no longer needed. Discarding is a promise to the device, never a change of what is seen.
#include "base/Callback.h"
#include "graphics/Camera.h"
#include "graphics/RenderTexture.h"
#include "scene/Component.h"

namespace QVGame {

class CameraTargetStoreAction : public Engine::Component {
public:
    CameraTargetStoreAction();
    ~CameraTargetStoreAction() override;

    static CameraTargetStoreAction* GetOrCreate(Engine::Node* node);

    bool discardColor = false;
    bool discardDepth = false;
    QV_PROPERTY Engine::RenderTexture* targetTexture() const;
    QV_PROPERTY void targetTexture(Engine::RenderTexture* value);
    QV_PROPERTY Engine::Callback<void()> custom() const;
    QV_PROPERTY void custom(Engine::Callback<void()> value);

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnPostRender(Engine::Camera* camera);
    Engine::Ref<Engine::RenderTexture> m_targetTexture;
    Engine::Callback<void()> m_custom;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Callback<void(Engine::Camera*)> m_handler;
};

}  // namespace QVGame
