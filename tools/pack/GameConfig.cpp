/*
 * Reads game.json from the game folder into a GameConfig. Each key is optional and keeps the
 * field's default when absent, and without the file the result is all defaults. Bad JSON, an empty
 * language list or an empty package raises PackError.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PackWriter.h"

namespace qvpack {

GameConfig GameConfig::Read(const std::string& gameFolder) {
    GameConfig config;
    const std::string path = gameFolder + "/game.json";
    if (!std::filesystem::exists(path)) return config;
    std::ifstream in(path);
    try {
        auto json = nlohmann::json::parse(in);
        if (!json.is_object()) throw PackError(path + ": not a JSON object");
        config.package = json.value("package", config.package);
        config.version = json.value("version", config.version);
        config.buildTime = json.value("buildTime", config.buildTime);
        config.languages = json.value("languages", config.languages);
        config.scramble = json.value("scramble", config.scramble);
        config.remote = json.value("remote", config.remote);
        if (auto keys = json.find("keys"); keys != json.end()) {
            config.resListKey = keys->value("resList", config.resListKey);
            config.depKey = keys->value("dep", config.depKey);
            config.shaderKey = keys->value("shader", config.shaderKey);
            config.configKey = keys->value("config", config.configKey);
            config.dataKey = keys->value("data", config.dataKey);
        }
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and values of the wrong type both land here and are rethrown with the path
        // in front. The PackError for a non-object is no JSON exception, so it passes this handler
        // unchanged.
        throw PackError(path + ": " + e.what());
    }
    if (config.languages.empty()) throw PackError(path + ": \"languages\" is empty");
    if (config.package.empty()) throw PackError(path + ": \"package\" is empty");
    return config;
}

}  // namespace qvpack
