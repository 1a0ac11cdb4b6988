/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain at each call, so there is no cache to keep valid. World setters convert back
 * into the parent's space and write the same local fields. The hierarchy is held twice, as a plain
 * parent pointer and as the parent's owning child entries, and SetParent changes both together
 * with the world's list of roots.
 */
#include "scene/Transform.h"

#include <algorithm>

#include "base/Error.h"
#include "scene/Node.h"
#include "scene/World.h"

namespace Engine {

Transform* Transform::parent() const {
    return parent_;
}
void Transform::SetParent(Transform* p) {
    SetParent(p, true);
}

bool Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return true;
    if (p && (p == this || p->IsChildOf(this))) return false;
    Node* n = node();
    if (p && !p->IsAlive()) throw ArgumentError("SetParent: the parent is destroyed");
    // World values are read while the old parent is still linked. The refusal and the throw above
    // come earlier, so a failed call leaves the hierarchy as it was.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool was = n && n->activeInHierarchy();
    Ref<Transform> keep(this);
    Ref<Node> keepNode(n);  // its old owner lets go of it below
    if (parent_)
        std::erase_if(parent_->children_, [this](const ChildRef& t) { return t.Raw() == this; });
    else if (n)
        World::Get().RemoveRoot(n);
    parent_ = p;
    if (p)
        p->children_.emplace_back(n);
    else if (n && !n->IsTemplate())
        World::Get().AddRoot(n);
    // When this is skipped, the local values are kept and the node moves in the world with its new
    // parent.
    if (worldPositionStays) {
        position(wp);
        rotation(wr);
        // The local scale is the old world scale over the new parent's, per axis: 6 under a parent
        // of 3 becomes 2.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        scale_ = {Mathf::SafeDivide(ws.x, ps.x, ws.x), Mathf::SafeDivide(ws.y, ps.y, ws.y),
                  Mathf::SafeDivide(ws.z, ps.z, ws.z)};
    }
    if (n) n->PropagateActive(was);
    return true;
}

int Transform::childCount() const {
    return int(children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size()))
        throw ArgumentError("GetChild: index " + std::to_string(index) + " out of range");
    return children_[index].Raw();
}

// Empty parts are skipped, so "a//b" equals "a/b". The first living child of a name is taken and
// the search does not go back: if two children are called "a" and just the second has "b", "a/b"
// gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (auto& k : t->children_)
                if (k->IsAlive() && k->node() && k->node()->name() == part) {
                    next = k.Raw();
                    break;
                }
            if (!next) return nullptr;
            t = next;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].Raw() == this) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = GetSiblingIndex();
    ChildRef self = v[cur];
    v.erase(v.begin() + cur);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C, and an
    // index that is too large puts it last.
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, self);
}

// The walk starts at this transform, so it counts as a child of itself. SetParent uses the walk to
// refuse a cycle.
bool Transform::IsChildOf(const Transform* a) const {
    for (auto* t = this; t; t = t->parent_)
        if (t == a) return true;
    return false;
}

Transform* Transform::root() const {
    auto* t = const_cast<Transform*>(this);
    while (t->parent_) t = t->parent_;
    return t;
}

Vector3 Transform::localPosition() const {
    return pos_;
}
void Transform::localPosition(const Vector3& v) {
    pos_ = v;
}
Quaternion Transform::localRotation() const {
    return rot_;
}
void Transform::localRotation(const Quaternion& q) {
    rot_ = q;
}
Vector3 Transform::localScale() const {
    return scale_;
}
void Transform::localScale(const Vector3& v) {
    scale_ = v;
}
Vector3 Transform::localEulerAngles() const {
    return rot_.EulerAngles();
}
void Transform::localEulerAngles(const Vector3& v) {
    rot_ = Quaternion::Euler(v.x, v.y, v.z);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(pos_, rot_, scale_);
    // The parent's matrix stands on the left, so a point goes through the local transform first
    // and then up the chain.
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}
Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().Inverse();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(pos_) : pos_;
}
void Transform::position(const Vector3& v) {
    pos_ = parent_ ? parent_->InverseTransformPoint(v) : v;
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * rot_ : rot_;
}
void Transform::rotation(const Quaternion& q) {
    // World rotation is the parent's times the local one, so the parent's inverse on the left
    // recovers the local part.
    rot_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}
Vector3 Transform::eulerAngles() const {
    return rotation().EulerAngles();
}
void Transform::eulerAngles(const Vector3& v) {
    rotation(Quaternion::Euler(v.x, v.y, v.z));
}
Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and leaves rotations out, so a rotated child under an unevenly
    // scaled parent gets an approximation.
    Vector3 p = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
    return {p.x * scale_.x, p.y * scale_.y, p.z * scale_.z};
}
Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint(p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    // Rotation alone, so the length is kept, unlike TransformVector, which also scales.
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    position(p);
    rotation(q);
}
void Transform::Translate(const Vector3& d) {
    // Added to the local position, so the move follows the parent's axes, not this transform's
    // own.
    pos_ = pos_ + d;
}
void Transform::Rotate(const Vector3& e) {
    rot_ = rot_ * Quaternion::Euler(e.x, e.y, e.z);
}
void Transform::Rotate(const Vector3& axis, float degrees) {
    rot_ = rot_ * Quaternion::AngleAxis(degrees, axis);
}
void Transform::LookAt(const Vector3& p) {
    LookAt(p, {0, 1, 0});
}
void Transform::LookAt(const Vector3& p, const Vector3& up) {
    rotation(Quaternion::LookRotation(p - position(), up));
}

}  // namespace Engine
