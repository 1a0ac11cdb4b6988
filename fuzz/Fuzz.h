#pragma once
// An input kind that arrives from the network: the function that hands one input to the code
// that reads it, and the seeds a fuzzer of that kind starts from. In the fuzz build each kind's
// file becomes one fuzzer; the unit tests replay the saved inputs of every kind through the
// same function, so that an input that once found a fault keeps being tried.
//
// A feed catches the errors the reader is documented to raise for damage (Engine::Error) and
// nothing else: any other exception, a sanitizer report or a failed Check is a finding.
#include <vector>

#include "base/Bytes.h"

namespace qvfuzz {

struct Kind {
    const char* name;
    void (*feed)(qv::ByteView input);
    std::vector<qv::Bytes> (*seeds)();
};

// Called from a static initialiser of each kind's file.
bool Register(const Kind& kind);
const std::vector<Kind>& Kinds();
// The kind of that name, or null.
const Kind* Find(const char* name);

// What must hold of a reader's result; aborts with the text otherwise, so that the fuzzer keeps
// the input and a replaying test fails.
void Check(bool ok, const char* what);

}  // namespace qvfuzz

#define QV_FUZZ_CAT2(a, b) a##b
#define QV_FUZZ_CAT(a, b) QV_FUZZ_CAT2(a, b)
#define QV_FUZZ_KIND(name, feed, seeds) \
    static const bool QV_FUZZ_CAT(qvFuzzKind, __LINE__) = ::qvfuzz::Register({name, feed, seeds})
