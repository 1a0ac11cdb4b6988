// Runs each script of tests/lua in a fresh VM with the scene cleared. A scenario fails by
// raising an error. `frames(n [, dt])` runs frames of the real frame loop; `pack(game, out)`
// writes a game folder's loose package; TEST_DIR is the tests' source folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <lua.hpp>

#include "PackWriter.h"
#include "scene/Time.h"
#include "scene/World.h"
#include "script/Vm.h"

namespace {

int Frames(lua_State* L) {
    lua_Integer n = luaL_optinteger(L, 1, 1);
    double dt = luaL_optnumber(L, 2, 1.0 / 60);
    for (lua_Integer i = 0; i < n; ++i) Engine::World::Get().Frame(float(dt));
    return 0;
}

// pack(game, out): the packer's loose package of a game folder, for scenarios that load bundles.
int Pack(lua_State* L) {
    qvpack::PackOptions options;
    options.loose = true;
    try {
        qvpack::WritePackage(luaL_checkstring(L, 1), luaL_checkstring(L, 2), options);
    } catch (const std::exception& e) {
        return luaL_error(L, "pack: %s", e.what());
    }
    return 0;
}

std::vector<std::string> Scenarios() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::string(QV_TEST_DIR) + "/lua"))
        if (e.path().extension() == ".lua") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class LuaScenario : public testing::TestWithParam<std::string> {};

TEST_P(LuaScenario, Runs) {
    Engine::World::Get().Clear();
    std::string path = std::string(QV_TEST_DIR) + "/lua/" + GetParam() + ".lua";
    std::ifstream f(path);
    std::stringstream code;
    code << f.rdbuf();
    // Scenarios that walk file helpers with made-up paths do it in a folder of their own.
    auto cwd = std::filesystem::current_path();
    auto scratch = std::filesystem::temp_directory_path() / ("qvgame-lua-" + GetParam());
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    qv::Vm vm;
    lua_register(vm.state(), "frames", Frames);
    lua_register(vm.state(), "pack", Pack);
    lua_pushstring(vm.state(), QV_TEST_DIR);
    lua_setglobal(vm.state(), "TEST_DIR");
    try {
        vm.Run(code.str(), GetParam() + ".lua");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    vm.Close();
    Engine::World::Get().Clear();
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Lua, LuaScenario, testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return info.param; });

}  // namespace
