// The calls the launch component makes into the other managers, in their order, through the
// real classes of a real client: each is wrapped by a patch that prints its name and then runs
// the method's own body. The first run restarts in place (the clear, the map's unload, the clear
// again, the reloads); the second run quits (the quit's closing, then the component's
// destruction). The timers' clear is not open to scripts, so it is not among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "PackWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// spy(class, "Class", method, static, label): prints "call Class.Method" (or what label makes of
// the arguments; nothing for nil) and runs the body, with the patch off meanwhile. A loader's
// forced release is printed only for the two kept bundles and only outside the cache's final
// sweep, which releases every loader again; the dependency table only for its first reading (a
// package without one tries again at each bundle).
constexpr const char* kMain = R"(
local function spy(class, cname, name, static, label, after)
    local function f(...)
        local text = cname .. "." .. name
        if label then text = label(...) end
        if text then print("call " .. text) end
        hotpatch(class, name, nil)
        local r
        if static then
            r = table.pack(class[name](...))
        else
            local self = ...
            r = table.pack(self[name](...))
        end
        hotpatch(class, name, f)
        if after then after() end
        return table.unpack(r, 1, r.n)
    end
    hotpatch(class, name, f)
end

if not GameManager.instance.hasReStart then
    ResourceLoader.instance:LoadGameResourcesBundle()
    spy(ShadowManager, "ShadowManager", "Clear", true)
    spy(PostProcessManager, "PostProcessManager", "Clear", true)
    spy(MapManager, "MapManager", "UnloadNavData")
    spy(MapManager, "MapManager", "Clear")
    spy(SDKManager, "SDKManager", "ClearCallbacks", true)
    spy(UITextureManager, "UITextureManager", "ClearAll")
    spy(ResourceLoader, "ResourceLoader", "Clear")
    spy(HttpClient, "HttpClient", "ClearAllTask")
    spy(DownloadManager, "DownloadManager", "ClearAllTask", false,
        function(self, cancel) return "DownloadManager.ClearAllTask " .. tostring(cancel) end)
    spy(DownloadHelper, "DownloadHelper", "Clear", true)
    spy(AssetCollector, "AssetCollector", "ClearCollection", true)
    spy(AssetBundleLoader, "AssetBundleLoader", "ClearDependences", true)
    spy(GameResources, "GameResources", "Clear", true)
    spy(ShaderManager, "ShaderManager", "Clear", true)
    local sweeping = false
    spy(BaseLoader, "BaseLoader", "ForceDispose", false, function(self)
        local path = self.assetBundlePath
        if sweeping or (path ~= "gameresources" and path ~= "shaders/shaders") then return nil end
        return "ForceDispose " .. path
    end)
    spy(LoaderCache, "LoaderCache", "ClearCaches", true,
        function() sweeping = true return "LoaderCache.ClearCaches" end,
        function() sweeping = false end)
    spy(ResourceFileBook, "ResourceFileBook", "Restart")
    spy(ResourceLoader, "ResourceLoader", "Restart")
    spy(ResourceLoader, "ResourceLoader", "Initialize")
    local preloads = 0
    spy(AssetBundleLoader, "AssetBundleLoader", "PreloadDependencies", true, function()
        preloads = preloads + 1
        if preloads == 1 then return "AssetBundleLoader.PreloadDependencies" end
    end)
    local frames = 0
    GameManager.instance:RegisterLuaUpdateCallbacks(function()
        frames = frames + 1
        if frames == 2 then
            print("restart")
            GameManager.instance:RestartGame()
        end
    end, nil)
else
    print("second run")
    spy(Logger, "Logger", "Close", true)
    spy(DownloadHelper, "DownloadHelper", "CloseLogger", true)
    spy(ResourceManager, "ResourceManager", "Destroy")
    spy(ResourceFileBook, "ResourceFileBook", "Destroy")
    spy(ShadowManager, "ShadowManager", "Clear", true)
    ApplicationUtil.Quit()
end
)";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("call ") || line == "restart" || line == "second run")
            out.push_back(line);
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

TEST(ClearOrderTest, RestartQuitAndDestructionCallTheManagersInOrder) {
    qvtest::TempDir dir;
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", kMain);
    qvpack::WritePackage(dir / "game", dir / "out", {});
    std::string out;
    const int status = qvtest::RunProgram(
        std::string(QV_CLIENT_EXE) + " " + (dir / "out/package") + " --data " + (dir / "data") +
            " --headless --step 0.02 --frames 100 2>" + (dir / "stderr.txt"),
        &out);
    ASSERT_EQ(status, 0) << out;

    // The clear; the kept bundles are there to release only the first time.
    auto clear = [](bool keptBundles) {
        std::vector<std::string> calls = {
            "call ShadowManager.Clear",
            "call PostProcessManager.Clear",
            "call MapManager.UnloadNavData",
            "call SDKManager.ClearCallbacks",
            "call UITextureManager.ClearAll",
            "call ResourceLoader.Clear",
            "call HttpClient.ClearAllTask",
            "call DownloadManager.ClearAllTask false",
            "call DownloadHelper.Clear",
            "call AssetCollector.ClearCollection",
            "call AssetBundleLoader.ClearDependences",
            "call GameResources.Clear",
            "call ForceDispose gameresources",
            "call ShaderManager.Clear",
            "call ForceDispose shaders/shaders",
            "call LoaderCache.ClearCaches",
        };
        if (!keptBundles)
            std::erase_if(calls, [](const std::string& c) { return c.starts_with("call Force"); });
        return calls;
    };
    std::vector<std::string> want = {"restart"};
    for (auto& c : clear(true)) want.push_back(c);
    // The map manager drops the current map, a load in flight included, then the restart goes on.
    want.push_back("call MapManager.Clear");
    want.push_back("call MapManager.UnloadNavData");
    for (auto& c : clear(false)) want.push_back(c);
    for (const char* line :
         {"call ResourceFileBook.Restart", "call ResourceLoader.Restart",
          "call ResourceLoader.Initialize", "call AssetBundleLoader.PreloadDependencies",
          "second run", "call Logger.Close", "call DownloadHelper.CloseLogger",
          "call ResourceManager.Destroy", "call ResourceFileBook.Destroy",
          "call ShadowManager.Clear"})
        want.push_back(line);
    EXPECT_EQ(Joined(Lines(out)), Joined(want)) << out;
}

}  // namespace
