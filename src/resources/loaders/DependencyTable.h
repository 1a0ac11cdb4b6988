#pragma once
// The bundle dependency table "dep.bin", once decrypted: an int32 N, N bundle names, then up to
// N records of (index, M, M dependency indices); an index of -1 ends the table early. Integers
// are 32-bit little-endian; a name is its UTF-8 length as a 7-bit variable-length integer (low
// bits first) followed by its bytes. The encrypted zip around it is read with Key(), a setting
// whose development default is the script packs' key, as the packer writes it. Never logged.
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT DependencyTable {
public:
    using Map = std::map<std::string, std::vector<std::string>>;

    static const std::string& Key();
    static void SetKey(const std::string& key);
    // Back to the development default (the script packs' key, whatever it is set to).
    static void ResetKey();

    // Fills `out` record by record. A short table, an index out of range or a bundle listed
    // twice raises Engine::FormatError; the records read before it stay in `out`.
    static void Parse(const std::vector<uint8_t>& bytes, Map& out);
    // Drops, with an error log, every edge that closes a cycle, so that no bundle of a cycle
    // waits for itself.
    static void DropCycles(Map& table);
    // The table's bytes: a record per entry of deps, for the names in order, and -1 after them
    // when there are fewer records than names.
    static std::vector<uint8_t> Write(const std::vector<std::string>& names,
                                      const std::vector<std::vector<int32_t>>& deps);
};

}  // namespace QVGame
