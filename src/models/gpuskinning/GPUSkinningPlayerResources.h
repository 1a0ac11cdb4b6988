#pragma once
// What every instance of one baked animation shares: mesh, bone-matrix texture, one material
// per effect state (with instancing, keywords and a render queue of the animation's own), a
// culling group that tells each instance whether it is seen by the rig's scene camera (followed
// when it changes) and in which distance band, and a clock advanced once a frame. Sphere i of the
// group belongs to players[i]. Made by the manager for the first instance of a guid and destroyed
// with the last.
#include <map>
#include <string>
#include <vector>

#include "graphics/CullingGroup.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/Mesh.h"
#include "graphics/Texture2D.h"
#include "models/gpuskinning/GPUSkinningAnimation.h"
#include "models/gpuskinning/GPUSkinningBetterList.h"
#include "models/gpuskinning/GPUSkinningExecuteOncePerFrame.h"
#include "models/gpuskinning/GPUSkinningMaterial.h"

namespace QVGame {

class GPUSkinningPlayer;
class GPUSkinningPlayerMono;

class GPUSkinningPlayerResources : public Engine::RefCounted {
public:
    // Flags; each set flag's name is also the keyword it enables.
    enum class MaterialState {
        NONE = 0,
        RIM = 1,
        HIGH_LIGHT_ON = 2,
        IS_UI = 4,
        UI_SELF_SHADOW = 8,
        UI_STENCIL_SHADOW = 16,
        UI_CLIP = 32,
        BRIEF_VARIANTS = 64,
        ALPHA = 128
    };

    GPUSkinningPlayerResources();
    ~GPUSkinningPlayerResources() override;

    Engine::Ref<GPUSkinningAnimation> anim;
    Engine::Ref<Engine::Mesh> mesh;
    Engine::Ref<Engine::Texture2D> texture;
    std::vector<Engine::Ref<GPUSkinningPlayerMono>> players;
    Engine::Ref<Engine::CullingGroup> cullingGroup;
    QV_HIDDEN GPUSkinningBetterList<Engine::BoundingSphere> cullingBounds{100};
    QV_HIDDEN std::map<int, Engine::Ref<GPUSkinningMaterial>> mtrlDict;
    GPUSkinningExecuteOncePerFrame executeOncePerFrame;
    bool _isColorInit = false;
    Engine::Color originColor;
    int m_renderQueue = 2019;
    static std::vector<std::string> bonekeywords;
    static bool enableInstancing;

    QV_PROPERTY float Time() const;
    QV_PROPERTY void Time(float value);

    GPUSkinningMaterial* GetMaterial(MaterialState state, Engine::Material* originMat);
    void Update(float deltaTime, GPUSkinningMaterial* mtrl);
    void UpdatePlayingData(Engine::MaterialPropertyBlock* mpb, const GPUSkinningClip* playingClip,
                           int frameIndex, const GPUSkinningFrame* frame, bool rootMotionEnabled,
                           const GPUSkinningClip* lastPlayedClip, int frameIndex_crossFade,
                           float crossFadeTime, float crossFadeProgress, float frameBlendFactor);
    bool IsCrossFadeBlending(const GPUSkinningClip* lastPlayedClip, float crossFadeTime,
                             float crossFadeProgress) const;
    float CrossFadeBlendFactor(float crossFadeProgress, float crossFadeTime) const;
    void LODSettingChanged(GPUSkinningPlayer* player);
    void SetLODMeshByDistanceIndex(int index, GPUSkinningPlayer* player);
    void AddCullingBounds();
    void RemoveCullingBounds(int index);
    void UpdateCullingBounds();
    void DestroyCullingGroup();
    void InitMaterial();
    void SetRenderQueue(int queue);
    int GetIndexByQuality(int quality) const;
    // Drops mesh and animation, disposes the culling group, destroys materials and texture.
    void Destroy();

private:
    void OnCullingStateChanged(Engine::CullingGroupEvent e);
    void FollowSceneCamera();
    float time_ = 0;
};

}  // namespace QVGame
