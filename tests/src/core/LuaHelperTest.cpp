// The VM's owner on real packs written by ScriptPackWriter: where packs are found, what a
// damaged one gives, the native libraries and the loose scripts of desktop builds.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "core/InvalidLuacException.h"
#include "core/LuaHelper.h"
#include "core/LuaScriptCache.h"
#include "core/PackKey.h"
#include "core/ScriptPackWriter.h"
#include "script/Lua.h"
#include "support/TempDir.h"

namespace {

using QVGame::LuaHelper;
using QVGame::ScriptPackLocator;
using QVGame::ScriptPackWriter;

// The helper is one instance shared by the whole process, so state left by one test would reach
// the next. Each test therefore begins and ends with no VM and default settings, and its packs
// live in a temporary folder of its own.
class LuaHelperTest : public testing::Test {
protected:
    void SetUp() override {
        qv::SetLogEcho(false);
        Reset();
        // The update folder is the first root and the package folder the second, which is the
        // order the tests rely on when both hold a pack of the same name.
        helper().settings().packs = ScriptPackLocator(dir / "update", dir / "package");
    }
    void TearDown() override {
        Reset();
        qv::SetLogEcho(true);
    }
    // The switch is set before Destroy because Destroy throws while host code still holds a Lua
    // callback, which a test that failed halfway may do. The settings are replaced last, once no
    // VM is using them.
    static void Reset() {
        helper().SetIgnoreDelegateRef(true);
        helper().Destroy();
        helper().settings() = LuaHelper::Settings{};
    }
    static LuaHelper& helper() { return LuaHelper::instance(); }

