// The simulation of a spring chain: integration, constraints, catch-up and write-back.
#include <algorithm>
#include <cmath>

#include "models/spring/BoneChain.h"

namespace QVGame {
namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Moves p along the line to q until they are length apart: at distance 5 with length 4, p moves a
// fifth of the way. Coinciding points have no direction and are left alone.
void KeepLength(Vector3& p, const Vector3& q, float length) {
    const Vector3 d = q - p;
    const float len = d.Magnitude();
    if (len > 0) p = p + d * ((len - length) / len);
}

}  // namespace

// Runs the fixed steps that have fallen due and then writes the particles into the bones. At a
// rate of 60, a frame of 1/30 s runs two steps; a rate of 0 or less runs one step per call.
void BoneChain::UpdateBoneChains(float t) {
    if (!Engine::Object::IsValid(m_Root.Raw()) || m_Particles.empty()) return;
    m_ObjectScale = std::fabs(transform()->lossyScale().x);
    m_ObjectMove = transform()->position() - m_ObjectPrevPosition;
    m_ObjectPrevPosition = transform()->position();
    int steps = 0;
    if (m_UpdateRate > 0) {
        const float dt = 1 / m_UpdateRate;
        if (std::isfinite(t)) m_Time += t;
        while (m_Time >= dt) {
            m_Time -= dt;
            Integrate();
            Constrain();
            // The node's movement belongs to the first step only; later steps in the same call
            // would otherwise apply it again.
            m_ObjectMove = Vector3();
            if (++steps >= 3) {
                // Time still owed after the third step is dropped, so a long frame cannot leave a
                // growing backlog.
                m_Time = 0;
                break;
            }
        }
    } else {
        Integrate();
        Constrain();
        m_ObjectMove = Vector3();
        steps = 1;
    }
    if (steps == 0) CatchUp();
    // Bad input (a degenerate bone, an absurd force) must not leave NaN in the pose.
    const bool finite = std::all_of(m_Particles.begin(), m_Particles.end(), [](const Particle& p) {
        // The previous position is checked too, because the next step derives the velocity from
        // both.
        return Finite(p.m_Position) && Finite(p.m_PrevPosition);
    });
    if (!finite) {
        ResetParticlesPosition();
        return;
    }
    WriteBack();
}

void BoneChain::Integrate() {
    const Vector3 g = m_Gravity.Normalized();
    const Vector3 rootGravity = m_Root->TransformDirection(m_LocalGravity);
    // The part of gravity that the rest pose already accounts for, turned with the root. If the
    // turned vector equals a gravity of (0, -10, 0), all of it is removed and only m_Force
    // remains; if it points the opposite way, the max gives 0 and gravity acts in full.
    const Vector3 pull = g * std::max(Vector3::Dot(rootGravity, g), 0.f);
    const Vector3 force = (m_Gravity - pull + m_Force) * m_ObjectScale;
    for (auto& p : m_Particles) {
        if (p.m_ParentIndex >= 0) {
            const Vector3 v = p.m_Position - p.m_PrevPosition;
            const Vector3 move = m_ObjectMove * p.m_Inert;
            // Both positions shift by the same move, so being carried along adds no velocity. With
            // m_Inert 0.5 and a node movement of 2, each shifts by 1. The velocity has to be read
            // before this line overwrites the previous position.
            p.m_PrevPosition = p.m_Position + move;
            p.m_Position = p.m_Position + v * (1 - p.m_Damping) + force + move;
        } else {
            p.m_PrevPosition = p.m_Position;
            p.m_Position = p.m_Transform->position();
        }
    }
}

// Reads the rest length and offset from the bones, which must therefore still hold the restored
// pose; the steps write no transform before WriteBack.
float BoneChain::RestLimit(Particle& p, const Particle& q, bool elastic) {
    Transform* qb = q.m_Transform.Raw();
    const float length = p.m_Transform
                             ? Vector3::Distance(qb->position(), p.m_Transform->position())
                             : qb->TransformVector(p.m_EndOffset).Magnitude();
    // Weight fades between rigid and the set stiffness: weight 0 gives 1, and stiffness 0.2 at
    // weight 0.5 gives 0.6.
    const float s = 1 + (p.m_Stiffness - 1) * m_Weight;
    if (s > 0 || (elastic && p.m_Elasticity > 0)) {
        const Vector3 local = p.m_Transform ? p.m_Transform->localPosition() : p.m_EndOffset;
        const Vector3 rest = q.m_Position + qb->TransformVector(local);
        if (elastic) p.m_Position = p.m_Position + (rest - p.m_Position) * p.m_Elasticity;
        if (s > 0) {
            const Vector3 d = rest - p.m_Position;
            // The distance p may stray from rest: none at s 1, one bone length at 0.5, and close
            // to two lengths as s nears 0, which is as far apart as two points on the same sphere
            // can be.
            const float len = d.Magnitude(), limit = length * (1 - s) * 2;
            if (len > limit) p.m_Position = p.m_Position + d * ((len - limit) / len);
        }
    }
    return length;
}

