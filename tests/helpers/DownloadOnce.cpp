// Runs one download from a host and exits: 0 when the file arrived verified, 1 when it failed,
// 2 for bad usage. The resume tests kill it part way and start it again.
//   download_once HOST RELATIVE_PATH SAVE_ROOT MD5 SIZE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/Thread.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: download_once HOST RELATIVE_PATH SAVE_ROOT MD5 SIZE\n");
        return 2;
    }
    qv::MarkMainThread();
    using namespace QVGame;
    (new Engine::Node("DownloadManager"))->AddComponent<DownloadManager>();
    DownloadManager::SetFreeDiskSize(INT64_MAX);
    DownloadHelper::SetFileSaveRoot(argv[3]);
    DownloadHelper::AddDownloadHost(argv[1]);
    DownloadHelper::SetGlobalRetryTimes(0);
    int status = -1;
    DownloadHelper::DownloadFileFromLua(argv[2], argv[2], argv[4], std::atoi(argv[5]), 10, false,
                                        [&status](std::map<std::string, Engine::Variant> r) {
                                            status = int(r["status"].AsInteger());
                                            std::printf("%d %s\n", status,
                                                        r["error"].AsText().c_str());
                                        });
    while (status < 0) {
        Engine::World::Get().Frame(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fflush(stdout);
    Engine::World::Get().Clear();
    return status == 200 ? 0 : 1;
}
