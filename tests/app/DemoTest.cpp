// The demo game, packed and played headless by the real client from start to end against a
// loopback download host, through its in-place restart: every scene it begins reports done and
// leaves a picture that shows something. The host's first answer for the update is cut short
// under a matching length, which only the file's digest can tell: the file kept is whole. The
// tour plays twice, the second round after a restart in place, which finds nothing that the
// first round's scripts left open in its way.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "base/Digest.h"
#include "base/File.h"
#include "support/FaultyServer.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// Share of pixels that differ clearly from the first one, and the spread of their brightness.
struct Picture {
    bool read = false;
    double varied = 0;
    int spread = 0;
};

Picture Look(const std::string& path) {
    Picture p;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!px) return p;
    p.read = true;
    int lo = 255, hi = 0;
    long varied = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* c = px + 3 * i;
        int luma = (c[0] * 3 + c[1] * 6 + c[2]) / 10;
        lo = std::min(lo, luma);
        hi = std::max(hi, luma);
        if (std::abs(c[0] - px[0]) + std::abs(c[1] - px[1]) + std::abs(c[2] - px[2]) > 24) ++varied;
    }
    stbi_image_free(px);
    p.varied = double(varied) / (double(w) * h);
    p.spread = hi - lo;
    return p;
}

TEST(DemoTest, PlaysEverySceneAndPicturesEach) {
    qvtest::TempDir dir;
    const std::string demo = std::string(QV_TEST_DIR) + "/../examples/demo";
    ASSERT_EQ(
        qvtest::RunProgram(std::string(QV_PACK_EXE) + " " + demo + " " + (dir / "out") + " 2>&1"),
        0);
    qvtest::FaultyServer server;
    const std::string update(256 * 1024, 'u');
    const qv::Bytes bytes(update.begin(), update.end());
    server.Put("demo_update.bin", update, qvtest::Fault::LieShorter, 1);

    std::string out;
    const int status = qvtest::RunProgram(
        "QV_DEMO_HOST=" + server.host() + " QV_DEMO_SIZE=" + std::to_string(update.size()) +
            " QV_DEMO_MD5=" + qv::Md5Hex(bytes) + " QV_DEMO_ROUNDS=2 SDL_VIDEODRIVER=offscreen " +
            QV_CLIENT_EXE + " " + (dir / "out/package") + " --data " + (dir / "data") +
            " --headless --step 0.016 --frames 4000 --size 320x180",
        &out);
    ASSERT_EQ(status, 0) << out;
    // Each round downloads the update again; the first answer is the short one.
    int updates = 0;
    std::smatch m;
    for (auto it = out.cbegin();
         std::regex_search(it, out.cend(), m, std::regex(R"(update: done, (\d+) bytes)"));
         it = m.suffix().first, ++updates)
        EXPECT_EQ(m[1], std::to_string(update.size())) << out;
    EXPECT_EQ(updates, 2) << out;
    EXPECT_EQ(qv::ReadFile(dir / "data/demo_update/demo_update.bin"), bytes);
    // The restart after the update runs the scripts again, which patch a method.
    EXPECT_NE(out.find("after the patch: md5 of 'qv' = patched:qv"), std::string::npos) << out;
    EXPECT_EQ(out.find("ScriptError"), std::string::npos) << out;
    EXPECT_NE(out.find("round 2 from scene 2"), std::string::npos) << out;
    EXPECT_EQ(out.find("could not be opened"), std::string::npos) << out;

    std::set<std::string> begun, done;
    for (auto it = out.cbegin();
         std::regex_search(it, out.cend(), m, std::regex(R"(scene (\w+) (begins|done))"));
         it = m.suffix().first)
        (m[2] == "begins" ? begun : done).insert(m[1]);
    EXPECT_GE(begun.size(), 7u) << out;
    EXPECT_EQ(begun, done) << out;
    EXPECT_NE(out.find("all " + std::to_string(begun.size()) + " scenes done"), std::string::npos)
        << out;

    int pictures = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "data/shots")) {
        ++pictures;
        const Picture p = Look(e.path().string());
        ASSERT_TRUE(p.read) << e.path();
        EXPECT_GT(p.varied, 0.05) << e.path() << " is nearly one colour";
        EXPECT_GT(p.spread, 60) << e.path() << " has no contrast";
    }
    EXPECT_EQ(size_t(pictures), begun.size());
}

}  // namespace