// Starts at 1 because the root has no parent to index. Each particle is held against its parent's
// current position, so parents should come earlier in the list.
void BoneChain::Constrain() {
    for (size_t i = 1; i < m_Particles.size(); ++i) {
        Particle& p = m_Particles[i];
        const Particle& q = m_Particles[size_t(p.m_ParentIndex)];
        if (!q.m_Transform) continue;
        const float length = RestLimit(p, q, true);
        for (auto& c : m_Colliders)
            if (Engine::Object::IsValid(c.Raw()) && c->isActiveAndEnabled())
                c->Collide(p.m_Position, p.m_Radius * m_ObjectScale);
        if (m_FreezeAxis != FreezeAxis::None) {
            Transform* qb = q.m_Transform.Raw();
            const Vector3 n = m_FreezeAxis == FreezeAxis::X   ? qb->right()
                              : m_FreezeAxis == FreezeAxis::Y ? qb->up()
                                                              : qb->forward();
            // Removes the offset along the frozen axis, leaving the particle in the plane through
            // its parent.
            p.m_Position = p.m_Position - n * Vector3::Dot(p.m_Position - q.m_Position, n);
        }
        // Length comes last, so it wins over the colliders and the frozen axis where they
        // disagree.
        KeepLength(p.m_Position, q.m_Position, length);
    }
}

// Used when no step was due: the chain follows the node's whole movement, with the stiffness and
// length limits but no elasticity, forces or colliders. Shifting both positions keeps the velocity
// for the next step.
void BoneChain::CatchUp() {
    for (auto& p : m_Particles) {
        if (p.m_ParentIndex >= 0) {
            p.m_Position = p.m_Position + m_ObjectMove;
            p.m_PrevPosition = p.m_PrevPosition + m_ObjectMove;
            const Particle& q = m_Particles[size_t(p.m_ParentIndex)];
            if (!q.m_Transform) continue;
            const float length = RestLimit(p, q, false);
            KeepLength(p.m_Position, q.m_Position, length);
        } else {
            p.m_PrevPosition = p.m_Position;
            p.m_Position = p.m_Transform->position();
        }
    }
}

void BoneChain::WriteBack() {
    for (size_t i = 1; i < m_Particles.size(); ++i) {
        const Particle& p = m_Particles[i];
        const Particle& q = m_Particles[size_t(p.m_ParentIndex)];
        Transform* qb = q.m_Transform.Raw();
        if (!qb) continue;
        // A bone with several children cannot be aimed at just one of them, so it keeps its
        // rotation.
        if (qb->childCount() <= 1) {
            const Vector3 local = p.m_Transform ? p.m_Transform->localPosition() : p.m_EndOffset;
            const Quaternion turn = Quaternion::FromToRotation(qb->TransformDirection(local),
                                                               p.m_Position - q.m_Position);
            qb->rotation(turn * qb->rotation());
        }
        // Turning the parent has just moved this bone, so its position is set afterwards.
        if (p.m_Transform) p.m_Transform->position(p.m_Position);
    }
}

// Puts the particles back on their bones at zero velocity. The node's position is stored as well,
// or the next update would take the whole jump for movement.
void BoneChain::ResetParticlesPosition() {
    for (auto& p : m_Particles) {
        if (p.m_Transform) {
            p.m_Position = p.m_PrevPosition = p.m_Transform->position();
        } else if (p.m_ParentIndex >= 0) {
            Transform* pb = m_Particles[size_t(p.m_ParentIndex)].m_Transform.Raw();
            if (pb) p.m_Position = p.m_PrevPosition = pb->TransformPoint(p.m_EndOffset);
        }
    }
    if (node()) m_ObjectPrevPosition = transform()->position();
}

// Restores the local pose that RestLimit measures against; without it, the last simulated pose
// would become the new rest and the swing would pile up.
void BoneChain::InitTransforms() {
    for (auto& p : m_Particles)
        if (Engine::Object::IsValid(p.m_Transform.Raw())) {
            p.m_Transform->localPosition(p.m_InitLocalPosition);
            p.m_Transform->localRotation(p.m_InitLocalRotation);
        }
}

}  // namespace QVGame
