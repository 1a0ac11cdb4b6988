/*
 * Passes each script call on to the engine's own node or transform method after a validity test.
 * Node setters turn the node into its transform through Live, and transform calls use the other
 * Live as a condition. Overloads that only repackage numbers make no test themselves and leave it
 * to the form they call. The position, scale and angle getters share Split, which returns x and
 * fills y and z by reference. Nothing is kept between calls.
 */
#include "core/EngineProxy.h"

namespace QVGame {
namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Validity is tested before transform() is called through the pointer. A null or destroyed node
// becomes a null transform, so the setters need just one test.
Transform* Live(Engine::Node* node) {
    return Engine::Object::IsValid(node) ? node->transform() : nullptr;
}

// Gives back the same pointer or null, so it serves as a plain condition and reads like the node
// form.
Transform* Live(Transform* tran) {
    return Engine::Object::IsValid(tran) ? tran : nullptr;
}

// For a position of (1, 2, 3) this returns 1 and sets y to 2 and z to 3. Transform uses one name
// for a getter and its setter, and the type of this parameter is what picks the getter when a
// caller writes &Transform::position.
float Split(Transform* tran, Vector3 (Transform::*get)() const, float& y, float& z) {
    // The getter runs once, so the three numbers belong to the same reading. For an invalid
    // transform the zero vector takes its place, and y and z are still written, so the caller does
    // not get back old values.
    const Vector3 v = Live(tran) ? (tran->*get)() : Vector3();
    y = v.y;
    z = v.z;
    return v.x;
}

}  // namespace

void EngineProxy::SetNodeLocalPosition(Engine::Node* node, float x, float y, float z) {
    if (auto* t = Live(node)) t->localPosition({x, y, z});
}

// With an unrotated, unscaled parent at world x 10, passing 12 here leaves the node at local x 2,
// while SetNodeLocalPosition with 12 would put it at world x 22.
void EngineProxy::SetNodeGlobalPosition(Engine::Node* node, float x, float y, float z) {
    if (auto* t = Live(node)) t->position({x, y, z});
}

void EngineProxy::SetNodePosition(Engine::Node* node, float x, float y, float z) {
    SetNodeLocalPosition(node, x, y, z);
}

void EngineProxy::SetNodeLocalScale(Engine::Node* node, float x, float y, float z) {
    if (auto* t = Live(node)) t->localScale({x, y, z});
}

void EngineProxy::SetNodeLocalEulerAngles(Engine::Node* node, float x, float y, float z) {
    if (auto* t = Live(node)) t->localEulerAngles({x, y, z});
}

// The components come in the order x, y, z, w and are passed on as given, with no normalising
// here; (0, 0, 0, 1) means no rotation.
void EngineProxy::SetNodeLocalRotation(Engine::Node* node, float x, float y, float z, float w) {
    SetNodeLocalRotation(node, Quaternion(x, y, z, w));
}

void EngineProxy::SetNodeLocalRotation(Engine::Node* node, const Quaternion& rot) {
    if (auto* t = Live(node)) t->localRotation(rot);
}

void EngineProxy::SetNodeRotation(Engine::Node* node, float x, float y, float z, float w) {
    SetNodeRotation(node, Quaternion(x, y, z, w));
}

void EngineProxy::SetNodeRotation(Engine::Node* node, const Quaternion& rot) {
    if (auto* t = Live(node)) t->rotation(rot);
}

// Tests the node itself instead of using Live, because the component is asked of the node and not
// of its transform.
Engine::Component* EngineProxy::GetOrAddComponent(Engine::Node* node,
                                                  const Engine::TypeInfo* type) {
    return Engine::Object::IsValid(node) ? node->GetOrAddComponent(type) : nullptr;
}

// Here Live only answers whether the transform can be used; the call then goes through the
// caller's own pointer.
void EngineProxy::SetTransformLocalPosition(Transform* tran, float x, float y, float z) {
    if (Live(tran)) tran->localPosition({x, y, z});
}

void EngineProxy::SetTransformGlobalPosition(Transform* tran, float x, float y, float z) {
    if (Live(tran)) tran->position({x, y, z});
}

void EngineProxy::SetTransformPosition(Transform* tran, float x, float y, float z) {
    SetTransformLocalPosition(tran, x, y, z);
}

void EngineProxy::SetTransformLocalScale(Transform* tran, float x, float y, float z) {
    if (Live(tran)) tran->localScale({x, y, z});
}

void EngineProxy::SetTransformLocalEulerAngles(Transform* tran, float x, float y, float z) {
    if (Live(tran)) tran->localEulerAngles({x, y, z});
}

void EngineProxy::SetTransformLocalRotation(Transform* tran, float x, float y, float z, float w) {
    SetTransformLocalRotation(tran, Quaternion(x, y, z, w));
}

void EngineProxy::SetTransformLocalRotation(Transform* tran, const Quaternion& rot) {
    if (Live(tran)) tran->localRotation(rot);
}

void EngineProxy::SetTransformRotation(Transform* tran, float x, float y, float z, float w) {
    SetTransformRotation(tran, Quaternion(x, y, z, w));
}

