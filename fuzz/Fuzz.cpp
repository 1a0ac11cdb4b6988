/*
 * Holds the registry that the kinds' static initialisers fill, and Check, which ends the process
 * on a failure.
 */
#include "Fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qvfuzz {
namespace {

std::vector<Kind>& All() {
    // Built on the first call, so a registration from another file works whatever order the
    // initialisers run in.
    static std::vector<Kind> kinds;
    return kinds;
}

}  // namespace

bool Register(const Kind& kind) {
    All().push_back(kind);
    return true;
}

const std::vector<Kind>& Kinds() {
    return All();
}

const Kind* Find(const char* name) {
    for (const Kind& k : All())
        if (std::strcmp(k.name, name) == 0) return &k;
    return nullptr;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace qvfuzz
