#include "CameraRig.h"

#include "graphics/Camera.h"
#include "render/camera/CameraManager.h"
#include "render/camera/SceneCameraMover.h"
#include "scene/Layers.h"
#include "scene/Node.h"
#include "scene/Transform.h"
#include "ui/Stage.h"

namespace qvapp {
namespace {

using Engine::Camera;
using Engine::CameraClearFlags;
using Engine::Node;

// Render order by depth.
constexpr float kShadowL1 = -70, kShadowL2a = -60, kShadowL2b = -50, kDepth = -40, kSceneUI = -30,
                kScene = -20, kUI = 0;
// How far behind their rotation node the shadow cameras stand.
constexpr float kShadowBack = 50;

Node* Child(Node* parent, const char* name) {
    auto* n = new Node(name);
    if (parent) n->transform()->SetParent(parent->transform(), false);
    return n;
}

Camera* AddCamera(Node* parent, const char* name, float depth, int mask, CameraClearFlags clear) {
    auto* camera = Child(parent, name)->AddComponent<Camera>();
    camera->depth(depth);
    camera->cullingMask(mask);
    camera->clearFlags(clear);
    camera->backgroundColor({0, 0, 0, 1});
    return camera;
}

int Bit(const char* layer) {
    int l = Engine::Layers::NameToLayer(layer);
    return l < 0 ? 0 : 1 << l;
}

}  // namespace

void BuildCameraRig() {
    // Inactive while it is put together, so that the registry wakes with every reference set.
    auto* rig = new Node("CameraRig");
    rig->SetActive(false);
    auto* manager = rig->AddComponent<QVGame::CameraManager>();
    const int everything = -1;
    const int scene = everything & ~Bit("UI") & ~Bit("FakeShadow");
    const int casters = everything & ~Bit("UI") & ~Bit("NotCastShadow");

    Node* mover = Child(rig, "SceneCameraMover");
    mover->AddComponent<QVGame::SceneCameraMover>();
    Node* shaker = Child(mover, "SceneCameraShaker");
    Node* holder = Child(shaker, "SceneCameraHolder");
    manager->m_sceneCameraMover = mover->transform();
    manager->m_sceneCameraShaker = shaker->transform();
    manager->m_sceneCameraHolder = holder->transform();
    Camera* sceneCamera =
        AddCamera(holder, "SceneCamera", kScene, scene, CameraClearFlags::SolidColor);
    manager->m_sceneCamera = sceneCamera;
    Camera* blur = AddCamera(holder, "BlurCamera", kScene, scene, CameraClearFlags::SolidColor);
    blur->node()->SetActive(false);
    manager->m_blurCamera = blur;
    // The depth camera sees with the scene camera's eyes; its redraw test zeroes its local pose.
    Camera* depth =
        AddCamera(sceneCamera->node(), "DepthCamera", kDepth, scene, CameraClearFlags::SolidColor);
    depth->enabled(false);
    manager->m_depthCamera = depth;
    Camera* reflection = AddCamera(holder, "ReflectionCamera", kDepth, scene & ~Bit("Water"),
                                   CameraClearFlags::SolidColor);
    reflection->enabled(false);
    manager->m_reflectionCamera = reflection;

    Node* moverUI = Child(rig, "SceneCameraMoverUI");
    Node* shakerUI = Child(moverUI, "SceneCameraShakerUI");
    Node* holderUI = Child(shakerUI, "SceneCameraHolderUI");
    manager->m_sceneCameraMoverUI = moverUI->transform();
    manager->m_sceneCameraShakerUI = shakerUI->transform();
    manager->m_sceneCameraHolderUI = holderUI->transform();
    // Draws nothing until scripts give it layers and a capture texture.
    Camera* sceneUI =
        AddCamera(holderUI, "SceneCameraUI", kSceneUI, 0, CameraClearFlags::SolidColor);
    sceneUI->backgroundColor({0, 0, 0, 0});
    manager->m_sceneCameraUI = sceneUI;
    Camera* depthUI =
        AddCamera(sceneUI->node(), "DepthCameraUI", kDepth, 0, CameraClearFlags::SolidColor);
    depthUI->enabled(false);
    manager->m_depthCameraUI = depthUI;

    // The shadow cameras follow the mover and look along their rotation node, from a point far
    // enough back that everything around the view lies between their planes. The level-2
    // cameras keep a zero local pose below their own back node, apart from the snap to whole
    // texels.
    Node* rotationL1 = Child(mover, "ShadowCameraRotationL1");
    Node* rotationL2 = Child(mover, "ShadowCameraRotationL2");
    manager->m_shadowCameraRotationL1 = rotationL1->transform();
    manager->m_shadowCameraRotationL2 = rotationL2->transform();
    Node* backL2 = Child(rotationL2, "ShadowCameraBackL2");
    backL2->transform()->localPosition({0, 0, -kShadowBack});
    Camera* l1 =
        AddCamera(rotationL1, "ShadowCameraL1", kShadowL1, casters, CameraClearFlags::SolidColor);
    l1->transform()->localPosition({0, 0, -kShadowBack});
    Camera* l2a =
        AddCamera(backL2, "ShadowCameraL2a", kShadowL2a, casters, CameraClearFlags::SolidColor);
    Camera* l2b =
        AddCamera(backL2, "ShadowCameraL2b", kShadowL2b, casters, CameraClearFlags::Depth);
    for (Camera* c : {l1, l2a, l2b}) {
        c->orthographic(true);
        c->enabled(false);
        c->farClipPlane(2 * kShadowBack);
        // The farthest depth: nothing drawn there casts.
        c->backgroundColor({1, 1, 1, 1});
    }
    manager->m_shadowCameraL1 = l1;
    manager->m_shadowCameraL2a = l2a;
    manager->m_shadowCameraL2b = l2b;

    Camera* ui = AddCamera(rig, "UICamera", kUI, Bit("UI"), CameraClearFlags::Depth);
    ui->orthographic(true);
    ui->sortByOrderFirst(true);
    manager->m_uiCamera = ui;
    UI::Stage::instance()->camera(ui);

    Camera* model = AddCamera(rig, "ModelCamera", kSceneUI, 0, CameraClearFlags::Depth);
    model->enabled(false);
    manager->m_modelCamera = model->node();
    // Copied by models shown inside the UI for their self shadow.
    Camera* shadowTemplate =
        AddCamera(rig, "ModelShadowTemplate", kShadowL1, casters, CameraClearFlags::SolidColor);
    shadowTemplate->orthographic(true);
    shadowTemplate->node()->SetActive(false);
    manager->m_modelShadowTemplate = shadowTemplate->node();

    rig->SetActive(true);
}

}  // namespace qvapp
