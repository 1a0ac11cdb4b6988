// The entry points of one fuzzer: its binary holds exactly one kind. When the corpus folder
// (the first argument that is no option) is missing or empty, the kind's seeds are written
// into it first, so that a run starts from valid inputs rather than from nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Fuzz.h"
#include "base/Log.h"

namespace {

const qvfuzz::Kind& TheKind() {
    const auto& kinds = qvfuzz::Kinds();
    qvfuzz::Check(kinds.size() == 1, "a fuzzer holds exactly one kind");
    return kinds.front();
}

void Seed(const std::filesystem::path& dir, const qvfuzz::Kind& kind) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_empty(dir, ec)) return;
    fs::create_directories(dir, ec);
    int i = 0;
    for (const qv::Bytes& seed : kind.seeds()) {
        std::ofstream out(dir / ("seed-" + std::to_string(i++)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
    }
    std::fprintf(stderr, "%s: %d seeds written to %s\n", kind.name, i, dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Readers log the damage they meet; millions of such lines would drown the fuzzer's own.
    qv::SetLogEcho(false);
    const qvfuzz::Kind& kind = TheKind();
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        if (arg.empty() || arg[0] == '-') continue;
        if (!std::filesystem::is_regular_file(arg)) Seed(arg, kind);
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheKind().feed(qv::ByteView(data, size));
    return 0;
}
