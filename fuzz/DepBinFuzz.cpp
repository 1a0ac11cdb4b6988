// The bundle dependency table "dep.bin", as it comes out of the encrypted zip: parsed as the
// bundle loader does, records kept up to any damage, then its cycles dropped. Afterwards no
// bundle waits for itself.
#include <map>
#include <set>

#include "Fuzz.h"
#include "base/Error.h"
#include "resources/loaders/DependencyTable.h"

namespace qvfuzz {
namespace {

using QVGame::DependencyTable;

// Whether a walk along the dependencies comes back to a bundle on its own path; iterative, so
// that a long chain cannot overflow the checker's stack.
bool HasCycle(const DependencyTable::Map& table) {
    enum { Fresh, Open, Done };
    std::map<std::string, int> mark;
    for (const auto& [root, unused] : table) {
        if (mark[root] != Fresh) continue;
        std::vector<std::pair<const std::string*, size_t>> path{{&root, 0}};
        mark[root] = Open;
        while (!path.empty()) {
            auto& [bundle, next] = path.back();
            auto it = table.find(*bundle);
            if (it == table.end() || next == it->second.size()) {
                mark[*bundle] = Done;
                path.pop_back();
                continue;
            }
            const std::string& dep = it->second[next++];
            if (mark[dep] == Open) return true;
            if (mark[dep] == Fresh) {
                mark[dep] = Open;
                path.push_back({&dep, 0});
            }
        }
    }
    return false;
}

void Feed(qv::ByteView input) {
    const std::vector<uint8_t> bytes(input.begin(), input.end());
    DependencyTable::Map table;
    try {
        DependencyTable::Parse(bytes, table);
    } catch (const Engine::FormatError&) {
    }
    DependencyTable::DropCycles(table);
    Check(!HasCycle(table), "no cycle is left");
}

std::vector<qv::Bytes> Seeds() {
    return {
        DependencyTable::Write({"ui/a", "ui/b", "ui/c"}, {{1, 2}, {2}, {}}),
        DependencyTable::Write({"x", "y"}, {{1}, {0}}),  // a cycle
        DependencyTable::Write({"x", "y", "z"}, {{1}}),  // ends early
    };
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("DepBin", qvfuzz::Feed, qvfuzz::Seeds);
