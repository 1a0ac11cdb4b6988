#pragma once
// Operations for Lua over the scene, the screen and the UI: head plates kept over 3D points,
// conversions between world, screen and UI positions while the scene renders into a scaled
// target, picks under a screen point, copies of textures and UI texture regions, the
// full-screen background quad built from UI images, and small helpers. Screen points have their
// origin at the bottom left, UI positions at the top left of the UI root. Missing arguments are
// answered with none, false or no action. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/Camera.h"
#include "graphics/RenderTexture.h"
#include "graphics/Texture2D.h"
#include "physics/Physics.h"
#include "scene/Node.h"
#include "ui/Image.h"
#include "ui/Sprite.h"

namespace QVGame {

class PublicUtil {
public:
    static float screenWidthRatio;
    static float screenHeightRatio;
    // The ray picks' shared buffer of 20 hits, and their default mask: every layer but "Hero".
    QV_HIDDEN static std::vector<Engine::RaycastHit> s_hitInfos;
    static int s_layerMask;

    static void UpdateScreenRatio();
    static Engine::Vector2 WorldToScreenPoint(Engine::Camera* camera,
                                              const Engine::Vector3& position);
    static Engine::Vector3 ScreenToWorldPoint(Engine::Camera* camera, const Engine::Vector2& uiPos);
    static Engine::Vector2 GetScreenPosition(const Engine::Vector3& position,
                                             Engine::Camera* camera);

    // Moves the plate over the point only when it moved more than 0.01, and then sorts plates
    // lower on the screen over those above them.
    static void SetUIPosCamera(UI::Element* headwear, Engine::Camera* camera, float x, float y,
                               float z);
    static void SetUIPos(UI::Element* headwear, float x, float y, float z);
    // Lists shorter than the plates' stop the walk at their end.
    static void SetUIPosEx(const std::vector<Engine::Ref<UI::Element>>& headwearList,
                           const std::vector<Engine::Vector3>& posList);
    static void SetUIPosByTransform(Engine::Transform* transform, UI::Element* headwear);
    static void SetUIPosByTransformCamera(Engine::Transform* transform, UI::Element* headwear,
                                          Engine::Camera* camera);
    static void SetUIPosByTransformEx(
        const std::vector<Engine::Ref<UI::Element>>& headwearList,
        const std::vector<Engine::Ref<Engine::Transform>>& transformList);
    static void SetUIPosByTransformExCamera(
        const std::vector<Engine::Ref<UI::Element>>& headwearList,
        const std::vector<Engine::Ref<Engine::Transform>>& transformList,
        const std::vector<Engine::Ref<Engine::Camera>>& cameraList);

    // The objects under a screen point, in the order found, at most 20; none for no hit.
    static std::optional<std::vector<Engine::Ref<Engine::Node>>> RaycastNonAlloc(
        Engine::Camera* camera, const Engine::Vector3& mousePosition);
    static std::optional<std::vector<Engine::Ref<Engine::Node>>> RaycastNonAllocWithLayer(
        Engine::Camera* camera, const Engine::Vector3& mousePosition, int layerMask);

    // A quarter turn: source pixel (x, y) goes to (y, W - 1 - x).
    static Engine::Ref<Engine::Texture2D> Texture2DRotate(Engine::Texture2D* ori);
    // A region (texture pixels from the bottom left) of any texture, drawn and read back; a
    // region outside the texture raises.
    static Engine::Ref<Engine::Texture2D> Texture2Texture2d(Engine::Texture* texture,
                                                            const UI::Rect& rect);
    static Engine::Ref<Engine::Texture2D> CopyOrCutTexture2d(Engine::Texture2D* source,
                                                             const UI::Rect& cutScope,
                                                             const UI::Rect& targetScope);
    static Engine::Ref<Engine::Texture2D> CaptureTexture2d(Engine::Texture2D* source);
    static Engine::Ref<Engine::Texture2D> RenderTexture2Texture2d(Engine::RenderTexture* rt);
    static Engine::Ref<Engine::Texture2D> CaptureRenderTexture(Engine::RenderTexture* rt);
    // The UI texture's region, upright.
    static Engine::Ref<Engine::Texture2D> UiTexture2Texture2d(UI::UiTexture* texture);
    static Engine::Ref<UI::Sprite> Texture2Sprite(Engine::Texture2D* t2d);
    static Engine::Ref<UI::Sprite> UiTexture2Sprite(UI::UiTexture* texture);
    static Engine::Ref<UI::Sprite> UiTexture2SpriteWithoutRotation(UI::UiTexture* texture);

    // A quad behind everything on background showing image1's texture and, blended over it,
    // image2's, cut to what image shows of them.
    static void SetRendererTextureBackground(Engine::Camera* camera, Engine::Node* background,
                                             UI::Image* image, float width, float height,
                                             UI::Image* image1, UI::Image* image2);
    // The UV rectangle of a local rectangle of an image; uv gets its corners from the bottom
    // left clockwise (rotated with the region when the texture is stored rotated).
    static UI::Rect GetImageUVRect(UI::Image* image, const UI::Rect& localRect,
                                   QV_OUT std::vector<Engine::Vector2>& uv);

    static void SetBoxColliderEnabled(Engine::Node* obj, bool enabled);
    static Engine::Node* AddMeshCollider(Engine::Node* obj);
    static Engine::Node* GetBoxColliderGameObjInChild(Engine::Node* gameObject);
    static void SetRigidBodyEnabled(Engine::Node* obj, bool enabled);
    static void SetTimeScale(float timeScale);

    static void CloseSkillEffectExtension(Engine::Node* obj);
    static void OpenSkillEffectExtension(Engine::Node* obj);
    static bool IsNull(Engine::Object* obj);
    static bool EqualsNull(Engine::Object* obj);
    static bool HasComponent(Engine::Node* obj, const Engine::TypeInfo* type);
    static void Follow(Engine::Node* a, Engine::Node* b);
    static void MakeForward(const Engine::Vector3& direction, Engine::Node* go);
    static void TanRotate(const Engine::Vector3& a, const Engine::Vector3& b, float angle,
                          Engine::Node* obj);
    static Engine::Node* FindChildByName(Engine::Node* root, const std::string& name);
    static void DestroyChildren(Engine::Node* go);
    static void HideInvalidMaterialRender(Engine::Node* go, bool isDel);
    static void EnableMaterialsKeywords(Engine::Node* go, const std::string& key, bool enable,
                                        bool includeDeactive);
    static void DisableSim3d(Engine::Node* go, bool includeDeactive);

    static std::string RandomAccountId();
    static std::string RandomChineseName(int count);
    static int GetProcessAmount();
    static std::optional<std::string> GetUiComponentUniquePath(UI::Element* component);
    // An empty pattern raises: it would match everywhere.
    static std::string StringReplace(const std::string& str, const std::string& src,
                                     const std::string& dst);
};

}  // namespace QVGame
