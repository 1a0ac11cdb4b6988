/*
 * Turns the bytes of a bundle dependency table into a map and back. Parse pulls integers and names
 * through Reader, which checks the bytes left before each read, and resolves indices against the
 * name list read first. DropCycles then edits a filled map in place, and Write produces the layout
 * that Parse accepts. The key setting is separate state, shared by the whole process.
 */
#include "resources/loaders/DependencyTable.h"

#include <optional>
#include <set>

#include "base/Error.h"
#include "core/Logger.h"
#include "core/PackKey.h"

namespace QVGame {

namespace {

// Unset: the development default, the key of the script packs, as the packer uses it.
std::optional<std::string>& KeySetting() {
    // An empty string that was set still counts as set; only an unset optional falls back to
    // PackKey.
    static std::optional<std::string> key;
    return key;
}

// Holds a reference, so the bytes must outlive the reader. Need runs before at_ moves, which keeps
// at_ within the size and left() from wrapping.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size() - at_; }
    int32_t Int() {
        Need(4);
        uint32_t v = uint32_t(bytes_[at_]) | uint32_t(bytes_[at_ + 1]) << 8 |
                     uint32_t(bytes_[at_ + 2]) << 16 | uint32_t(bytes_[at_ + 3]) << 24;
        at_ += 4;
        return int32_t(v);
    }
    std::string Text() {
        uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            Need(1);
            // Shifts 0 to 28 allow five bytes; a sixth raises. The bytes AC 02 give 44 + (2 << 7)
            // = 300.
            if (shift > 28) throw Engine::FormatError("dep.bin: a name length is too long");
            const uint8_t b = bytes_[at_++];
            length |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        Need(length);
        std::string s(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + length));
        at_ += size_t(length);
        return s;
    }

private:
    void Need(uint64_t n) const {
        if (n > left())
            throw Engine::FormatError("dep.bin: cut short at byte " + std::to_string(at_));
    }
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

void PutInt(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

}  // namespace

const std::string& DependencyTable::Key() {
    return KeySetting() ? *KeySetting() : PackKey::Get();
}

void DependencyTable::SetKey(const std::string& key) {
    KeySetting() = key;
}

void DependencyTable::ResetKey() {
    KeySetting().reset();
}

void DependencyTable::Parse(const std::vector<uint8_t>& bytes, Map& out) {
    Reader in(bytes);
    const int32_t n = in.Int();
    // Each name takes at least its one length byte, so a count above the bytes left can't be true
    // and is refused before anything is built.
    if (n < 0 || size_t(n) > in.left())
        throw Engine::FormatError("dep.bin: " + std::to_string(n) + " names do not fit");
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) names.push_back(in.Text());
    auto name = [&](int32_t index) -> const std::string& {
        if (index < 0 || index >= n)
            throw Engine::FormatError("dep.bin: index " + std::to_string(index) + " out of range");
        return names[size_t(index)];
    };
    for (int32_t k = 0; k < n; ++k) {
        const int32_t index = in.Int();
        // Tested before name(), which would raise on -1.
        if (index == -1) break;
        const std::string& bundle = name(index);
        const int32_t m = in.Int();
        // Dividing the bytes left by 4 avoids the overflow that multiplying m could bring.
        if (m < 0 || size_t(m) > in.left() / 4)
            throw Engine::FormatError("dep.bin: " + std::to_string(m) + " dependencies of " +
                                      bundle + " do not fit");
        std::vector<std::string> deps;
        for (int32_t j = 0; j < m; ++j) deps.push_back(name(in.Int()));
        if (out.count(bundle)) throw Engine::FormatError("dep.bin: " + bundle + " listed twice");
        out[bundle] = std::move(deps);
    }
}

// Depth-first walk in which Open marks a bundle on the current path, so a dependency that is Open
// closes a cycle. With A -> B and B -> A, the walk enters A, then B, finds A Open and erases it
// from B's list; A keeps B.
void DependencyTable::DropCycles(Map& table) {
    enum { Fresh, Open, Done };
    std::map<std::string, int> mark;
    // The walk is as deep as the longest chain of the table, which a downloaded file can make
    // longer than the stack has room for: its path is kept on the heap.
    struct Step {
        // Points at a table key or into the parent step's list. Both stay put, because only the
        // top step's list is ever erased from.
        const std::string* bundle;
        std::vector<std::string>* deps;  // null for a bundle without a record
        size_t next;
    };
    std::vector<Step> path;
    auto enter = [&](const std::string& bundle) {
        mark[bundle] = Open;
        auto it = table.find(bundle);
        path.push_back({&bundle, it == table.end() ? nullptr : &it->second, 0});
    };
    for (auto& [root, unused] : table) {
        if (mark[root] != Fresh) continue;
        enter(root);
        while (!path.empty()) {
            Step& step = path.back();
            if (!step.deps || step.next == step.deps->size()) {
                mark[*step.bundle] = Done;
                path.pop_back();
                continue;
            }
            const std::string& dep = (*step.deps)[step.next];
            const int m = mark[dep];
            if (m == Open) {
                Logger::LogError("dep.bin: " + *step.bundle + " depends on " + dep +
                                 ", which depends on it; the dependency is dropped");
                // next stays as it is, since the following dependency slides into this place.
                step.deps->erase(step.deps->begin() + long(step.next));
                continue;
            }
            // Must come before enter, whose push_back may move the steps and leave this reference
            // dangling.
            ++step.next;
            if (m == Fresh) enter(dep);
        }
    }
}

std::vector<uint8_t> DependencyTable::Write(const std::vector<std::string>& names,
                                            const std::vector<std::vector<int32_t>>& deps) {
    std::vector<uint8_t> out;
    PutInt(out, int32_t(names.size()));
    for (const auto& name : names) {
        uint64_t length = name.size();
        // The loop body runs at least once, so an empty name still writes its zero length byte.
        do {
            uint8_t b = uint8_t(length & 0x7f);
            length >>= 7;
            if (length) b |= 0x80;
            out.push_back(b);
        } while (length);
        out.insert(out.end(), name.begin(), name.end());
    }
    for (size_t i = 0; i < deps.size(); ++i) {
        PutInt(out, int32_t(i));
        PutInt(out, int32_t(deps[i].size()));
        for (int32_t d : deps[i]) PutInt(out, d);
    }
    // Three names with one record need the -1 to stop Parse; with a record for each name its loop
    // ends by itself.
    if (deps.size() < names.size()) PutInt(out, -1);
    return out;
}

}  // namespace QVGame
