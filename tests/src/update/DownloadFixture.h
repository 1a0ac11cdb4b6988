#pragma once
// A download manager on a clean scene, a save folder and a faulty host on loopback; frames run
// in real time until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "../core/SceneFixture.h"
#include "base/Digest.h"
#include "base/File.h"
#include "net/Network.h"
#include "scene/Node.h"
#include "support/FaultyServer.h"
#include "support/TempDir.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"

namespace QVGame::test {

using Result = std::map<std::string, Engine::Variant>;

class DownloadFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto* node = new Engine::Node("DownloadManager");
        manager = node->AddComponent<DownloadManager>();
        DownloadHelper::Clear();
        DownloadHelper::SetFileSaveRoot(dir.path());
        DownloadHelper::SetGlobalRetryTimes(3);
        DownloadHelper::SetMaxFailTimes(10);
        Engine::Network::internetReachable(true);
        Engine::Network::caFile("");
        DownloadManager::SetFreeDiskSize(INT64_MAX);
    }
    void TearDown() override {
        DownloadHelper::Clear();
        Engine::Network::internetReachable(true);
        SceneFixture::TearDown();
    }
    // Runs frames of 1/60 s in real time until done() or the time is up.
    template <class F>
    bool RunUntil(F done, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1, 1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // A callback that records every result it gets.
    HttpCallback Record(std::vector<Result>& into) {
        return [&into](Result r) { into.push_back(std::move(r)); };
    }
    static std::string Bytes(size_t n, unsigned seed = 1) {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i) s[i] = char((i * 131 + seed * 7 + (i >> 8)) & 0xff);
        return s;
    }
    static std::string Md5(const std::string& s) { return qv::Md5Hex(qv::AsBytes(s)); }
    std::string ReadOr(const std::string& path, const std::string& otherwise = "<none>") {
        try {
            return qv::ReadTextFile(path);
        } catch (...) {
            return otherwise;
        }
    }

    qvtest::TempDir dir;
    DownloadManager* manager = nullptr;
};

}  // namespace QVGame::test