void EngineProxy::SetTransformRotation(Transform* tran, const Quaternion& rot) {
    if (Live(tran)) tran->rotation(rot);
}

void EngineProxy::SetTransformLocalPositionAndRotation(Transform* tran, float posX, float posY,
                                                       float posZ, float x, float y, float z,
                                                       float w) {
    SetTransformLocalPositionAndRotation(tran, Vector3(posX, posY, posZ), Quaternion(x, y, z, w));
}

// One test covers both writes, so an invalid transform gets neither the position nor the rotation.
void EngineProxy::SetTransformLocalPositionAndRotation(Transform* tran, const Vector3& position,
                                                       const Quaternion& rotation) {
    if (!Live(tran)) return;
    tran->localPosition(position);
    tran->localRotation(rotation);
}

void EngineProxy::SetTransformPositionAndRotation(Transform* tran, float posX, float posY,
                                                  float posZ, float x, float y, float z, float w) {
    SetTransformPositionAndRotation(tran, Vector3(posX, posY, posZ), Quaternion(x, y, z, w));
}

// Hands both values to the engine in a single call, where the local form above makes two separate
// writes.
void EngineProxy::SetTransformPositionAndRotation(Transform* tran, const Vector3& position,
                                                  const Quaternion& rotation) {
    if (Live(tran)) tran->SetPositionAndRotation(position, rotation);
}

void EngineProxy::TransformRotate(Transform* tran, float axisX, float axisY, float axisZ,
                                  float angle) {
    TransformRotate(tran, Vector3(axisX, axisY, axisZ), angle);
}

void EngineProxy::TransformRotate(Transform* tran, const Vector3& axis, float angle) {
    if (Live(tran)) tran->Rotate(axis, angle);
}

// Both transforms must be valid; with the target gone, tran keeps the rotation it had. The
// target's position is read at this moment only, so following a moving target takes a new call
// after each move.
void EngineProxy::TransformLookAt(Transform* tran, Transform* target) {
    if (Live(tran) && Live(target)) tran->LookAt(target->position());
}

// Keeps the same double test as the form without an up vector, since the target is read here too.
void EngineProxy::TransformLookAt(Transform* tran, Transform* target, float worldUpX,
                                  float worldUpY, float worldUpZ) {
    if (Live(tran) && Live(target))
        tran->LookAt(target->position(), Vector3(worldUpX, worldUpY, worldUpZ));
}

// There is no target object to read, so only tran is tested.
void EngineProxy::TransformLookAt(Transform* tran, float worldPosX, float worldPosY,
                                  float worldPosZ) {
    if (Live(tran)) tran->LookAt(Vector3(worldPosX, worldPosY, worldPosZ));
}

void EngineProxy::TransformLookAt(Transform* tran, float worldPosX, float worldPosY,
                                  float worldPosZ, float worldUpX, float worldUpY, float worldUpZ) {
    if (Live(tran))
        tran->LookAt(Vector3(worldPosX, worldPosY, worldPosZ),
                     Vector3(worldUpX, worldUpY, worldUpZ));
}

float EngineProxy::GetTransformLocalPosition(Transform* tran, float& y, float& z) {
    return Split(tran, &Transform::localPosition, y, z);
}

float EngineProxy::GetTransformGlobalPosition(Transform* tran, float& y, float& z) {
    return Split(tran, &Transform::position, y, z);
}

float EngineProxy::GetTransformLocalScale(Transform* tran, float& y, float& z) {
    return Split(tran, &Transform::localScale, y, z);
}

float EngineProxy::GetTransformLocalEulerAngles(Transform* tran, float& y, float& z) {
    return Split(tran, &Transform::localEulerAngles, y, z);
}

// An invalid transform gives a zero vector, which has no direction, so a caller that goes on to
// normalise or aim with the result should know its transform is valid.
Vector3 EngineProxy::TransformDirection(Transform* tran, float x, float y, float z) {
    return Live(tran) ? tran->TransformDirection({x, y, z}) : Vector3();
}

// An invalid transform gives (0, 0, 0) and not the point passed in, so the result then looks like
// a real point at the origin.
Vector3 EngineProxy::TransformPoint(Transform* tran, float x, float y, float z) {
    return Live(tran) ? tran->TransformPoint({x, y, z}) : Vector3();
}

Vector3 EngineProxy::TransformVector(Transform* tran, float x, float y, float z) {
    return Live(tran) ? tran->TransformVector({x, y, z}) : Vector3();
}

Vector3 EngineProxy::InverseTransformDirection(Transform* tran, float x, float y, float z) {
    return Live(tran) ? tran->InverseTransformDirection({x, y, z}) : Vector3();
}

// Undoes TransformPoint: for an unrotated, unscaled transform at world (10, 0, 0), the point (11,
// 2, 3) gives (1, 2, 3).
Vector3 EngineProxy::InverseTransformPoint(Transform* tran, float x, float y, float z) {
    return Live(tran) ? tran->InverseTransformPoint({x, y, z}) : Vector3();
}

Vector3 EngineProxy::InverseTransformVector(Transform* tran, float x, float y, float z) {
    return Live(tran) ? tran->InverseTransformVector({x, y, z}) : Vector3();
}

}  // namespace QVGame
