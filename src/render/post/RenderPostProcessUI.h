#pragma once
// On the UI camera: blooms the whole final image, the processed scene with the UI over it.
// Forwards the camera's frame to its RenderPostProcessUIHelper.
#include "graphics/Camera.h"
#include "render/post/RenderPostProcessUIHelper.h"
#include "scene/Component.h"

namespace QVGame {

class RenderPostProcessUI : public Engine::Component {
public:
    RenderPostProcessUI();
    ~RenderPostProcessUI() override;

    // True from the first run of such a component until it is destroyed.
    QV_PROPERTY static bool hasUIPostProcess();
    QV_PROPERTY RenderPostProcessUIHelper* helper() const;
    QV_PROPERTY bool isBloomEnabled() const;
    QV_PROPERTY void isBloomEnabled(bool value);

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    Engine::Ref<RenderPostProcessUIHelper> m_helper;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Callback<void(Engine::Camera*)> m_preRender, m_postRender;
};

}  // namespace QVGame
