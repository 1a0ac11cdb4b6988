// The encrypted zip: a zip archive encrypted whole with XXTEA, as the resource list, "dep.bin"
// and the script packs arrive. The first byte of an input chooses its form: odd, the rest is a
// plain archive that is encrypted here first, so that the fuzzer can shape what the archive
// reader sees; even, the rest is taken as it would arrive, damaged or under another key.
#include <cstdio>
#include <filesystem>
#include <map>

#include "Fuzz.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/ZipWriter.h"
#include "core/LuaScriptCache.h"
#include "core/XXTEA.h"
#include "update/ZipUtil.h"

namespace qvfuzz {
namespace {

const std::string kKey = "fuzz key 0123456";

std::vector<uint8_t> KeyBytes() {
    return {kKey.begin(), kKey.end()};
}

void Feed(qv::ByteView input) {
    if (input.empty()) return;
    const bool plain = input[0] & 1;
    qv::Bytes data(input.begin() + 1, input.end());
    const qv::Bytes sent = plain ? QVGame::XXTEA::Encrypt(data, KeyBytes()) : data;
    qv::Bytes zip;
    try {
        zip = QVGame::XXTEA::Decrypt(sent, KeyBytes());
    } catch (const Engine::FormatError&) {
        Check(!plain, "what was encrypted decrypts");
        return;
    }
    if (plain) Check(zip == data, "decryption gives back what was encrypted");

    try {
        QVGame::ZipUtil::UnZipByBuffer(zip, "");
        QVGame::ZipUtil::UnZipByBuffer(zip, "a.txt");
    } catch (const Engine::Error&) {
    }
    std::map<std::string, std::vector<uint8_t>> entries;
    QVGame::ZipUtil::UnZipDataToDict(zip, entries);

    QVGame::LuaScriptCache cache;
    int32_t count = 0;
    const int result = cache.AddPack("pack", sent, kKey, count);
    Check(result != QVGame::LuaScriptCache::Ok || count == int32_t(cache.Count()),
          "a pack read whole holds what it counted");
}

// A zip written by our own writer, its bytes read back.
qv::Bytes Zip(const std::vector<std::pair<std::string, std::string>>& entries, int level) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("qvfuzz-seed-" + std::to_string(::getpid()) + ".zip");
    {
        qv::ZipWriter zip(path.string(), level);
        for (auto& [name, text] : entries) zip.AddBytes(name, qv::AsBytes(text), 0);
        zip.Finish();
    }
    qv::Bytes bytes = qv::ReadFile(path.string());
    std::filesystem::remove(path);
    return bytes;
}

qv::Bytes Tagged(uint8_t tag, qv::Bytes b) {
    b.insert(b.begin(), tag);
    return b;
}

std::vector<qv::Bytes> Seeds() {
    const qv::Bytes stored = Zip({{"a.txt", "hello"}, {"dir/", ""}}, 0);
    const qv::Bytes packed = Zip({{"Base/m.lua", "return 1"}, {"Main.lua", "print(1)"}}, 6);
    return {Tagged(1, stored), Tagged(1, packed),
            Tagged(0, QVGame::XXTEA::Encrypt(packed, KeyBytes())), Tagged(0, {1, 2, 3, 4, 5})};
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("EncryptedZip", qvfuzz::Feed, qvfuzz::Seeds);
