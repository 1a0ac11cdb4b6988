/*
 * Parses the map from memory; the file version reads all bytes first and passes them on. A Reader
 * walks the buffer forwards and checks each length before it copies. The value block is taken
 * whole ahead of the paths because DecryptPath draws its key from it.
 */
#include "resources/ManagerUtil.h"

#include <fstream>

#include "base/Error.h"
#include "base/File.h"

namespace QVGame {

namespace {

char Ascii(uint8_t b) {
    return b > 127 ? '?' : char(b);
}

// The map's bytes in order; running out raises before anything is allocated for them.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    std::vector<uint8_t> Take(size_t count) {
        // Compared with what is left rather than by adding to at_, so that a huge count cannot
        // wrap round.
        if (count > bytes_.size() - at_)
            throw Engine::FormatError("resource file map: cut short at byte " +
                                      std::to_string(at_));
        std::vector<uint8_t> out(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + count));
        at_ += count;
        return out;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

}  // namespace

void ManagerUtil::LoadResourceFileMap(const std::string& fileName,
                                      std::map<std::string, std::string>& outMap) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Engine::IoError("cannot open " + fileName);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) throw Engine::IoError("cannot read " + fileName);
    LoadResourceFileMapFromMemory(bytes, outMap);
}

void ManagerUtil::LoadResourceFileMapFromMemory(const std::vector<uint8_t>& buffer,
                                                std::map<std::string, std::string>& outMap) {
    Reader reader(buffer);
    auto head = reader.Take(3);
    // Bytes 0, 1, 2 give 1 * 65536 + 2 = 65538, and so do 1, 0, 2.
    const size_t count = (size_t(head[0]) + head[1]) * 65536 + head[2];
    // An entry takes at least 34 bytes, 32 of value and 2 of length, so a buffer of 100 bytes can
    // hold 2 at most.
    if (count > buffer.size() / 34)
        throw Engine::FormatError("resource file map: " + std::to_string(count) +
                                  " entries do not fit in " + std::to_string(buffer.size()) +
                                  " bytes");
    const auto block = reader.Take(32 * count);
    for (size_t i = 0; i < count; ++i) {
        auto length = reader.Take(2);
        // The low byte comes first: 5 and 1 make a length of 261.
        auto word = reader.Take(size_t(length[0]) | size_t(length[1]) << 8);
        std::string path = DecryptPath(block, word, int(i + 1));
        std::string value(32, '\0');
        for (size_t k = 0; k < 32; ++k) value[k] = Ascii(block[32 * i + k]);
        outMap[path] = std::move(value);
    }
}

std::string ManagerUtil::DecryptPath(const std::vector<uint8_t>& map, std::vector<uint8_t>& word,
                                     int offset) {
    std::string out(word.size(), '\0');
    // An empty block would make the modulo below divide by zero. The loader's own loop never
    // passes one, since it runs only when count is above 0.
    if (map.empty()) {
        for (size_t k = 0; k < word.size(); ++k) out[k] = Ascii(word[k]);
        return out;
    }
    // One key byte serves the whole path: in a block of 64 bytes, offset 2 and length 70 pick byte
    // 72 % 64 = 8.
    const uint8_t key = map[(size_t(offset) + word.size()) % map.size()];
    for (size_t k = 0; k < word.size(); ++k) {
        // The subtraction wraps at 256: 5 less a key of 10 is 251, which then reads as "?".
        word[k] = uint8_t(word[k] - key);
        out[k] = Ascii(word[k]);
    }
    return out;
}

}  // namespace QVGame
