// The inputs that once made a fuzzer find a fault, kept under tests/fuzz/<kind>/, and each
// kind's seeds, fed again through the fuzzer's own function: a fault that comes back aborts the
// test, or is reported by the sanitizers of the asan build.
#include <gtest/gtest.h>

#include <filesystem>

#include "Fuzz.h"
#include "base/File.h"

namespace qvfuzz {
namespace {

class FuzzReplayTest : public testing::TestWithParam<const char*> {};

TEST_P(FuzzReplayTest, SavedInputsAndSeedsPass) {
    const Kind* kind = Find(GetParam());
    ASSERT_NE(kind, nullptr) << "no fuzz kind " << GetParam();
    for (const qv::Bytes& seed : kind->seeds()) kind->feed(seed);
    const std::filesystem::path dir = std::filesystem::path(QV_TEST_DIR) / "fuzz" / kind->name;
    if (!std::filesystem::is_directory(dir)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        kind->feed(qv::ReadFile(entry.path().string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuzzReplayTest,
                         testing::Values("EncryptedZip", "ResList", "DepBin", "Bundle", "NavMesh",
                                         "Wav", "Ogg"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qvfuzz
