#pragma once
#include <vector>

#include "base/Maths.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace Engine {

// A child entry: it owns the child node (a parent keeps its children alive, the world its
// roots) and reads as the child's transform.
class QV_HIDDEN ChildRef {
public:
    explicit ChildRef(Node* node) : node_(node) {}
    Transform* Raw() const { return node_->transform(); }
    Transform* operator->() const { return Raw(); }
    const Ref<Node>& node() const { return node_; }

private:
    Ref<Node> node_;
};

// Position, rotation and scale of a node, relative to its parent. Every node has one.
class Transform : public Component {
public:
    QV_PROPERTY Transform* parent() const;
    void SetParent(Transform* parent);
    // Refused (false) when the new parent is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays);
    QV_PROPERTY int childCount() const;
    Transform* GetChild(int index) const;
    // "" is this transform; "a/b" walks children by name, inactive ones included.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* ancestor) const;
    QV_PROPERTY Transform* root() const;

    QV_PROPERTY Vector3 localPosition() const;
    QV_PROPERTY void localPosition(const Vector3& v);
    QV_PROPERTY Quaternion localRotation() const;
    QV_PROPERTY void localRotation(const Quaternion& q);
    QV_PROPERTY Vector3 localScale() const;
    QV_PROPERTY void localScale(const Vector3& v);
    QV_PROPERTY Vector3 localEulerAngles() const;
    QV_PROPERTY void localEulerAngles(const Vector3& v);
    QV_PROPERTY Vector3 position() const;
    QV_PROPERTY void position(const Vector3& v);
    QV_PROPERTY Quaternion rotation() const;
    QV_PROPERTY void rotation(const Quaternion& q);
    QV_PROPERTY Vector3 eulerAngles() const;
    QV_PROPERTY void eulerAngles(const Vector3& v);
    QV_PROPERTY Vector3 lossyScale() const;
    QV_PROPERTY Vector3 forward() const;
    QV_PROPERTY Vector3 up() const;
    QV_PROPERTY Vector3 right() const;

    QV_PROPERTY Matrix4x4 localToWorldMatrix() const;
    QV_PROPERTY Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    // Scale and rotation, no position.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void Translate(const Vector3& d);
    void Rotate(const Vector3& eulerDegrees);
    // About an axis given in this transform's own space.
    void Rotate(const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp);

    QV_HIDDEN const std::vector<ChildRef>& children() const { return children_; }

private:
    friend class Node;
    Vector3 pos_, scale_{1, 1, 1};
    Quaternion rot_;
    Transform* parent_ = nullptr;
    std::vector<ChildRef> children_;
};

}  // namespace Engine
