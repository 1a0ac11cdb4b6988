/*
 * Keeps shader values in a vector sorted by property id, with a process-wide table that turns
 * names into ids. Reads go through Find, a binary search; the Set methods go through Slot, which
 * finds or inserts the entry, resets its texture and array and raises the version. Merge and
 * Assign copy whole values between sets, and SameAs compares two sets entry by entry. The sort
 * order and the uniqueness of ids are what these rely on, so new entries must come in through
 * Upsert or as a copy of another set's vector.
 */
#include "graphics/PropertySet.h"

#include <algorithm>
#include <cstring>

#include "graphics/Texture.h"

namespace qv {

namespace {
// Id 0 is the empty name, so that a target or a value of property id 0 names nothing.
struct Names {
    std::unordered_map<std::string, int> ids{{"", 0}};
    std::vector<std::string> names{""};
};
// Made at first use and never destroyed, so ids can still be looked up while other statics are
// torn down.
Names& AllNames() {
    static auto* n = new Names();
    return *n;
}
}  // namespace

int PropertyId(const std::string& name) {
    auto& n = AllNames();
    // The table's size is the next free id: with only the empty name present, the first new name
    // gets 1. A known name leaves the table as it is and gives its old id.
    auto [it, fresh] = n.ids.emplace(name, int(n.names.size()));
    if (fresh) n.names.push_back(name);
    return it->second;
}

const std::string& PropertyName(int id) {
    static const std::string none;
    auto& n = AllNames();
    // An id that was never given out, negative ones included, reads as the empty name.
    return id >= 0 && size_t(id) < n.names.size() ? n.names[size_t(id)] : none;
}

namespace {

// Finds the first entry whose id is not below the one sought, so callers must still compare ids:
// among 2, 5 and 9, both 4 and 5 lead to 5. A template, so that it serves const and non-const
// vectors.
template <class V>
auto LowerBound(V& values, int id) {
    return std::lower_bound(values.begin(), values.end(), id,
                            [](const auto& e, int key) { return e.first < key; });
}

}  // namespace

// Inserting can move the other values, so the reference holds only until entries are next added or
// removed.
PropertySet::Value& PropertySet::Upsert(int id) {
    auto it = LowerBound(values_, id);
    if (it == values_.end() || it->first != id) it = values_.insert(it, {id, Value{}});
    return it->second;
}

void PropertySet::Remove(int id) {
    auto it = LowerBound(values_, id);
    if (it != values_.end() && it->first == id) values_.erase(it);
}

// Dropping the texture and the array keeps a change of kind from holding on to the old ones. The
// version rises even when the new value equals the old.
PropertySet::Value& PropertySet::Slot(int id, Kind kind) {
    ++version_;
    auto& v = Upsert(id);
    v.kind = kind;
    v.texture = nullptr;
    v.array.clear();
    return v;
}

void PropertySet::SetFloat(int id, float value) {
    auto& v = Slot(id, Kind::Float);
    v.v[0] = value;
}

void PropertySet::SetVector(int id, const Engine::Vector4& value) {
    auto& v = Slot(id, Kind::Vector);
    v.v[0] = value.x;
    v.v[1] = value.y;
    v.v[2] = value.z;
    v.v[3] = value.w;
}

void PropertySet::SetTexture(int id, Engine::Texture* texture) {
    Slot(id, Kind::Texture).texture = texture;
}

void PropertySet::SetMatrix(int id, const Engine::Matrix4x4& value) {
    std::memcpy(Slot(id, Kind::Matrix).v, value.m, sizeof value.m);
}

void PropertySet::SetVectorArray(int id, const std::vector<Engine::Vector4>& values) {
    auto& v = Slot(id, Kind::VectorArray);
    for (auto& e : values) v.array.insert(v.array.end(), {e.x, e.y, e.z, e.w});
}

std::vector<Engine::Vector4> PropertySet::GetVectorArray(int id) const {
    std::vector<Engine::Vector4> out;
    auto* v = Find(id);
    if (!v || v->kind != Kind::VectorArray) return out;
    // Takes whole groups of four only; written as i + 3 because size() - 3 would wrap for an empty
    // array.
    for (size_t i = 0; i + 3 < v->array.size(); i += 4)
        out.emplace_back(v->array[i], v->array[i + 1], v->array[i + 2], v->array[i + 3]);
    return out;
}

const PropertySet::Value* PropertySet::Find(int id) const {
    auto it = LowerBound(values_, id);
    return it == values_.end() || it->first != id ? nullptr : &it->second;
}

float PropertySet::GetFloat(int id, float fallback) const {
    auto* v = Find(id);
    // A vector read as a float gives its x.
    return v && v->kind != Kind::Texture ? v->v[0] : fallback;
}

Engine::Vector4 PropertySet::GetVector(int id) const {
    auto* v = Find(id);
    if (!v || v->kind == Kind::Texture) return {};
    return {v->v[0], v->v[1], v->v[2], v->v[3]};
}

Engine::Texture* PropertySet::GetTexture(int id) const {
    auto* v = Find(id);
    return v && v->kind == Kind::Texture ? v->texture.Get() : nullptr;
}

Engine::Matrix4x4 PropertySet::GetMatrix(int id) const {
    Engine::Matrix4x4 m;
    if (auto* v = Find(id); v && v->kind == Kind::Matrix) std::memcpy(m.m, v->v, sizeof m.m);
    return m;
}

void PropertySet::Merge(const PropertySet& other) {
    // Replaces the whole value, kind included; ids that only this set holds stay.
    for (auto& [id, v] : other.values_) Upsert(id) = v;
    ++version_;
}

bool PropertySet::SameAs(const PropertySet& other, int except) const {
    // Leaves the excepted entry out of the size, so with 7 excepted a set of ids 1 and 7 can equal
    // one of id 1 alone.
    auto count = [except](const PropertySet& s) {
        return s.values_.size() - (except >= 0 && s.Find(except) ? 1 : 0);
    };
    // With equal counts and unique ids, finding each entry of this set in the other proves that
    // the other has no extra ones.
    if (count(*this) != count(other)) return false;
    for (auto& [id, v] : values_) {
        if (id == except) continue;
        auto* o = other.Find(id);
        if (!o || o->kind != v.kind || o->texture.Raw() != v.texture.Raw() ||
            std::memcmp(o->v, v.v, sizeof v.v) != 0 || o->array != v.array)
            return false;
    }
    return true;
}

void PropertySet::Assign(const PropertySet& other) {
    if (&other == this) return;
    // Both sorted: the same ids means the same id at every place.
    bool same = values_.size() == other.values_.size();
    for (size_t i = 0; same && i < values_.size(); ++i)
        same = values_[i].first == other.values_[i].first;
    if (!same) {
        values_ = other.values_;
    } else {
        // Copying into the existing entries lets each array reuse the storage it has.
        for (size_t i = 0; i < values_.size(); ++i) values_[i].second = other.values_[i].second;
    }
    ++version_;
}

}  // namespace qv
