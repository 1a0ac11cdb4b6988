#pragma once
// Text, path-name, digest and compressed-string helpers. The MD5 text form (32 lower-case hex
// digits) is the one in which the resource list, downloads and HTTP compare digests.
// "No result" is the empty text. Stateless; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class XStringTools {
public:
    // fileName: after the last "/", lower-cased ("" without a "/"); ext: after the last ".",
    // lower-cased; trimExt: fileName without any "." + ext.
    static void SplitFileName(const std::string& path, QV_OUT std::string& fileName,
                              QV_OUT std::string& ext, QV_OUT std::string& trimExt);
    // The bundle-name suffix of a source extension, compared case-sensitively; "" for others.
    static std::string GetAssetBundleExtName(const std::string& ext);

    // "" for "" (not the digest of nothing).
    static std::string StringToMD5(const std::string& str);
    static std::string ToMD5(const std::vector<uint8_t>& data);
    // "" for ""; a missing or unreadable file raises.
    static std::string FileToMd5(const std::string& filePath);

    // Base64 of the gzip of the text, and back.
    static std::string CompressString(const std::string& str);
    static std::string DecompressString(const std::string& str);
    // One gzip stream.
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& data);
    // A gzip stream, or a zlib stream whose two header bytes and checksum are not checked.
    // Damaged or truncated data raises Engine::FormatError.
    static std::vector<uint8_t> Decompress(const std::vector<uint8_t>& data);

    // The leading number of a file name such as "1001_body (Instance).mat", or "".
    static std::string SplitPathId(const std::string& path);
    // The text after the last "/".
    static std::string GetFileName(const std::string& fullPath);
};

}  // namespace QVGame
