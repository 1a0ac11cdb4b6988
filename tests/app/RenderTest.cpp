// The render scenarios of tests/render, each run by the real client on a loose game whose
// Agent.lua is the scenarios' prelude: the boot scene, its camera rig and the built-in shaders
// on the software rasteriser at 320x180.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> Scenarios() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::string(QV_TEST_DIR) + "/render"))
        if (e.path().extension() == ".lua" && e.path().stem() != "prelude")
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class RenderScenario : public testing::TestWithParam<std::string> {};

TEST_P(RenderScenario, Passes) {
    qvtest::TempDir dir;
    const std::string root = std::string(QV_TEST_DIR) + "/render/";
    dir.Write("game/Scripts/Agent.lua", Read(root + "prelude.lua"));
    dir.Write("game/Scripts/Main.lua", Read(root + GetParam() + ".lua"));
    std::string out;
    int status = qvtest::RunProgram(std::string(QV_CLIENT_EXE) + " --loose " + (dir / "game") +
                                        " --data " + (dir / "data") +
                                        " --headless --step 0.02 --frames 3000 --size 320x180 2>&1",
                                    &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("SCENARIO PASSED"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Render, RenderScenario, testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return info.param; });

}  // namespace
