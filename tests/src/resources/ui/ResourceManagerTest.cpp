// The desktop sounds of a UI package: preloadOggInPc loads every ".ogg" sound of a loose package
// and keeps each clip by the item's file name, where the package's resource function finds it;
// a second call forgets the first; a request that fails stores nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Error.h"
#include "resources/ui/ResourceManager.h"
#include "scene/Application.h"
#include "scene/AsyncOperation.h"
#include "support/LogFixture.h"
#include "support/TempDir.h"

namespace QVGame::test {
namespace {

namespace fs = std::filesystem;

class ResourceManagerTest : public qvtest::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        cwd_ = fs::current_path();
        fs::current_path(dir_.path());
        Engine::Application::Configure(true, Engine::Application::screenWidth(),
                                       Engine::Application::screenHeight(), "", dir_.path());
        const qv::Bytes tone = qv::ReadFile(std::string(QV_TEST_DIR) + "/fixtures/audio/tone.ogg");
        qv::Bytes broken(tone.begin(), tone.end() - 20);
        fs::create_directories(dir_ / "Base/UI/sfx");
        qv::WriteFileAtomic(dir_ / "Base/UI/sfx/click.ogg", tone);
        qv::WriteFileAtomic(dir_ / "Base/UI/sfx/open.ogg", tone);
        qv::WriteFileAtomic(dir_ / "Base/UI/sfx/broken.ogg", broken);
        dir_.Write("Base/UI/Common.json", R"({"name": "Common", "items": [
            {"id": "s1", "name": "click", "type": "sound", "file": "sfx/click.ogg"},
            {"id": "s2", "name": "open", "type": "sound", "file": "sfx/open.ogg"},
            {"id": "s3", "name": "broken", "type": "sound", "file": "sfx/broken.ogg"},
            {"id": "s4", "name": "gone", "type": "sound", "file": "sfx/gone.ogg"}]})");
        dir_.Write("Base/UI/Other.json", R"({"name": "Other", "items": [
            {"id": "s1", "name": "beep", "type": "sound", "file": "sfx/click.ogg"}]})");
    }
    void TearDown() override {
        UI::Package::RemoveAllPackages();
        ResourceManager::instance()->preloadOggInPc(nullptr);
        Engine::Application::Configure(true, Engine::Application::screenWidth(),
                                       Engine::Application::screenHeight(), "");
        fs::current_path(cwd_);
        LogFixture::TearDown();
    }
    // Frames until no request is pending.
    static void Settle() {
        for (int i = 0; i < 5000 && Engine::AsyncOperation::PendingCount() > 0; ++i) {
            Engine::AsyncOperation::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(Engine::AsyncOperation::PendingCount(), 0);
    }
    qvtest::TempDir dir_;
    fs::path cwd_;
};

TEST_F(ResourceManagerTest, PreloadedOggSoundsAreFoundByThePackage) {
    auto* rm = ResourceManager::instance();
    UI::Package* common = rm->AddPackageInPc("UI/Common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->GetSoundFiles(),
              (std::vector<std::string>{"UI/sfx/click.ogg", "UI/sfx/open.ogg", "UI/sfx/broken.ogg",
                                        "UI/sfx/gone.ogg"}));
    EXPECT_EQ(common->GetSound("click"), nullptr);  // not preloaded: the ".ogg" falls through
    rm->preloadOggInPc(common);
    EXPECT_EQ(common->GetSound("click"), nullptr);  // the requests end in a later frame
    Settle();
    Engine::AudioClip* click = common->GetSound("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(click->channels(), 2);
    EXPECT_EQ(click->samples(), 2205);
    EXPECT_EQ(common->GetSound("click"), click);
    // A damaged file and a missing one store nothing, and say why.
    EXPECT_EQ(common->GetSound("broken"), nullptr);
    EXPECT_EQ(common->GetSound("gone"), nullptr);
    int warnings = 0;
    for (auto& line : ConsoleWindow::TakeAll())
        warnings += line.message.find("broken: truncated Ogg page") != std::string::npos ||
                    line.message.find("no file Base/UI/sfx/gone.ogg") != std::string::npos;
    EXPECT_EQ(warnings, 2);

    // A second package: the clips of the first are forgotten, also those still loading.
    UI::Package* other = rm->AddPackageInPc("UI/Other");
    ASSERT_NE(other, nullptr);
    rm->preloadOggInPc(common);
    rm->preloadOggInPc(other);
    Settle();
    EXPECT_EQ(common->GetSound("open"), nullptr);
    Engine::AudioClip* beep = other->GetSound("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NE(beep, click);
    EXPECT_EQ(common->GetSound("click"), click);  // the package keeps what it had
}

TEST_F(ResourceManagerTest, OnTheDeviceNothingLoads) {
    auto* rm = ResourceManager::instance();
    UI::Package* common = rm->AddPackageInPc("UI/Common");
    ASSERT_NE(common, nullptr);
    Engine::Application::Configure(true, Engine::Application::screenWidth(),
                                   Engine::Application::screenHeight(), "");
    EXPECT_EQ(rm->AddPackageInPc("UI/Other"), nullptr);
    rm->preloadOggInPc(common);
    EXPECT_EQ(Engine::AsyncOperation::PendingCount(), 0);
}

TEST(UiPackageTest, ASoundFileMayNotClimbOutOfThePackage) {
    for (const char* file : {"../../etc/passwd.ogg", "/etc/x.ogg"}) {
        const std::string desc =
            std::string(R"({"name": "Bad", "items": [{"id": "s", "type": "sound", "file": ")") +
            file + R"("}]})";
        EXPECT_THROW(UI::Package::AddPackageFromText(desc, {}), Engine::FormatError) << file;
    }
}

}  // namespace
}  // namespace QVGame::test
