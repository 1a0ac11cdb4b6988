#pragma once
// A packed game whose Files/ hold bundles, raw files and "dep.bin", the book initialised on it,
// a scene with the timer, the resource loader and the download manager, and a loopback host
// serving the package's server tree. Every loader left is disposed when the test ends.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../update/BookFixture.h"
#include "assets/BundleFormat.h"
#include "base/Bytes.h"
#include "base/File.h"
#include "base/ZipWriter.h"
#include "core/ConsoleWindow.h"
#include "core/Timer.h"
#include "core/XXTEA.h"
#include "net/Network.h"
#include "resources/AssetCollector.h"
#include "resources/ResourceLoader.h"
#include "resources/loaders/DependencyTable.h"
#include "resources/loaders/LoaderCache.h"
#include "scene/Node.h"
#include "scene/Time.h"
#include "support/FaultyServer.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"

namespace QVGame::test {

class LoaderFixture : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        Engine::World::Get().Clear();
        Engine::Time::Reset();
        auto* node = new Engine::Node("managers");
        node->AddComponent<Timer>();
        loader = node->AddComponent<ResourceLoader>();
        node->AddComponent<DownloadManager>();
        DownloadHelper::Clear();
        Engine::Network::internetReachable(true);
        DownloadManager::SetFreeDiskSize(INT64_MAX);
        ConsoleWindow::TakeAll();
    }
    void TearDown() override {
        LoaderCache::ClearCaches();
        AssetBundleLoader::ClearDependences();
        AssetBundleLoader::s_maxLoaderEachFrame = 8;
        BinaryAssetLoader::s_forceLoadingSync = false;
        AssetCollector::ClearCollection();
        DownloadHelper::Clear();
        BookFixture::TearDown();
    }

    // One bundle with text assets by path, and the names of the bundles it depends on.
    static std::string Bundle(const std::string& name,
                              const std::map<std::string, std::string>& texts,
                              const std::vector<std::string>& deps = {}) {
        qv::BundleWriter w(name);
        for (auto& d : deps) w.AddDependency(d);
        for (auto& [path, text] : texts)
            w.Add(path, "TextAsset", "Engine.TextAsset", qv::Bytes(text.begin(), text.end()));
        auto bytes = w.Build();
        return std::string(bytes.begin(), bytes.end());
    }
    // A bundle holding one template: a node of that name with one child "Hand".
    static std::string PrefabBundle(const std::string& name, const std::string& prefab) {
        qv::BundleWriter w(name);
        const std::string json = R"({"name": ")" + prefab + R"(", "children": [{"name": "Hand"}]})";
        w.Add("Prefabs/" + prefab + ".json", "Template", "Engine.Node",
              qv::Bytes(json.begin(), json.end()));
        auto bytes = w.Build();
        return std::string(bytes.begin(), bytes.end());
    }
    // The encrypted zip of a dependency table.
    std::string DepBin(const std::vector<std::string>& names,
                       const std::vector<std::vector<int32_t>>& deps,
                       const std::string& key = DependencyTable::Key()) {
        return Encrypted(DependencyTable::Write(names, deps), key);
    }
    std::string Encrypted(const std::vector<uint8_t>& content, const std::string& key) {
        const std::string zip = dir / "scratch.zip";
        {
            qv::ZipWriter w(zip, 6);
            w.AddBytes("content", qv::ByteView(content), 0);
            w.Finish();
        }
        // The empty key means a plain zip, as the native reader takes it.
        auto bytes = key.empty() ? qv::ReadFile(zip)
                                 : XXTEA::Encrypt(qv::ReadFile(zip),
                                                  std::vector<uint8_t>(key.begin(), key.end()));
        std::filesystem::remove(zip);
        return std::string(bytes.begin(), bytes.end());
    }
    // Packs the files, initialises the book and serves the server tree.
    void Game(const std::map<std::string, std::string>& files, const std::string& gameJson = "") {
        Pack(files, gameJson);
        book()->Initialize();
        const std::string root = dir / "out/server";
        for (auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file())
                server.Put(std::filesystem::relative(e.path(), root).string(),
                           qv::ReadTextFile(e.path().string()));
        DownloadHelper::SetFileSaveRoot(dir / "update");
        DownloadHelper::AddDownloadHost(server.host());
    }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) Engine::World::Get().Frame(dt);
    }
    // Runs frames until done() or 20 s of real time.
    template <class F>
    bool RunUntil(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    // How often the log holds the text.
    int ErrorsContaining(const std::string& part) {
        for (auto& m : ConsoleWindow::TakeAll()) logged += m.message + "\n";
        int n = 0;
        for (size_t at = logged.find(part); at != std::string::npos; at = logged.find(part, at + 1))
            ++n;
        return n;
    }
    std::string logged;
    // Frames past the collection interval, so that the next frame runs a pass.
    void Pass() { Frames(1, LoaderCache::GcTimeInterval() + 0.01f); }

    qvtest::FaultyServer server;
    ResourceLoader* loader = nullptr;
};

}  // namespace QVGame::test
