// The client as a program, loading from Lua an instance whose bundle and dependency are only on
// the download host: downloaded, checked, loaded, instantiated, disposed pass by pass after the
// release, and loaded again without the network; from a plain and from a scrambled package.
#include <gtest/gtest.h>

#include "../src/resources/LoaderFixture.h"
#include "PackWriter.h"
#include "support/RunProgram.h"

#include <iostream>

namespace QVGame::test {
namespace {

// Main.lua: one step per phase, driven by Lua's update callback.
const char* kMain = R"(
DownloadHelper.AddDownloadHost(HOST)
DownloadHelper.SetGlobalRetryTimes(5)
DownloadHelper.SetFileSaveRoot(ResourceFileBook.instance:GetUpdateStorePath())
local told, phase, loader, got, waited = 0, "first", nil, nil, 0
local function request()
  got = nil
  loader = ResourceLoader.LoadInstanceAssetAsync("far/boss", "Boss",
    function(obj) got = obj end, function(url) told = told + 1 end, nil, nil, false)
end
local function bundle(path) return LoaderCache.__GetLoader(AssetBundleLoader, path) end
request()
local packaged = ResourceLoader.LoadAssetSync("ui/local", "Text/local.txt", nil, nil, nil,
                                              Engine.TextAsset, false)
print("packaged " .. packaged.asset.text)
GameManager.instance:RegisterLuaUpdateCallbacks(function()
  if phase == "first" and got then
    print("instance " .. got.name .. " downloads " .. told .. " deps " ..
          #bundle("far/boss").depLoaders .. " fail " .. tostring(bundle("far/boss").hasDependenceFail))
    ResourceLoader.DestroyLoader(loader)
    phase = "released"
  elseif phase == "released" then
    waited = waited + 1
    if loader.isDisposed and bundle("far/boss") == nil and bundle("far/skin") == nil then
      print("chain disposed")
      -- Without a host any download would fail: the second request must not need one.
      DownloadHelper.Clear()
      phase, told = "second", 0
      request()
    elseif waited > 2000 then error("the chain stayed") end
  elseif phase == "second" and got then
    print("again " .. got.name .. " downloads " .. told)
    Engine.Application.Quit(0)
  end
end, nil)
)";

// The fixture base supplies the temporary folder, the download server and the bundle builders. Run
// fills out and Expect searches it, so Run comes first.
class ResourceLoadingTest : public LoaderFixture {
protected:
    void Run(const std::string& gameJson) {
        dir.Write("game/Scripts/Agent.lua", "");
        // The server's address is known only at run time, so it is put in front of the fixed
        // script as the global HOST.
        dir.Write("game/Scripts/Main.lua", "HOST = '" + server.host() + "'\n" + std::string(kMain));
        // The dependency table refers to bundles by position: {{1}} gives the first bundle,
        // far/boss, the one at index 1, far/skin. That is the "deps 1" the tests expect.
        const std::map<std::string, std::string> files = {
            {"far/boss", PrefabBundle("far/boss", "Boss")},
            {"far/skin", Bundle("far/skin", {{"Text/skin.txt", "S"}})},
            {"ui/local", Bundle("ui/local", {{"Text/local.txt", "here"}})},
            {"dep.bin", DepBin({"far/boss", "far/skin"}, {{1}})}};
        for (auto& [path, bytes] : files) dir.Write("game/Files/" + path, bytes);
        dir.Write("game/game.json", gameJson);
        qvpack::WritePackage(dir / "game", dir / "out", {});
        // Each file is served under its path relative to out/server, the part that follows the
        // host in a request.
        const std::string root = dir / "out/server";
        for (auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file())
                server.Put(std::filesystem::relative(e.path(), root).string(),
                           qv::ReadTextFile(e.path().string()));
        dir.Write("appconfig.txt", "packageName=com.quendar.game\n");
        // The cd makes the folder holding appconfig.txt the client's working directory. The 4000
        // frames leave room for the script's own limit of 2000 waits, so a chain that stays loaded
        // ends in its error and not at the frame limit.
        const int status = qvtest::RunProgram(
            "cd " + dir.path() + " && " + QV_CLIENT_EXE + " " + (dir / "out/package") + " --data " +
                (dir / "data") + " --headless --step 0.05 --frames 4000 2>&1",
            &out);
        // A run that merely uses up its frames can end with 0 as well, so this check needs the
        // Expect calls after it to show that the script got to its end.
        EXPECT_EQ(status, 0) << out;
        // Setting QV_SHOW to any value prints the client's output even when the test passes.
        if (getenv("QV_SHOW")) std::cout << out;
    }
    void Expect(const std::string& line) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    std::string out;
};

TEST_F(ResourceLoadingTest, AnInstanceFromTheServerLoadsOnceAndAgainWithoutTheNetwork) {
    // The pattern covers far/boss and far/skin, while ui/local stays in the package and loads
    // synchronously.
    Run(R"({"remote": ["far/*"]})");
    Expect("packaged here");
    // The count is of calls to the request's download callback, not of files: two bundles are
    // remote, yet it is 1.
    Expect("instance Boss downloads 1 deps 1 fail false");
    Expect("chain disposed");
    // The script has reset its count and cleared the download hosts by now, so 0 means that the
    // files saved by the first request were enough.
    Expect("again Boss downloads 0");
}

TEST_F(ResourceLoadingTest, TheSameFromAScrambledPackage) {
    Run(R"({"remote": ["far/*"], "scramble": true})");
    Expect("packaged here");
    Expect("instance Boss downloads 1 deps 1 fail false");
    // The script enters its second phase only in the branch that prints "chain disposed", so this
    // line also shows that the release went through.
    Expect("again Boss downloads 0");
}

}  // namespace
}  // namespace QVGame::test
