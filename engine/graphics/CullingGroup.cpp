/*
 * Tracks which bounding spheres a camera sees and which distance band each is in, and reports
 * changes through a callback. Living groups register in a shared list, and one render hook
 * evaluates them all. Evaluate compares each sphere with its stored state, so handlers run only on
 * a change.
 */
#include "graphics/CullingGroup.h"

#include <algorithm>
#include <cmath>

#include "scene/World.h"

namespace Engine {
namespace {

std::vector<CullingGroup*>& Groups() {
    static std::vector<CullingGroup*> list;
    return list;
}

struct Plane {
    float x, y, z, w;
};

// The six planes of the view-projection matrix, pointing inwards, of unit normal.
void Planes(const Matrix4x4& m, Plane out[6]) {
    auto row = [&m](int r) { return Plane{m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)}; };
    const Plane r3 = row(3);
    for (int i = 0; i < 6; ++i) {
        const Plane r = row(i / 2);
        const float s = i % 2 ? -1.f : 1.f;
        Plane p{r3.x + s * r.x, r3.y + s * r.y, r3.z + s * r.z, r3.w + s * r.w};
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
        out[i] = p;
    }
}

}  // namespace

// The first group installs the hook for all. The list holds plain pointers, so the destructor must
// take the group out through Dispose.
CullingGroup::CullingGroup() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        World::Get().AddHook(
            World::Hook::Render, [] { CullingGroup::EvaluateAll(); }, -1);
    }
    Groups().push_back(this);
}

CullingGroup::~CullingGroup() {
    Dispose();
}

void CullingGroup::Dispose() {
    disposed_ = true;
    onStateChanged = nullptr;
    auto& g = Groups();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void CullingGroup::SetBoundingSpheres(const std::vector<BoundingSphere>& array) {
    spheres = array;
}

void CullingGroup::SetBoundingSphereCount(int value) {
    count_ = std::max(0, value);
}

// The requested count starts at 0 and may exceed the spheres present, hence the smaller of the
// two.
int CullingGroup::count() const {
    return std::min(count_, int(spheres.size()));
}

void CullingGroup::SetBoundingDistances(const std::vector<float>& distances) {
    distances_.clear();
    for (float d : distances)
        if (std::isfinite(d)) distances_.push_back(d);
    std::sort(distances_.begin(), distances_.end());
}

void CullingGroup::SetDistanceReferencePoint(Transform* point) {
    reference_ = Ref<Transform>(point);
}

void CullingGroup::SetDistanceReferencePoint(const Vector3& point) {
    reference_ = nullptr;
    referencePoint_ = point;
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < int(states_.size()) && states_[size_t(index)].visible;
}

int CullingGroup::GetDistance(int index) const {
    // A sphere not yet evaluated has band -1, reported as 0.
    return index >= 0 && index < int(states_.size()) ? std::max(0, states_[size_t(index)].band) : 0;
}

void CullingGroup::Evaluate() {
    if (disposed_ || !enabled) return;
    Ref<CullingGroup> keep(this);  // a handler may drop the last reference
    Camera* cam = targetCamera.Raw();
    const bool seeing = Object::IsValid(cam) && cam->isActiveAndEnabled();
    Plane planes[6];
    if (seeing) Planes(cam->projectionMatrix() * cam->worldToCameraMatrix(), planes);
    // Read afresh at each evaluation, so a moving transform is followed; once it dies, the fixed
    // point takes over.
    const Vector3 from =
        Object::IsValid(reference_.Raw()) ? reference_->position() : referencePoint_;
    const int n = count();
    states_.resize(size_t(n));
    for (int i = 0; i < n && !disposed_; ++i) {
        const BoundingSphere s = spheres[size_t(i)];
        bool visible = seeing;
        for (int k = 0; visible && k < 6; ++k)
            visible = planes[k].x * s.position.x + planes[k].y * s.position.y +
                          planes[k].z * s.position.z + planes[k].w >=
                      -s.radius;
        const Vector3 d = s.position - from;
        const float surface = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - s.radius;
        // With distances 10 and 20, a sphere of radius 1 centred 12 away has its surface at 11,
        // giving band 1.
        const int band = int(std::upper_bound(distances_.begin(), distances_.end(), surface) -
                             distances_.begin());
        State& st = states_[size_t(i)];
        if (st.visible == visible && st.band == band) continue;
        CullingGroupEvent e;
        e.index = i;
        e.isVisible = visible;
        e.wasVisible = st.visible;
        e.hasBecomeVisible = visible && !st.visible;
        e.hasBecomeInvisible = !visible && st.visible;
        e.currentDistance = band;
        e.previousDistance = std::max(0, st.band);
        // Stored before the callback, so a handler asking IsVisible or GetDistance gets the new
        // state.
        st = {visible, band};
        if (onStateChanged) onStateChanged(e);
        if (states_.size() != size_t(n)) break;  // the handler changed the spheres
    }
}

void CullingGroup::EvaluateAll() {
    static std::vector<Ref<CullingGroup>> list;
    // Handlers may create or dispose groups, which changes the shared list; this copy stays stable
    // and its references keep the groups alive meanwhile.
    list.assign(Groups().begin(), Groups().end());
    for (auto& g : list) g->Evaluate();
    list.clear();
}

}  // namespace Engine