    // A pack of modules (name, source) at a path below the test folder.
    std::string Pack(const std::string& at,
                     const std::vector<std::pair<std::string, std::string>>& modules) {
        ScriptPackWriter w;
        for (auto& [name, source] : modules) w.AddSource(name, source, name + ".lua");
        // The pack path has folders in it, such as update/S/s0, and they must exist before the
        // writer opens the file.
        std::filesystem::create_directories(std::filesystem::path(dir / at).parent_path());
        w.Write(dir / at, QVGame::PackKey::Get());
        return dir / at;
    }
    // Reads a Lua global as text; an unset one gives "nil". luaL_tolstring pushes its result above
    // the global itself, so two values are popped, and the text is copied into v first because Lua
    // may free the string once it leaves the stack.
    std::string Global(const std::string& name) {
        lua_State* L = helper().luaEnv()->state();
        lua_getglobal(L, name.c_str());
        std::string v = luaL_tolstring(L, -1, nullptr);
        lua_pop(L, 2);
        return v;
    }
    qvtest::TempDir dir;
};

TEST_F(LuaHelperTest, PacksLoadAndRunAndAnUpdatedPackWins) {
    Pack("package/S/s0", {{"Agent", "agent = 'package'"}, {"Main", "main = require('ui.main')"}});
    Pack("package/S/u3", {{"ui.main", "return 'packaged ui'"}});
    // Both roots hold s0 but only the package has u3. The updated Main thus pulls ui.main from the
    // packaged u3, and it asks with a slash where the pack stored the name with a dot.
    Pack("update/S/s0", {{"Agent", "agent = 'update'"}, {"Main", "main = require('ui/main')"}});
    helper().Start();
    EXPECT_EQ(Global("agent"), "update");
    EXPECT_EQ(Global("main"), "packaged ui");
    EXPECT_TRUE(helper().holdsCache());

    // The order is the resource book's to give: package first here.
    helper().Destroy();
    // The callback lists the places to try for one pack name, and the first place that has it
    // wins. The files on disk are unchanged, so only the new order can turn agent from 'update'
    // into 'package'.
    helper().settings().packs.SetOrder([](const std::string& pack, const std::string&) {
        return std::vector<ScriptPackLocator::Place>{
            {ScriptPackLocator::Root::Package, "S/" + pack},
            {ScriptPackLocator::Root::Update, "S/" + pack}};
    });
    helper().Start();
    EXPECT_EQ(Global("agent"), "package");
}

TEST_F(LuaHelperTest, ALanguageVariantIsFoundAfterThePlainPack) {
    Pack("update/S/s1_cn", {{"Agent", "agent = 'cn'"}, {"Main", ""}});
    // The setting is in upper case while the pack's suffix is in lower case, so the lookup has to
    // lower it. No plain s1 exists, which leaves s1_cn as the only match.
    helper().settings().language = "CN";
    helper().Start();
    EXPECT_EQ(Global("agent"), "cn");
}

TEST_F(LuaHelperTest, ADamagedPackStopsTheLaunchWithoutACrash) {
    const std::string path = Pack("update/S/s4", {{"Agent", "agent = 1"}, {"Main", ""}});
    const qv::Bytes good = qv::ReadFile(path);
    // A second, intact pack lies beside the damaged one: one bad pack is enough to refuse the
    // launch, even when others load.
    Pack("update/S/s5", {{"Later", "return 1"}});
    struct Case {
        const char* what;
        std::function<void(qv::Bytes&)> damage;
    };
    // Each case starts from a fresh copy of the good bytes, so damage does not add up. The last
    // one leaves the bytes alone and changes the key the reader uses.
    const std::vector<Case> cases = {
        {"cut by 3", [](qv::Bytes& b) { b.resize(b.size() - 3); }},
        {"cut by 8", [](qv::Bytes& b) { b.resize(b.size() - 8); }},
        {"one bit flipped", [](qv::Bytes& b) { b[b.size() / 2] ^= 0x10; }},
        {"last bit flipped", [](qv::Bytes& b) { b.back() ^= 0x01; }},
        {"wrong key", [](qv::Bytes&) { QVGame::PackKey::Set("another-16-chars"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::Bytes bytes = good;
        c.damage(bytes);
        qv::WriteFileAtomic(path, bytes);
        try {
            helper().Start();
            ADD_FAILURE() << "a damaged pack started the VM";
        } catch (const QVGame::InvalidLuacException& e) {
            EXPECT_STREQ(e.what(), "[LuaHelper] LoadLuaPackToNative() failed!");
        }
        // A failed start must leave neither a VM nor a script cache behind, or the next case would
        // begin with a half-started helper.
        EXPECT_EQ(helper().luaEnv(), nullptr);
        EXPECT_FALSE(helper().holdsCache());
        EXPECT_EQ(QVGame::LuaScriptCache::Current(), nullptr);
        // The key is shared by the process, so the wrong one must be put back before the next test
        // writes or reads a pack.
        QVGame::PackKey::Reset();
    }
}

TEST_F(LuaHelperTest, ASyntaxErrorNamesFileAndLine) {
    ScriptPackWriter w;
    try {
        w.AddSource("ui.main", "local a = 1\nlocal = 2\n", "Scripts/Base/ui/main.lua");
        FAIL() << "no syntax error";
    } catch (const Engine::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Scripts/Base/ui/main.lua:2:", 0), 0u) << e.what();
    }
    // A source that does not compile leaves nothing in the writer. Names that climb out of the
    // folder and names already added are refused too.
    EXPECT_EQ(w.Count(), 0u);
    EXPECT_THROW(w.AddSource("../x", "", "x.lua"), Engine::ArgumentError);
    w.AddSource("a", "return 1", "a.lua");
    EXPECT_THROW(w.AddSource("a", "return 2", "a.lua"), Engine::ArgumentError);
    // The same scripts give the same bytes.
    EXPECT_EQ(w.Build("k"), w.Build("k"));
}

TEST_F(LuaHelperTest, NativeLibrariesLoadOrSayTheyAreMissing) {
    // A failing assert raises a Lua error inside Agent. The pcall keeps the expected error for pb
    // from doing the same and leaves its message in a global for the check after Start.
    Pack("update/S/s0", {{"Agent", R"(
        local cjson = require 'cjson'
        assert(cjson.decode(cjson.encode({a = {1, 2}})).a[2] == 2)
        local lpeg = require 'lpeg'
        assert(lpeg.match(lpeg.C(lpeg.R('az') ^ 1), 'abc1') == 'abc')
        assert(type(require('socket.core').gettime()) == 'number')
        local socket = require 'socket'
        assert(type(socket.connect) == 'function' and type(socket.gettime()) == 'number')
        local ok, err = pcall(require, 'pb')
        pbError = err
    )"},
                         {"Main", ""}});
    helper().Start();
    EXPECT_NE(Global("pbError").find("module 'pb' is not included in this build"),
              std::string::npos)
        << Global("pbError");
}

TEST_F(LuaHelperTest, TheSearcherSurvivesTheCacheAndPacksReplaceTheirChunks) {
    Pack("update/S/s0", {{"Agent", ""}, {"Main", ""}, {"Late", "return 1"}});
    helper().Start();
    helper().ClearLuaCache();
    // Late was never required before the cache was cleared, so Lua has no loaded copy to return.
    // The searcher must then report a script error although the cache it reads from is gone.
    EXPECT_THROW(helper().luaEnv()->Run("require 'Late'", "t"), Engine::ScriptError);

    auto cache = QVGame::LuaScriptCache::GetOrCreate();
    ScriptPackWriter first, second;
    first.AddSource("a", "return 1", "a.lua");
    first.AddSource("b", "return 1", "b.lua");
    second.AddSource("a", "return 2", "a.lua");
    int32_t count = 0;
    EXPECT_EQ(cache->AddPack("s0", first.Build("k"), "k", count), 0);
    EXPECT_EQ(count, 2);
    // The same pack name is added again with only "a" in it. The old chunks of s0 go first, so "b"
    // disappears and the count is 1, the chunks of this pack and not a running total.
    EXPECT_EQ(cache->AddPack("s0", second.Build("k"), "k", count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(cache->Contains("b"));
    EXPECT_EQ(cache->AddPack("s0", {}, "k", count), QVGame::LuaScriptCache::DataNull);
    QVGame::LuaScriptCache::Destroy();
}

TEST_F(LuaHelperTest, TheErrorFunctionMustBeAFunction) {
    Pack("update/S/s0", {{"Agent", "handler = function(m) return 'handled: ' .. m end"},
                         {"Main", "notAFunction = 3"}});
    helper().Start();
    std::vector<std::string> errors;
    int id = qv::AddLogHandler(
        [&](const std::string& m, const std::string&, qv::LogType) { errors.push_back(m); }, false);
    qv::Vm* vm = helper().luaEnv();
    helper().SetCustomerErrorFunc("handler");
    const int ref = vm->errorFuncRef();
    // The global holds the number 3, so the call logs one line and keeps the handler set before;
    // the unchanged reference below shows it.
    helper().SetCustomerErrorFunc("notAFunction");
    qv::RemoveLogHandler(id);
    ASSERT_EQ(errors, std::vector<std::string>{"get notAFunction fail!"});
    EXPECT_EQ(vm->errorFuncRef(), ref);
    lua_State* L = vm->state();
    // The compiled chunk stays on the stack as the function for Call to run. Level 0 makes error
    // add no position, so the handler receives exactly "boom".
    luaL_loadstring(L, "error('boom', 0)");
    try {
        Engine::Lua::Call(L, 0, 0);
        FAIL();
    } catch (const Engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "handled: boom");
    }
}

TEST_F(LuaHelperTest, DisposingWithHostCallbacksNeedsTheSwitchOrARestart) {
    Pack("update/S/s0", {{"Agent", "f = function() end"}, {"Main", ""}});
    helper().Start();
    lua_State* L = helper().luaEnv()->state();
    lua_getglobal(L, "f");
    static const Engine::Lua::Site site{"test", "f"};
    // Turns the function on top of the stack into a callback held by host code. It keeps its own
    // hold on the function, so the stack slot can be popped while Destroy is still refused.
    auto held = Engine::Lua::Check<Engine::Callback<void()>>(L, -1, site, 1);
    lua_pop(L, 1);
    EXPECT_THROW(helper().Destroy(), Engine::Error);
    ASSERT_NE(helper().luaEnv(), nullptr);
    helper().Restart();  // empties the record first
    // The test never let go of the callback; Restart emptied it, which is why the old VM could be
    // closed.
    EXPECT_FALSE(bool(held));
    ASSERT_NE(helper().luaEnv(), nullptr);
    helper().Start();  // a second start is refused and logged
    helper().Destroy();
    EXPECT_EQ(helper().luaEnv(), nullptr);
}

TEST_F(LuaHelperTest, LooseScriptsPreferTheBranchThenTheTrunk) {
    auto& s = helper().settings();
    s.publish = false;
    s.desktop = true;
    s.productPath = dir.path() + "/";
    s.branch = "Dev";
    dir.Write("Scripts_c/Agent.lua", "agent = 'c'");
    // Main joins two modules. ui.main exists under both Base and Dev and the branch gives
    // 'branch'; ui/other exists only under Scripts_c/Base and gives '+c'. Together they make
    // "branch+c".
    dir.Write("Scripts/Main.lua", "main = require('ui.main') .. require('ui/other')");
    dir.Write("Scripts/Base/ui/main.lua", "return 'trunk'");
    dir.Write("Scripts/Dev/ui/main.lua", "return 'branch'");
    dir.Write("Scripts_c/Base/ui/other.lua", "return '+c'");
    helper().Start();
    EXPECT_EQ(Global("agent"), "c");
    EXPECT_EQ(Global("main"), "branch+c");
    // Scripts/Main.lua does exist, but a name that climbs with ".." resolves to an empty path.
    EXPECT_EQ(helper().ResolveLooseFile("../Scripts/Main"), "");
}

}  // namespace
