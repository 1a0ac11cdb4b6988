#include "core/XStringTools.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "base/Base64.h"
#include "base/Deflate.h"
#include "base/Digest.h"
#include "base/Error.h"
#include "base/Path.h"

namespace QVGame {
namespace {

void RemoveAll(std::string& text, const std::string& part) {
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A 32-bit signed decimal with an optional sign, blanks allowed around it.
bool IsInt32(const std::string& text) {
    const std::string t = Trim(text);
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        v = v * 10 + (t[i] - '0');
        if (v > 1LL + INT_MAX) return false;
    }
    return t[0] == '-' ? v <= 1LL + INT_MAX : v <= INT_MAX;
}

}  // namespace

void XStringTools::SplitFileName(const std::string& path, std::string& fileName, std::string& ext,
                                 std::string& trimExt) {
    fileName.clear();
    ext.clear();
    trimExt.clear();
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) fileName = qv::ToLowerAscii(path.substr(slash + 1));
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) ext = qv::ToLowerAscii(path.substr(dot + 1));
    if (!fileName.empty()) {
        trimExt = fileName;
        RemoveAll(trimExt, "." + ext);
    }
}

std::string XStringTools::GetAssetBundleExtName(const std::string& ext) {
    if (ext == "jpg" || ext == "png") return "_tex";
    if (ext == "mat") return "_mat";
    if (ext == "anim") return "_ani";
    if (ext == "font") return "_fnt";
    return "";
}

std::string XStringTools::StringToMD5(const std::string& str) {
    if (str.empty()) return "";
    return qv::Md5Hex(qv::AsBytes(str));
}

std::string XStringTools::ToMD5(const std::vector<uint8_t>& data) {
    return qv::Md5Hex(data);
}

std::string XStringTools::FileToMd5(const std::string& filePath) {
    if (filePath.empty()) return "";
    return qv::Md5FileHex(filePath);
}

std::string XStringTools::CompressString(const std::string& str) {
    const qv::ByteView bytes = qv::AsBytes(str);
    return qv::Base64Encode(Compress(std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

std::string XStringTools::DecompressString(const std::string& str) {
    return qv::AsText(Decompress(qv::Base64Decode(str)));
}

std::vector<uint8_t> XStringTools::Compress(const std::vector<uint8_t>& data) {
    return qv::Deflate(data, qv::DeflateWrap::Gzip);
}

std::vector<uint8_t> XStringTools::Decompress(const std::vector<uint8_t>& data) {
    // Gzip is what Compress writes; zlib data keeps its old reading, in which the two header
    // bytes are skipped unread and the checksum after the deflate data is ignored.
    if (qv::LooksLikeGzip(data)) return qv::Inflate(data, qv::DeflateWrap::Gzip);
    if (data.size() < 2) throw Engine::FormatError("inflate: unexpected end of data");
    return qv::Inflate(qv::ByteView(data).subspan(2), qv::DeflateWrap::Raw);
}

std::string XStringTools::SplitPathId(const std::string& path) {
    std::string name = GetFileName(path);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    if (!name.empty()) {
        RemoveAll(name, "(Instance)");
        name = Trim(name);
    }
    const size_t underscore = name.find('_');
    if (underscore != std::string::npos) name.erase(underscore);
    return IsInt32(name) ? name : "";
}

std::string XStringTools::GetFileName(const std::string& fullPath) {
    const size_t slash = fullPath.rfind('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

}  // namespace QVGame
