#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/Paths.h"
#include "base/Thread.h"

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
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
