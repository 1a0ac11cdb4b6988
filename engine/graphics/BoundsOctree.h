#pragma once
// A loose octree of boxes: each node holds the entries that fit inside its looser copy (its
// side times `looseness`) but in no child's, so an entry sits as deep as its size allows and
// never straddles. The root grows towards entries that fall outside it, doubling its side
// each time, and shrinks back when it empties. A ray query walks only the nodes the ray
// enters within its length; its cost follows the entries near the ray, not the tree's size.
// One entry per Add: an item added with several boxes is met once per box it has on the ray.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/Bounds.h"

namespace Engine {

// The distance along the ray (unit direction) at which it enters the box, or -1 when it misses
// it within `maxDistance`. Starting inside counts as 0.
inline float RayEntersBox(const Vector3& origin, const Vector3& dir, const Vector3& lo,
                          const Vector3& hi, float maxDistance) {
    float tmin = 0, tmax = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < a[i] || o[i] > b[i]) return -1;
            continue;
        }
        float inv = 1 / d[i];
        float t1 = (a[i] - o[i]) * inv, t2 = (b[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

template <class T>
class BoundsOctree {
public:
    BoundsOctree(float initialWorldSize, const Vector3& initialWorldPos, float minNodeSize,
                 float looseness)
        : minSize_(std::max(minNodeSize, 1e-3f)),
          looseness_(std::clamp(looseness, 1.0f, 2.0f)),
          initialSize_(std::max(initialWorldSize, minSize_)),
          root_(new Node(initialSize_, initialWorldPos, looseness_)) {}

    void Add(const T& item, const Bounds& bounds) {
        // Grows at most a bounded number of times: entries far beyond any sane world (or not
        // finite) stay at the root rather than doubling it forever.
        for (int grow = 0; grow < 32 && !root_->Encloses(bounds); ++grow) Grow(bounds.center);
        root_->Add(item, bounds, minSize_, looseness_);
        ++count_;
    }

    // Removes every entry of the item; whether there was one.
    bool Remove(const T& item) {
        int removed = root_->Remove(item);
        count_ -= removed;
        Shrink();
        return removed > 0;
    }

    // Appends each entry whose box the ray (direction need not be unit) enters within
    // maxDistance.
    void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 std::vector<T>& out) const {
        Vector3 dir = direction.Normalized();
        if (dir.Magnitude() == 0 || !(maxDistance >= 0)) return;
        root_->Raycast(origin, dir, maxDistance, out);
    }

    int Count() const { return count_; }
    float RootSize() const { return root_->baseLength; }

private:
    struct Node {
        float baseLength, adjLength;
        Vector3 center;
        std::vector<std::pair<T, Bounds>> entries;
        std::array<std::unique_ptr<Node>, 8> children;
        bool split = false;

        Node(float length, const Vector3& c, float looseness)
            : baseLength(length), adjLength(length * looseness), center(c) {}

        bool Encloses(const Bounds& b) const {
            float h = adjLength / 2;
            Vector3 lo = b.min(), hi = b.max();
            return lo.x >= center.x - h && lo.y >= center.y - h && lo.z >= center.z - h &&
                   hi.x <= center.x + h && hi.y <= center.y + h && hi.z <= center.z + h;
        }

        int ChildIndex(const Vector3& p) const {
            return (p.x > center.x ? 1 : 0) | (p.y > center.y ? 2 : 0) | (p.z > center.z ? 4 : 0);
        }

        Vector3 ChildCenter(int i) const {
            float q = baseLength / 4;
            return {center.x + (i & 1 ? q : -q), center.y + (i & 2 ? q : -q),
                    center.z + (i & 4 ? q : -q)};
        }

        // Children are made when an entry first goes down to them, so that a ray never walks
        // empty ones.
        Node* Child(int i, float looseness) {
            auto& c = children[size_t(i)];
            if (!c) c = std::make_unique<Node>(baseLength / 2, ChildCenter(i), looseness);
            split = true;
            return c.get();
        }

        void Add(const T& item, const Bounds& b, float minSize, float looseness) {
            if (baseLength / 2 < minSize) {
                entries.emplace_back(item, b);
                return;
            }
            int i = ChildIndex(b.center);
            float h = baseLength * looseness / 4;
            Vector3 c = ChildCenter(i), lo = b.min(), hi = b.max();
            bool fits = lo.x >= c.x - h && lo.y >= c.y - h && lo.z >= c.z - h && hi.x <= c.x + h &&
                        hi.y <= c.y + h && hi.z <= c.z + h;
            if (fits) {
                Child(i, looseness)->Add(item, b, minSize, looseness);
                return;
            }
            entries.emplace_back(item, b);
        }

        int Remove(const T& item) {
            auto it = std::remove_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.first == item; });
            int removed = int(entries.end() - it);
            entries.erase(it, entries.end());
            if (split) {
                bool empty = true;
                for (auto& c : children) {
                    if (!c) continue;
                    removed += c->Remove(item);
                    if (c->Empty()) c.reset();
                    empty = empty && !c;
                }
                // Merge back once nothing lies below.
                if (empty) {
                    for (auto& c : children) c.reset();
                    split = false;
                }
            }
            return removed;
        }

        bool Empty() const { return entries.empty() && !split; }

        void Raycast(const Vector3& o, const Vector3& d, float maxDistance,
                     std::vector<T>& out) const {
            float h = adjLength / 2;
            if (RayEntersBox(o, d, center - Vector3(h, h, h), center + Vector3(h, h, h),
                             maxDistance) < 0)
                return;
            for (auto& e : entries)
                if (RayEntersBox(o, d, e.second.min(), e.second.max(), maxDistance) >= 0)
                    out.push_back(e.first);
            if (split)
                for (auto& c : children)
                    if (c) c->Raycast(o, d, maxDistance, out);
        }
    };

    void Grow(const Vector3& towards) {
        Node* old = root_.get();
        float side = old->baseLength;
        Vector3 dir(towards.x >= old->center.x ? 1.f : -1.f,
                    towards.y >= old->center.y ? 1.f : -1.f,
                    towards.z >= old->center.z ? 1.f : -1.f);
        Vector3 c = old->center + dir * (side / 2);
        auto grown = std::make_unique<Node>(side * 2, c, looseness_);
        // The old root becomes the child on the opposite side of the growth.
        int index = grown->ChildIndex(old->center);
        if (!old->Empty()) {
            grown->children[size_t(index)] = std::move(root_);
            grown->split = true;
        }
        root_ = std::move(grown);
    }

    // Drops a root that holds nothing itself and has a single non-empty child, while it is
    // larger than where it started.
    void Shrink() {
        while (root_->baseLength > initialSize_ && root_->entries.empty() && root_->split) {
            int only = -1;
            for (int i = 0; i < 8; ++i) {
                if (!root_->children[size_t(i)]) continue;
                if (only >= 0) return;
                only = i;
            }
            if (only < 0) {
                root_ = std::make_unique<Node>(initialSize_, root_->center, looseness_);
                return;
            }
            root_ = std::move(root_->children[size_t(only)]);
        }
    }

    float minSize_, looseness_, initialSize_;
    std::unique_ptr<Node> root_;
    int count_ = 0;
};

}  // namespace Engine
