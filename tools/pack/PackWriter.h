#pragma once
// Writes a game folder as an installed package and a download host's tree. The same input
// gives the same bytes: files are taken in name order and every archive entry has one fixed
// time. Bad input raises PackError naming the file and the reason.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PackKey.h"
#include "render/shader/ShaderManager.h"

namespace qvpack {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackOptions {
    bool loose = false;
    // Tests build packages without scripts; the tool always asks for them.
    bool scriptPacks = true;
};

// What game.json may set; every entry has a development default.
struct GameConfig {
    std::string package = "com.quendar.game";
    std::string version = "1.0.0";
    std::string buildTime = "0";
    std::vector<std::string> languages{"cn"};
    std::string resListKey = QVGame::PackKey::Get();       // the same key reads the script packs
    std::string depKey = QVGame::PackKey::Get();           // of the bundle dependency table
    std::string shaderKey = QVGame::ShaderManager::key();  // of the shader bundle
    uint32_t configKey = 0x4D475651;
    int32_t dataKey = 0x2A5F1C37;
    bool scramble = false;
    std::vector<std::string> remote;  // glob patterns of resource paths kept on the server

    // Defaults when the file is missing.
    static GameConfig Read(const std::string& gameFolder);
};

// Writes out/package and out/server, replacing what was there.
void WritePackage(const std::string& gameFolder, const std::string& out,
                  const PackOptions& options);

// A zip of one entry, encrypted whole (the resource list, the dependency table).
std::vector<uint8_t> EncryptZip(const std::string& entry, const std::vector<uint8_t>& bytes,
                                const std::string& key);
// The resource list as an encrypted zip.
std::vector<uint8_t> EncryptList(const std::string& text, const std::string& key);

}  // namespace qvpack
