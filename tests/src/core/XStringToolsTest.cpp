/*
 * Checks hashing, path splitting and compression helpers, mostly through tables of inputs with
 * their expected outputs. Many rows fix surprising results, such as an extension that contains a
 * slash, and a change to the parsing has to keep them. The compression tests combine the helpers
 * with the base library's Base64 and Deflate functions, so that data written elsewhere can be read
 * too.
 */
#include "core/XStringTools.h"

#include <gtest/gtest.h>

#include "base/Base64.h"
#include "base/Deflate.h"
#include "base/Error.h"
#include "support/TempDir.h"

namespace {

using QVGame::XStringTools;
using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(XStringTools, Md5FormsAndTheirEmptyCases) {
    EXPECT_EQ(XStringTools::ToMD5(B("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(XStringTools::ToMD5({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(XStringTools::StringToMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Empty text gives an empty string here, while ToMD5 above gives the digest of zero bytes.
    EXPECT_EQ(XStringTools::StringToMD5(""), "");
    qvtest::TempDir dir;
    EXPECT_EQ(XStringTools::FileToMd5(dir.Write("f", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    // An empty path answers an empty string; a path to a missing file raises.
    EXPECT_EQ(XStringTools::FileToMd5(""), "");
    EXPECT_THROW(XStringTools::FileToMd5(dir / "missing"), Engine::IoError);
}

TEST(XStringTools, SplitFileName) {
    struct Case {
        const char *path, *fileName, *ext, *trimExt;
    };
    // The extension is what follows the last dot of the whole path, even if that dot lies in a
    // folder name: "my.dir/File" gives "dir/file". Without a slash only the extension is filled.
    // For "x/a.b.b" the trimmed name is "a", not "a.b".
    const Case cases[] = {
        {"dir/Icon.PNG", "icon.png", "png", "icon"},
        {"Icon.png", "", "png", ""},
        {"x/a.b.b", "a.b.b", "b", "a"},
        {"my.dir/File", "file", "dir/file", "file"},
        {"a/b", "b", "", "b"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // The outputs start as junk so that a result left unwritten shows up; even an empty path
        // must clear all three.
        std::string fileName = "junk", ext = "junk", trimExt = "junk";
        XStringTools::SplitFileName(c.path, fileName, ext, trimExt);
        EXPECT_EQ(fileName, c.fileName) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
        EXPECT_EQ(trimExt, c.trimExt) << c.path;
    }
}

TEST(XStringTools, NamesOfPathsAndBundles) {
    const std::pair<const char*, const char*> suffixes[] = {
        {"jpg", "_tex"},  {"png", "_tex"}, {"mat", "_mat"}, {"anim", "_ani"},
        {"font", "_fnt"}, {"PNG", ""},     {"txt", ""},     {"", ""},
    };
    // The match is case-sensitive: "png" has a suffix but "PNG" has none.
    for (auto [ext, suffix] : suffixes) EXPECT_EQ(XStringTools::GetAssetBundleExtName(ext), suffix);

    // The id must fit a signed 32-bit integer: 2147483648 is one too large and gives nothing,
    // while -2147483648 is the smallest value and passes. Spaces around the number are dropped,
    // but "12a" is not a number.
    const std::pair<const char*, const char*> ids[] = {
        {"1001_body (Instance).mat", "1001"},
        {"a/b/1001_body.mat", "1001"},
        {"  -42 (Instance).x", "-42"},
        {"body.mat", ""},
        {"", ""},
        {"2147483648_x.mat", ""},
        {"-2147483648_x", "-2147483648"},
        {"12a_x", ""},
    };
    for (auto [path, id] : ids) EXPECT_EQ(XStringTools::SplitPathId(path), id) << path;

    EXPECT_EQ(XStringTools::GetFileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(XStringTools::GetFileName("c.txt"), "c.txt");
    EXPECT_EQ(XStringTools::GetFileName("a/b/"), "");
}

TEST(XStringTools, CompressedStringsRoundTrip) {
    for (const std::string text : {"", "hello", "中文 text, repeated repeated repeated"}) {
        const std::string packed = XStringTools::CompressString(text);
        // The packed text is Base64 around gzip data, and this holds for the empty string as well.
        EXPECT_TRUE(qv::LooksLikeGzip(qv::Base64Decode(packed)));
        EXPECT_EQ(XStringTools::DecompressString(packed), text);
    }
}

TEST(XStringTools, DecompressReadsZlibWithoutCheckingHeaderOrChecksum) {
    // Zlib data must be readable too, although CompressString writes gzip.
    Bytes zlib = qv::Deflate(qv::AsBytes("from a zlib writer"), qv::DeflateWrap::Zlib);
    EXPECT_EQ(XStringTools::DecompressString(qv::Base64Encode(zlib)), "from a zlib writer");
    zlib[0] = zlib[1] = 0;  // header bytes are skipped unread
    zlib.back() ^= 0xff;    // and the trailer is never read
    EXPECT_EQ(XStringTools::Decompress(zlib), B("from a zlib writer"));
}

TEST(XStringTools, DecompressRaisesOnDamagedOrTruncatedData) {
    const Bytes gz = XStringTools::Compress(B(std::string(5000, 'q')));
    const Bytes zlib = qv::Deflate(qv::AsBytes(std::string(5000, 'q')), qv::DeflateWrap::Zlib);
    // Losing a single byte from the end of gzip data already raises, although the trailer of zlib
    // data is ignored. The halved samples lose part of the compressed stream itself.
    const Bytes cases[] = {
        {},
        {0x78},
        Bytes(gz.begin(), gz.begin() + gz.size() / 2),
        Bytes(gz.begin(), gz.end() - 1),
        Bytes(zlib.begin(), zlib.begin() + zlib.size() / 2),
        B("xx not deflate data"),
    };
    for (const auto& c : cases)
        EXPECT_THROW(XStringTools::Decompress(c), Engine::Error) << c.size();
    EXPECT_THROW(XStringTools::DecompressString("not base64!"), Engine::Error);
}

}  // namespace
