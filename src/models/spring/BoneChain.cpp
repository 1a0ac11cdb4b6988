/*
 * Turns the transform tree under m_Root into a flat list of particles and drives it through the
 * component's frame callbacks. SetupParticles walks the tree with AppendParticles, which measures
 * each particle's distance along the bones; UpdateParameters then uses the finished total to
 * spread the settings over the chain. A change of root or of the end settings therefore needs
 * SetupParticles again, while the other parameters need only UpdateParameters.
 */
#include "models/spring/BoneChain.h"

#include <algorithm>
#include <cmath>

#include "scene/Time.h"

namespace QVGame {
namespace {

using Engine::Transform;
using Engine::Vector3;

float Scaled(float value, const Engine::Ref<Engine::AnimationCurve>& curve, float at) {
    return curve && !curve->keys.empty() ? value * curve->Evaluate(at) : value;
}

}  // namespace

Transform* BoneChain::root() const {
    return m_Root.Raw();
}

void BoneChain::root(Transform* value) {
    m_Root = Engine::Ref<Transform>(value);
}

BoneChainParams BoneChain::paramsInUse() const {
    return m_Params;
}

void BoneChain::paramsInUse(const BoneChainParams& value) {
    // Only stored: the particles keep their values until UpdateParameters copies the new ones in.
    m_Params = value;
}

float BoneChain::GetWeight() const {
    return m_Weight;
}

void BoneChain::SetWeight(float w) {
    if (w == m_Weight || !std::isfinite(w)) return;
    // Only crossing zero needs work; going from 0.3 to 0.8 just stores the number. m_Weight is
    // assigned last because the test below needs the old weight.
    if (w == 0)
        InitTransforms();
    else if (m_Weight == 0)
        ResetParticlesPosition();
    m_Weight = w;
}

void BoneChain::Start() {
    SetupParticles();
}

void BoneChain::OnEnable() {
    ResetParticlesPosition();
}

void BoneChain::OnDisable() {
    InitTransforms();
}

void BoneChain::Update() {
    if (m_UpdateMode == UpdateMode::Normal && active()) InitTransforms();
}

void BoneChain::FixedUpdate() {
    if (m_UpdateMode == UpdateMode::AnimatePhysics && active()) InitTransforms();
}

void BoneChain::LateUpdate() {
    // Done whatever active() says, so that a chain switched off by distance still notices when it
    // is near again.
    if (m_DistantDisable) CheckDistance();
    if (active()) UpdateBoneChains(Engine::Time::deltaTime());
}

void BoneChain::SetupParticles() {
    m_Particles.clear();
    if (!Engine::Object::IsValid(m_Root.Raw())) return;
    m_LocalGravity = m_Root->InverseTransformDirection(m_Gravity);
    m_ObjectScale = std::fabs(transform()->lossyScale().x);
    m_ObjectPrevPosition = transform()->position();
    m_ObjectMove = Vector3();
    // AppendParticles only ever raises this maximum, so a rebuild has to start from zero.
    m_BoneTotalLength = 0;
    AppendParticles(m_Root.Raw(), -1, 0);
    UpdateParameters();
}

void BoneChain::AppendEnd(Transform* bone, int parentIndex, float boneLength) {
    if (m_Params.endLength > 0 || !(m_Params.endOffset == Vector3()))
        AppendParticles(nullptr, parentIndex, boneLength);
    (void)bone;
}

// Depth first: a bone is stored before its children, so a parent's index is always lower than its
// child's. A null bone makes an end particle, which has no transform and hangs on the bone at
// parentIndex. boneLength is passed by value, so branches don't add to each other: segments root
// to A of 1, A to B of 2 and root to C of 1.5 give lengths 1, 3 and 1.5, and a total of 3.
void BoneChain::AppendParticles(Transform* bone, int parentIndex, float boneLength) {
    Particle p;
    p.m_Transform = Engine::Ref<Transform>(bone);
    p.m_ParentIndex = parentIndex;
    if (bone) {
        p.m_Position = p.m_PrevPosition = bone->position();
        p.m_InitLocalPosition = bone->localPosition();
        p.m_InitLocalRotation = bone->localRotation();
    } else {
        Transform* pb = m_Particles[size_t(parentIndex)].m_Transform.Raw();
        if (m_Params.endLength > 0) {
            Transform* ppb = pb->parent();
            // Continues the last segment: with the grandparent at x 0 and the parent at x 2, the
            // mirrored point is x 4, or 2 in the parent's space if unrotated and unscaled. An
            // endLength of 0.5 makes that 1, so the end sits at x 3.
            p.m_EndOffset = ppb ? pb->InverseTransformPoint(pb->position() * 2 - ppb->position()) *
                                      m_Params.endLength
                                : Vector3(m_Params.endLength, 0, 0);
        } else {
            // The offset is given in this component's axes; converting it to the bone's space lets
            // the end follow the bone.
            p.m_EndOffset = pb->InverseTransformPoint(
                transform()->TransformDirection(m_Params.endOffset) + pb->position());
        }
        p.m_Position = p.m_PrevPosition = pb->TransformPoint(p.m_EndOffset);
    }
    if (parentIndex >= 0) {
        boneLength += Vector3::Distance(m_Particles[size_t(parentIndex)].m_Transform->position(),
                                        p.m_Position);
        p.m_BoneLength = boneLength;
        m_BoneTotalLength = std::max(m_BoneTotalLength, boneLength);
    }
    const int index = int(m_Particles.size());
    m_Particles.push_back(p);
    if (!bone) return;
    for (int i = 0; i < bone->childCount(); ++i) {
        Transform* child = bone->GetChild(i);
        const bool excluded =
            std::any_of(m_Exclusions.begin(), m_Exclusions.end(),
                        [child](const Engine::Ref<Transform>& t) { return t.Raw() == child; });
        // The excluded child's whole subtree is left out, and an end particle may take its place
        // under this bone.
        if (excluded)
            AppendEnd(bone, index, boneLength);
        else
            AppendParticles(child, index, boneLength);
    }
    if (bone->childCount() == 0) AppendEnd(bone, index, boneLength);
}

void BoneChain::UpdateParameters() {
    if (Engine::Object::IsValid(m_Root.Raw()))
        m_LocalGravity = m_Root->InverseTransformDirection(m_Gravity);
    // Every value starts again from the base settings, so repeated calls don't pile up the curve
    // factors.
    for (auto& p : m_Particles) {
        p.m_Damping = m_Params.damping;
        p.m_Elasticity = m_Params.elasticity;
        p.m_Stiffness = m_Params.stiffness;
        p.m_Inert = m_Inert;
        p.m_Radius = m_Radius;
        // With no length there is no position along the chain to evaluate, and the base values
        // apply. Otherwise a is 0.5 for a particle at 1.5 of 3.
        if (m_BoneTotalLength > 0) {
            const float a = p.m_BoneLength / m_BoneTotalLength;
            p.m_Damping = Scaled(p.m_Damping, m_Params.dampingDistrib, a);
            p.m_Elasticity = Scaled(p.m_Elasticity, m_Params.elasticityDistrib, a);
            p.m_Stiffness = Scaled(p.m_Stiffness, m_Params.stiffnessDistrib, a);
            p.m_Inert = Scaled(p.m_Inert, m_InertDistrib, a);
            p.m_Radius = Scaled(p.m_Radius, m_RadiusDistrib, a);
        }
        // Clamped after the curves, which may push a value out of range: 0.8 times 1.5 gives 1.2,
        // kept as 1. The radius is a size and has no upper limit.
        p.m_Damping = std::clamp(p.m_Damping, 0.f, 1.f);
        p.m_Elasticity = std::clamp(p.m_Elasticity, 0.f, 1.f);
        p.m_Stiffness = std::clamp(p.m_Stiffness, 0.f, 1.f);
        p.m_Inert = std::clamp(p.m_Inert, 0.f, 1.f);
        p.m_Radius = std::max(p.m_Radius, 0.f);
    }
}

void BoneChain::CheckDistance() {
    Transform* ref = m_ReferenceObject.Raw();
    if (!Engine::Object::IsValid(ref)) return;  // no main camera to fall back on
    const Vector3 d = ref->position() - transform()->position();
    // Compares squares to spare the root: with a limit of 20, a squared distance of 400 is still
    // near.
    const bool off = Vector3::Dot(d, d) > m_DistanceToObject * m_DistanceToObject;
    // Past this line the state has flipped, so the reset runs once on coming back and not every
    // frame.
    if (off == m_DistantDisabled) return;
    if (!off) ResetParticlesPosition();
    m_DistantDisabled = off;
}

}  // namespace QVGame
