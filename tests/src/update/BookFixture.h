#pragma once
// A package written by the packer's own code into a temporary folder, an empty update
// directory beside it, and the book pointed at both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PackWriter.h"
#include "base/File.h"
#include "base/Log.h"
#include "core/PackKey.h"
#include "scene/Preferences.h"
#include "scene/World.h"
#include "support/TempDir.h"
#include "update/PackageFiles.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"

namespace QVGame::test {

class BookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qv::SetLogEcho(false);
        Engine::Preferences::DeleteAll();
        UpdateSettings::Reset();
        UpdateSettings::Get().defaultLanguage = [] { return std::string("cn"); };
        UpdateSettings::Get().packageName = [this] { return packageId; };
        logId_ = qv::AddLogHandler(
            [this](const std::string& m, const std::string&, qv::LogType) { logs += m + "\n"; },
            false);
    }
    void TearDown() override {
        qv::RemoveLogHandler(logId_);
        book()->Destroy();
        PackageFiles::SetRoot("");
        UpdateSettings::Reset();
        Engine::Preferences::DeleteAll();
        Engine::World::Get().Clear();
        qv::SetLogEcho(true);
    }

    // Game files under Files/, then the package; the book is pointed at it, not initialised.
    void Pack(const std::map<std::string, std::string>& files, const std::string& gameJson = "") {
        dir.Write("game/Scripts/Agent.lua", "");
        dir.Write("game/Scripts/Main.lua", "");
        for (auto& [path, text] : files) dir.Write("game/Files/" + path, text);
        if (!gameJson.empty()) dir.Write("game/game.json", gameJson);
        qvpack::PackOptions options;
        options.scriptPacks = false;
        qvpack::WritePackage(dir / "game", dir / "out", options);
        PackageFiles::SetRoot(dir / "out/package");
        book()->UseStorePaths(dir / "out/package", dir / "update");
    }
    // Writes the list text as the package's list of cn_etc.
    void PackList(const std::string& text) {
        dir.Write("out/package/ResList/cn_etc", "");
        qv::WriteFileAtomic(dir / "out/package/ResList/cn_etc",
                            qvpack::EncryptList(text, PackKey::Get()));
    }
    // A file of the server tree copied into the update directory, as a download would.
    void Download(const std::string& md5Path) {
        std::filesystem::create_directories(
            std::filesystem::path(dir / ("update/" + md5Path)).parent_path());
        std::filesystem::copy_file(dir / ("out/server/" + md5Path), dir / ("update/" + md5Path));
    }
    static ResourceFileBook* book() { return ResourceFileBook::instance(); }
    std::string Where(const std::string& path, std::string* full = nullptr) {
        std::string f;
        auto at = book()->GetAssetFullPath(path, f);
        if (full) *full = f;
        const char* names[] = {"None", "Local", "Update", "LocalAndUpdate", "Server"};
        return names[int(at)];
    }

    qvtest::TempDir dir;
    std::string packageId = "com.test.game";
    std::string logs;

private:
    int logId_ = 0;
};

}  // namespace QVGame::test
