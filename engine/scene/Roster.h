#pragma once
// The live members of one class that take part in the frame through hooks of their own: the
// list such a class keeps, with its hooks installed when the first member joins. A walk goes
// over a snapshot that holds each member, so members may join, leave or be destroyed meanwhile;
// those that left are passed over. A steady walk allocates nothing.
#include <algorithm>
#include <functional>
#include <vector>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "scene/Object.h"

namespace Engine {

template <class T>
class QV_HIDDEN Roster {
public:
    explicit Roster(std::function<void()> install) : install_(std::move(install)) {}

    void Add(T* member) {
        if (install_) {
            auto install = std::move(install_);
            install_ = nullptr;
            install();
        }
        if (!Has(member)) list_.push_back(member);
    }
    void Remove(T* member) { std::erase(list_, member); }
    bool Has(const T* member) const {
        return std::find(list_.begin(), list_.end(), member) != list_.end();
    }
    const std::vector<T*>& members() const { return list_; }

    template <class F>
    void ForEach(F&& each) {
        std::vector<Ref<T>> nested;
        std::vector<Ref<T>>& snapshot = walking_ ? nested : snapshot_;
        const bool outer = !walking_;
        walking_ = true;
        snapshot.assign(list_.begin(), list_.end());
        for (auto& m : snapshot)
            if (Object::IsValid(m.Raw()) && Has(m.Raw())) each(m.Raw());
        snapshot.clear();
        if (outer) walking_ = false;
    }

private:
    std::function<void()> install_;
    std::vector<T*> list_;
    std::vector<Ref<T>> snapshot_;
    bool walking_ = false;
};

}  // namespace Engine
