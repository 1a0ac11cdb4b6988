// The demo game, packed and played headless by the real client from start to end against a
// loopback download host that serves its update (examples/demo/update over a copy of the game):
// the update's script pack is downloaded, the in-place restart runs it, the map comes from its
// bundle, and every scene it begins reports done and leaves a picture that shows something.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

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

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Has(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}

namespace fs = std::filesystem;

// The installed game in out/, its update in update/, and a loopback host serving the update's
// server tree; newPack is the update's script pack.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string demo = std::string(QV_TEST_DIR) + "/../examples/demo";
        const std::string pack = std::string(QV_PACK_EXE) + " ";
        ASSERT_EQ(qvtest::RunProgram(pack + demo + " " + (dir / "out") + " 2>&1"), 0);
        fs::copy(demo, dir / "next", fs::copy_options::recursive);
        fs::remove_all(dir / "next/update");
        fs::copy(demo + "/update", dir / "next",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_EQ(qvtest::RunProgram(pack + (dir / "next") + " " + (dir / "update") + " 2>&1"), 0);
        for (const auto& e : fs::recursive_directory_iterator(served)) {
            if (!e.is_regular_file()) continue;
            const std::string path = fs::relative(e.path(), served).generic_string();
            server.Put(path, ReadAll(e.path()));
            if (path.rfind("S/", 0) == 0) newPack = path;
        }
        ASSERT_FALSE(newPack.empty());
        ASSERT_FALSE(fs::exists(fs::path(dir / "out/server") / newPack))
            << "the update changes no script";
    }

    // The installed game played headless for at most that many frames, the tour that many
    // times; its exit status.
    int Play(int frames, std::string& out, int rounds = 1) {
        return qvtest::RunProgram(
            "QV_DEMO_HOST=" + server.host() + " QV_DEMO_ROUNDS=" + std::to_string(rounds) +
                " SDL_VIDEODRIVER=offscreen " + QV_CLIENT_EXE + " " + (dir / "out/package") +
                " --data " + (dir / "data") + " --headless --step 0.016 --frames " +
                std::to_string(frames) + " --size 320x180",
            &out);
    }

    qvtest::TempDir dir;
    const fs::path served = dir / "update/server";
    qvtest::FaultyServer server;
    std::string newPack;
};

// The pack cannot be fetched: the host's list goes again, and the game plays on in the
// installed scripts without a restart.
TEST_F(DemoTest, AFailedUpdateLeavesTheInstalledScriptsInForce) {
    server.SetFault(newPack, qvtest::Fault::NotFound);
    std::string out;
    ASSERT_EQ(Play(300, out), 0) << out;
    EXPECT_TRUE(Has(out, "update: failed")) << out;
    EXPECT_FALSE(Has(out, "failed: the host's list")) << out;
    EXPECT_TRUE(Has(out, "scene map begins")) << out;
    EXPECT_FALSE(Has(out, "restarting in place")) << out;
    EXPECT_FALSE(fs::exists(dir / "data/ResList/cn_etc"));
    EXPECT_FALSE(fs::exists(fs::path(dir / "data") / newPack));
}

// The host's list arrives cut short under a matching length: it does not read, so it goes, and
// the game plays on in the installed scripts.
TEST_F(DemoTest, AListCutShortIsDroppedAndTheInstalledScriptsStay) {
    server.SetFault("ResList/cn_etc", qvtest::Fault::LieShorter);
    std::string out;
    ASSERT_EQ(Play(300, out), 0) << out;
    EXPECT_TRUE(Has(out, "update: failed: the host's list")) << out;
    EXPECT_TRUE(Has(out, "scene map begins")) << out;
    EXPECT_FALSE(Has(out, "restarting in place")) << out;
    EXPECT_FALSE(fs::exists(dir / "data/ResList/cn_etc"));
}

TEST_F(DemoTest, UpdatesRestartsIntoTheNewScriptsAndPicturesEveryScene) {
    std::string out;
    // Twice: the second round, after a restart in place, finds nothing that the first round's
    // scripts left open in its way.
    ASSERT_EQ(Play(6000, out, 2), 0) << out;
    EXPECT_EQ(out.find("ScriptError"), std::string::npos) << out;
    EXPECT_TRUE(Has(out, "round 2 from scene 1")) << out;
    EXPECT_FALSE(Has(out, "could not be opened")) << out;
    // The installed scripts download the update's pack, then the restart runs it: its fix
    // patches a framework method, whose answer the version label shows.
    EXPECT_TRUE(Has(out, "version 1.0.0")) << out;
    EXPECT_TRUE(Has(out, "update: 1 file(s) downloaded")) << out;
    EXPECT_EQ(ReadAll(fs::path(dir / "data") / newPack), ReadAll(served / newPack));
    EXPECT_TRUE(Has(out, "fix: ApplicationUtil.GetBuildVersion reports 1.1.0")) << out;
    EXPECT_TRUE(Has(out, "version 1.1.0")) << out;
    // The map and its navigation come from the bundle and the navigation file qvpack made; the
    // hero's path goes round the map's wall.
    EXPECT_TRUE(Has(out, "from bundle maps/demo with 4 parts")) << out;
    EXPECT_TRUE(Has(out, "map navigation navm/demo.navm: true")) << out;
    std::smatch tap;
    ASSERT_TRUE(std::regex_search(out, tap, std::regex(R"(tap at \([^)]*\): (\d+) points)")))
        << out;
    EXPECT_GE(std::stoi(tap[1]), 3) << out;

    std::set<std::string> begun, done;
    std::smatch m;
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

    // The next start runs the downloaded scripts, and the update finds nothing to fetch.
    ASSERT_EQ(Play(100, out), 0) << out;
    EXPECT_TRUE(Has(out, "version 1.1.0")) << out;
    EXPECT_TRUE(Has(out, "update: up to date")) << out;
}

}  // namespace
