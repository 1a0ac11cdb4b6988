#pragma once
// Reads a resource file map: a count of 3 bytes read as (b0 + b1) * 65536 + b2, then the value
// block (32 ASCII characters per entry), then per entry a 16-bit little-endian length and the
// scrambled path. Each path byte is stored plus the block byte at (index + 1 + length) modulo
// the block's length. A path that comes twice keeps its later value; a given map keeps its
// other entries. Input that ends before the count says raises Engine::FormatError (entries read
// before it stay), and a file that cannot be opened raises Engine::IoError. Bytes above 127 read
// as "?". Runs on the caller's thread.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace QVGame {

class ManagerUtil {
public:
    static void LoadResourceFileMap(const std::string& fileName,
                                    std::map<std::string, std::string>& outMap);
    static void LoadResourceFileMapFromMemory(const std::vector<uint8_t>& buffer,
                                              std::map<std::string, std::string>& outMap);
    // Unscrambles one path in place; offset is the entry's index plus 1.
    static std::string DecryptPath(const std::vector<uint8_t>& map, std::vector<uint8_t>& word,
                                   int offset);
};

}  // namespace QVGame
