#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/Paths.h"
#include "base/Thread.h"
#include "scene/Application.h"

namespace {
std::string g_dataDir;
}

int main(int argc, char** argv) {
    qv::MarkMainThread();
    // Nothing a test does may write into the user's own data directory.
    char dir[] = "/tmp/qvgame-tests-XXXXXX";
    if (mkdtemp(dir)) {
        g_dataDir = dir;
        qv::Paths::SetPersistentData(g_dataDir + "/data");
        atexit([] { std::filesystem::remove_all(g_dataDir); });
    }
    // Pictures are checked headless on the software rasteriser, at a size it draws quickly.
    Engine::Application::Configure(true, 320, 180, "");
    setenv("MESA_SHADER_CACHE_DIR", "/tmp/qvgame-mesa-cache", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
