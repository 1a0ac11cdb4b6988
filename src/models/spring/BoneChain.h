#pragma once
// One chain of dangling bones (hair, cloth strips, a tail) as damped particles pulled back to
// the animated pose, kept at their rest lengths and out of colliders, written back into the
// bones. The pose is restored in the update (or physics step) and simulated after all updates,
// at most three fixed steps a frame. Particle positions stay finite: a step whose result is
// not finite resets the chain to its bones.
#include <vector>

#include "base/AnimationCurve.h"
#include "models/spring/BoneChainColliderBase.h"
#include "models/spring/BoneChainParams.h"
#include "scene/Transform.h"

namespace QVGame {

class BoneChain : public Engine::Component {
public:
    enum class UpdateMode { Normal = 0, AnimatePhysics = 1 };
    enum class FreezeAxis { None = 0, X = 1, Y = 2, Z = 3 };

    struct Particle {
        Engine::Ref<Engine::Transform> m_Transform;  // none for an end particle
        int m_ParentIndex = -1;
        float m_Damping = 0, m_Elasticity = 0, m_Stiffness = 0, m_Inert = 0, m_Radius = 0;
        float m_BoneLength = 0;
        Engine::Vector3 m_Position, m_PrevPosition, m_EndOffset;
        Engine::Vector3 m_InitLocalPosition;
        Engine::Quaternion m_InitLocalRotation;
    };

    QV_PROPERTY Engine::Transform* root() const;
    QV_PROPERTY void root(Engine::Transform* value);
    QV_PROPERTY BoneChainParams paramsInUse() const;
    QV_PROPERTY void paramsInUse(const BoneChainParams& value);

    void SetupParticles();
    void UpdateParameters();
    void SetWeight(float w);
    float GetWeight() const;

    Engine::Ref<Engine::Transform> m_Root;
    BoneChainParams m_Params;
    float m_UpdateRate = 60;
    UpdateMode m_UpdateMode = UpdateMode::Normal;
    float m_Inert = 0;
    Engine::Ref<Engine::AnimationCurve> m_InertDistrib;
    float m_Radius = 0;
    Engine::Ref<Engine::AnimationCurve> m_RadiusDistrib;
    Engine::Vector3 m_Gravity, m_Force;
    std::vector<Engine::Ref<BoneChainColliderBase>> m_Colliders;
    std::vector<Engine::Ref<Engine::Transform>> m_Exclusions;
    FreezeAxis m_FreezeAxis = FreezeAxis::None;
    bool m_DistantDisable = false;
    Engine::Ref<Engine::Transform> m_ReferenceObject;
    float m_DistanceToObject = 20;

    QV_TRANSIENT Engine::Vector3 m_LocalGravity, m_ObjectMove, m_ObjectPrevPosition;
    QV_TRANSIENT float m_BoneTotalLength = 0, m_ObjectScale = 1, m_Time = 0, m_Weight = 1;
    QV_TRANSIENT bool m_DistantDisabled = false;
    QV_TRANSIENT std::vector<Particle> m_Particles;

protected:
    QV_HIDDEN void Start() override;
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void OnDisable() override;
    QV_HIDDEN void Update() override;
    QV_HIDDEN void FixedUpdate() override;
    QV_HIDDEN void LateUpdate() override;

private:
    void AppendParticles(Engine::Transform* bone, int parentIndex, float boneLength);
    void AppendEnd(Engine::Transform* bone, int parentIndex, float boneLength);
    void UpdateBoneChains(float t);
    void Integrate();
    void Constrain();
    void CatchUp();
    void WriteBack();
    void ResetParticlesPosition();
    void InitTransforms();
    void CheckDistance();
    // Pulls p towards its rest position from q (with elasticity when asked) and within the
    // stiffness limit; returns the rest length.
    float RestLimit(Particle& p, const Particle& q, bool elastic);
    bool active() const { return m_Weight > 0 && !m_DistantDisabled; }
};

}  // namespace QVGame
