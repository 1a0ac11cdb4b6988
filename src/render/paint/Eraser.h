#pragma once
// Scratches away a model's texture on the CPU: SetTarget copies the main texture of the
// target's first material into a texture of its own, and each stroke sets the alpha of the
// pixels inside a circular brush to zero, optionally smoothing the edge of what it erased, and
// uploads the copy once per call. Stroke points are in paint space (SetPaintSize); (0, 0)
// means no previous point, and points that are not finite are ignored. A brush of size 0 or
// less erases one stamp per call.
#include <set>
#include <utility>
#include <vector>

#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/Texture2D.h"
#include "scene/Component.h"
#include "scene/Transform.h"
#include "scene/Tween.h"

namespace QVGame {

class Eraser : public Engine::Component {
public:
    Eraser();
    ~Eraser() override;

    // Radius of the edge smoothing in pixels; 0 switches it off.
    QV_PROPERTY static int s_BLUR_RANGE();
    QV_PROPERTY static void s_BLUR_RANGE(int value);

    void SetTarget(Engine::Transform* target);
    void SetTargetNode(Engine::Node* target);
    void SetPaintSize(int s1, int s2);
    void SetBrushSize(float size, int divide);
    void SmothErase(float x, float y);
    // The fraction of the copy's pixels whose alpha is 0 or less.
    float GetProgress();
    Engine::Ref<Engine::Tween> FadeOut(float duration);
    void ReleaseTouch();
    void ReleaseTarget();

    QV_PROPERTY Engine::Texture2D* targetTexture() const;

protected:
    void OnDestroyed() override;

private:
    using DirtyList = std::vector<std::pair<int, int>>;
    void Erase(float x, float y, DirtyList* dirtyList, std::set<long long>* dirtyFlags);
    void Smooth(const DirtyList& dirty);
    void Upload();

    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Engine::Material> _targetMaterial;
    Engine::Ref<Engine::Texture2D> _targetTexture;
    std::vector<Engine::Color> _oriColors;
    float _brushSize = 10;
    float _brushSizeD10 = 1;
    float _lastPointX = 0, _lastPointY = 0;
    int m_width = 0, m_height = 0;
    DirtyList _dirtyIndexList;
    std::set<long long> _dirtyFlags;
};

}  // namespace QVGame
