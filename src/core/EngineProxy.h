/*
 * Offers static calls in two parallel families, one taking a node and one taking a transform, so a
 * script can use whichever handle it holds. The node family covers placing, turning and adding
 * components; aiming, reading back and converting between spaces exist for transforms alone.
 * Setters report nothing, so a script cannot tell from the call whether its object was still
 * there. No call depends on an earlier one through this class, which holds no data.
 */
#pragma once
// Placing, turning and querying nodes and transforms with plain numbers, so that scripts pass
// no vector or rotation values. A null or destroyed node or transform makes a setter do nothing
// and a query give zeros. "Position" alone means the local position; "Global" means world
// space. Each float form builds its value and calls the form that takes it.
#include "base/Annotate.h"
#include "base/Maths.h"
#include "reflect/Type.h"
#include "scene/Component.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

// Overloads of one name are told apart by the number and type of their arguments: SetNodeRotation
// takes five with plain components and two with a ready Quaternion. A new overload must stay
// distinct in the same way.
class EngineProxy {
public:
    static void SetNodeLocalPosition(Engine::Node* node, float x, float y, float z);
    static void SetNodeGlobalPosition(Engine::Node* node, float x, float y, float z);
    static void SetNodePosition(Engine::Node* node, float x, float y, float z);
    // Scale is set in local terms only; neither family has a setter for it in world space.
    static void SetNodeLocalScale(Engine::Node* node, float x, float y, float z);
    static void SetNodeLocalEulerAngles(Engine::Node* node, float x, float y, float z);
    static void SetNodeLocalRotation(Engine::Node* node, float x, float y, float z, float w);
    static void SetNodeLocalRotation(Engine::Node* node, const Engine::Quaternion& rot);
    // Rotation without "Local" in its name writes the transform's rotation and not its
    // localRotation, so the shorthand rule for positions does not carry over to rotations.
    static void SetNodeRotation(Engine::Node* node, float x, float y, float z, float w);
    static void SetNodeRotation(Engine::Node* node, const Engine::Quaternion& rot);
    // Returns null for an invalid node, so the caller has to test the result before using it.
    static Engine::Component* GetOrAddComponent(Engine::Node* node, const Engine::TypeInfo* type);

    static void SetTransformLocalPosition(Engine::Transform* tran, float x, float y, float z);
    static void SetTransformGlobalPosition(Engine::Transform* tran, float x, float y, float z);
    static void SetTransformPosition(Engine::Transform* tran, float x, float y, float z);
    static void SetTransformLocalScale(Engine::Transform* tran, float x, float y, float z);
    static void SetTransformLocalEulerAngles(Engine::Transform* tran, float x, float y, float z);
    static void SetTransformLocalRotation(Engine::Transform* tran, float x, float y, float z,
                                          float w);
    static void SetTransformLocalRotation(Engine::Transform* tran, const Engine::Quaternion& rot);
    static void SetTransformRotation(Engine::Transform* tran, float x, float y, float z, float w);
    static void SetTransformRotation(Engine::Transform* tran, const Engine::Quaternion& rot);
    // The position comes first, then the quaternion with w last: (tran, 1, 2, 3, 0, 0, 0, 1)
    // places the transform at local (1, 2, 3) with no local rotation.
    static void SetTransformLocalPositionAndRotation(Engine::Transform* tran, float posX,
                                                     float posY, float posZ, float x, float y,
                                                     float z, float w);
    static void SetTransformLocalPositionAndRotation(Engine::Transform* tran,
                                                     const Engine::Vector3& position,
                                                     const Engine::Quaternion& rotation);
    static void SetTransformPositionAndRotation(Engine::Transform* tran, float posX, float posY,
                                                float posZ, float x, float y, float z, float w);
    static void SetTransformPositionAndRotation(Engine::Transform* tran,
                                                const Engine::Vector3& position,
                                                const Engine::Quaternion& rotation);
    // Degrees about an axis in the transform's own space.
    static void TransformRotate(Engine::Transform* tran, float axisX, float axisY, float axisZ,
                                float angle);
    // Turns from the present rotation, so two calls of 30 degrees about the same axis add up to
    // 60, where SetTransformRotation replaces what was there.
    static void TransformRotate(Engine::Transform* tran, const Engine::Vector3& axis, float angle);
    // The four forms take two, five, four and seven arguments in the order declared, and that
    // count decides whether the second argument is a target or the x of a point.
    static void TransformLookAt(Engine::Transform* tran, Engine::Transform* target);
    static void TransformLookAt(Engine::Transform* tran, Engine::Transform* target, float worldUpX,
                                float worldUpY, float worldUpZ);
    // The point is in world space, like the target position that the forms above pass to the same
    // engine call.
    static void TransformLookAt(Engine::Transform* tran, float worldPosX, float worldPosY,
                                float worldPosZ);
    static void TransformLookAt(Engine::Transform* tran, float worldPosX, float worldPosY,
                                float worldPosZ, float worldUpX, float worldUpY, float worldUpZ);

    // x, with y and z as further results.
    static float GetTransformLocalPosition(Engine::Transform* tran, QV_OUT float& y,
                                           QV_OUT float& z);
    // For a transform without a parent this equals the local position.
    static float GetTransformGlobalPosition(Engine::Transform* tran, QV_OUT float& y,
                                            QV_OUT float& z);
    // Zeros can mean an invalid transform as well as a real scale of zero, so test before dividing
    // by the result.
    static float GetTransformLocalScale(Engine::Transform* tran, QV_OUT float& y, QV_OUT float& z);
    static float GetTransformLocalEulerAngles(Engine::Transform* tran, QV_OUT float& y,
                                              QV_OUT float& z);

    static Engine::Vector3 TransformDirection(Engine::Transform* tran, float x, float y, float z);
    // For an unrotated, unscaled transform at world (10, 0, 0), the local point (1, 2, 3) gives
    // (11, 2, 3).
    static Engine::Vector3 TransformPoint(Engine::Transform* tran, float x, float y, float z);
    static Engine::Vector3 TransformVector(Engine::Transform* tran, float x, float y, float z);
    // The three inverse forms go from world space back to the transform's own space.
    static Engine::Vector3 InverseTransformDirection(Engine::Transform* tran, float x, float y,
                                                     float z);
    static Engine::Vector3 InverseTransformPoint(Engine::Transform* tran, float x, float y,
                                                 float z);
    static Engine::Vector3 InverseTransformVector(Engine::Transform* tran, float x, float y,
                                                  float z);
};

}  // namespace QVGame
