/*
 * Builds small packages in a temporary directory and checks where the book finds their files: in
 * the package, in the update directory, on the server or nowhere. Pack writes a package and
 * PackList replaces its list, after which Initialize reads the files and lookups by name or
 * storage path can follow. Other tests damage the list or the name map and expect a particular
 * error, or at least no crash. The last ones check how marks change and how storage paths are
 * formed.
 */
#include "update/ResourceFileBook.h"

#include <filesystem>

#include "base/Digest.h"
#include "base/Error.h"
#include "base/File.h"
#include "src/update/BookFixture.h"
#include "update/InvalidResListException.h"
#include "update/ResourceBytes.h"

namespace QVGame::test {
namespace {

// The storage path of a type "2" file with this content: GameAssets/, the first two hex digits of
// its MD5, then the whole MD5.
std::string Md5Path(const std::string& text) {
    return ResourceFileBook::GetMd5RelativePath("", qv::Md5Hex(qv::AsBytes(text)), "2");
}

using ResourceFileBookTest = BookFixture;

TEST_F(ResourceFileBookTest, PackagedUpdatedAndServerFilesAreFoundWhereTheyLie) {
    // The "remote" pattern makes far/c.txt a file that the list names but the package does not
    // hold, hence "Server" below.
    Pack({{"ui/a.txt", "alpha"}, {"ui/b.txt", "beta"}, {"far/c.txt", "gamma"}},
         R"({"remote": ["far/*"]})");
    book()->Initialize();
    EXPECT_EQ(Where("ui/a.txt"), "Local");
    EXPECT_EQ(Where("far/c.txt"), "Server");
    EXPECT_EQ(Where("nowhere.txt"), "None");
    // The package holds the same file, so the lookup after this shows that a downloaded copy is
    // preferred to the packaged one.
    Download(Md5Path("beta"));
    std::string full;
    EXPECT_EQ(Where("ui/b.txt", &full), "Update");
    EXPECT_EQ(full, dir / ("update/" + Md5Path("beta")));
    EXPECT_EQ(qv::AsText(ResourceBytes::LoadAssetData("ui/a.txt")), "alpha");
    EXPECT_TRUE(ResourceBytes::LoadAssetData("far/c.txt").empty());  // cannot download here
    EXPECT_TRUE(book()->CompareMd5("ui/b.txt", qv::Md5Hex(qv::AsBytes("beta"))));

    // On the existence map alone, a server-only file has no path.
    book()->ForceUseIOFullPath = false;
    EXPECT_EQ(Where("far/c.txt", &full), "Server");
    EXPECT_EQ(full, "");
    EXPECT_EQ(Where("ui/b.txt"), "Local");  // no scan has seen the download yet
    book()->ScanUpdateResList();
    EXPECT_EQ(Where("ui/b.txt"), "Update");
    // The mark records both copies, while Where names just the one that is used.
    EXPECT_EQ(book()->Mark(Md5Path("beta")), EExistLocation::LocalAndUpdate);
}

TEST_F(ResourceFileBookTest, AScrambledPackageIsReadThroughItsNameMap) {
    Pack({{"ui/a.txt", "scrambled bytes"}}, R"({"package": "com.test.game", "scramble": true})");
    // Nothing lies under the usual storage path, so the reads below can succeed only through the
    // name map.
    EXPECT_FALSE(std::filesystem::exists(dir / ("out/package/" + Md5Path("scrambled bytes"))));
    book()->Initialize();
    EXPECT_TRUE(book()->isConfusedAndEncoded());
    EXPECT_TRUE(book()->IsFileConfused("ui/a.txt"));
    EXPECT_EQ(Where("ui/a.txt"), "Local");
    EXPECT_EQ(qv::AsText(ResourceBytes::LoadAssetData("ui/a.txt")), "scrambled bytes");
}

TEST_F(ResourceFileBookTest, PackageOneEndsAtTheSecondEmptyLine) {
    Pack({{"x.txt", "x"}});
    // The MD5 field is made from the name, not from a file. That is enough here, as only the list
    // is asked whether a name exists.
    auto line = [](const std::string& p) {
        return "{'" + p + "','" + qv::Md5Hex(qv::AsBytes(p)) + "','0','2','1'},";
    };
    // The first empty line stands before B and the second before C, so package one is A and B; C
    // comes in only with the full map.
    PackList(line("A") + "\n\n" + line("B") + "\n\n" + line("C"));
    book()->Initialize();
    EXPECT_TRUE(book()->IsResourceExistGame("B"));
    EXPECT_FALSE(book()->IsResourceExistGame("C"));
    book()->LoadAllResourceMap(false);
    EXPECT_TRUE(book()->IsResourceExistGame("C"));

    // Three newlines make two empty lines in a row. Both count, so package one ends before B.
    PackList(line("A") + "\n\n\n" + line("B"));
    book()->LoadAllResourceMap(true);
    book()->Initialize();
    EXPECT_TRUE(book()->IsResourceExistGame("A"));
    EXPECT_FALSE(book()->IsResourceExistGame("B"));
}

TEST_F(ResourceFileBookTest, AFormatErrorKeepsEarlierEntriesAndDropsTheCachedLines) {
    Pack({{"x.txt", "x"}});
    // The leading newline is just the first empty line, so both entries still belong to package
    // one. Entry a is stored before the size 'big' of b throws.
    PackList("\n{'a','0123456789abcdef','0','2','1'},\n{'b','0123456789abcdef','0','2','big'},\n");
    EXPECT_THROW(book()->Initialize(), Engine::FormatError);
    EXPECT_TRUE(book()->IsResourceExistGame("a"));
    // The mended file is read again, not the cached lines that failed.
    PackList("\n{'b','0123456789abcdef','0','2','7'},\n");
    book()->LoadAllResourceMap(false);
    std::string md5;
    int32_t size = 0;
    book()->GetFileMd5PathAndSize("b", md5, size);
    // The size 7 stands only in the mended list, so it proves that the file was read again.
    EXPECT_EQ(size, 7);
}

TEST_F(ResourceFileBookTest, DamagedListsAndNameMapsFailWithTheirErrors) {
    Pack({{"ui/a.txt", "alpha"}});
    auto list = qv::ReadFile(dir / "out/package/ResList/cn_etc");
    // Cuts to nothing, to 3 bytes, to half and by just the last byte: a shortened list must be
    // noticed wherever it ends.
    for (size_t cut : {size_t(0), size_t(3), list.size() / 2, list.size() - 1}) {
        qv::WriteFileAtomic(dir / "out/package/ResList/cn_etc", qv::ByteView(list.data(), cut));
        EXPECT_THROW(book()->Initialize(), InvalidResListException) << cut;
    }
    // The flipped bits lie in the first byte, in the middle and in the last byte (size * 8 - 3 is
    // its bit 5), so damage is noticed at both ends too.
    for (size_t bit : {size_t(5), list.size() * 4, list.size() * 8 - 3}) {
        auto flipped = list;
        flipped[bit / 8] ^= uint8_t(1 << (bit % 8));
        qv::WriteFileAtomic(dir / "out/package/ResList/cn_etc", flipped);
        EXPECT_THROW(book()->Initialize(), InvalidResListException) << bit;
    }

    // No name map and no local file list: the required file is named.
    qv::WriteFileAtomic(dir / "out/package/ResList/cn_etc", list);
    std::filesystem::remove(dir / "out/package/AssetOptimize/ttttt");
    try {
        book()->Initialize();
        // Reached only if Initialize returns. An exception of another type passes the handler
        // below and fails the test by itself.
        ADD_FAILURE();
    } catch (const Engine::IoError& e) {
        EXPECT_STREQ(e.what(), "Can't load AssetOptimize/ttttt, it is required!");
    }
}

TEST_F(ResourceFileBookTest, DamagedNameMapsNeverCrash) {
    Pack({{"ui/a.txt", "alpha"}}, R"({"package": "com.test.game", "scramble": true})");
    const std::string map = dir / "out/package/com_test_game";
    auto bytes = qv::ReadFile(map);
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        qv::WriteFileAtomic(map, qv::ByteView(bytes.data(), cut));
        // A shortened map may still load or may raise an Engine::Error; both are accepted. Another
        // exception or a crash fails the test.
        try {
            book()->Initialize();
        } catch (const Engine::Error&) {
        }
    }
    auto flipped = bytes;
    flipped[0] ^= 1;  // first line no longer "v1": present, but empty
    qv::WriteFileAtomic(map, flipped);
    book()->Destroy();  // the list lines read before are cached
    EXPECT_THROW(book()->Initialize(), InvalidResListException);  // the list is not found
    // A map that is present but empty leaves the package treated as unscrambled.
    EXPECT_FALSE(book()->isConfusedAndEncoded());
}

TEST_F(ResourceFileBookTest, MarksKeepWhatThePackageHolds) {
    // An empty optional stands for no mark at all. Remove takes away the update half only, so what
    // the package holds outlives it.
    struct Case {
        std::optional<EExistLocation> before;
        EExistLocation afterAdd;
        std::optional<EExistLocation> afterRemove;
    };
    using L = EExistLocation;
    const Case cases[] = {
        {std::nullopt, L::Update, std::nullopt},
        {L::Local, L::LocalAndUpdate, L::Local},
        {L::Update, L::Update, std::nullopt},
        {L::LocalAndUpdate, L::LocalAndUpdate, L::Local},
    };
    Pack({{"local.txt", "l"}});
    book()->Initialize();
    for (auto& c : cases) {
        // The key comes from the position in the array, k0 to k3, so no case sees the mark of
        // another; k3 is used again after the loop.
        const std::string key = "k" + std::to_string(&c - cases);
        if (c.before == L::Local || c.before == L::LocalAndUpdate) {
            // Local marks come only from the package: use the local file list.
            qv::WriteTextFileAtomic(dir / "out/package/AssetOptimize/ttttt", key + "\n");
            book()->Initialize();
            if (c.before == L::LocalAndUpdate) book()->Add(key);
        } else if (c.before) {
            book()->Add(key);
        }
        book()->Add(key);
        EXPECT_EQ(book()->Mark(key), c.afterAdd) << key;
        book()->Remove(key);
        EXPECT_EQ(book()->Mark(key), c.afterRemove) << key;
    }
    book()->Remove("k3");  // removing again never drops the package's mark
    EXPECT_EQ(book()->Mark("k3"), L::Local);
}

TEST_F(ResourceFileBookTest, StoragePathsAndTheScrambler) {
    EXPECT_EQ(ResourceFileBook::GetMd5RelativePath("s0_cn", "abc", "0"), "S/abc_s0");
    EXPECT_EQ(ResourceFileBook::GetMd5RelativePath("s0", "abc", "0"), "S/abc_s0");
    // The type is compared as text, not as a number: "00" is not "0" and falls to the GameAssets
    // path.
    EXPECT_EQ(ResourceFileBook::GetMd5RelativePath("s0", "abc", "00"), "GameAssets/ab/abc");
    for (size_t n : {0, 3, 4, 7}) {
        std::vector<uint8_t> bytes(n, 0x10), copy = bytes;
        ResourceFileBook::ConfusedDecodeWithKey(bytes, 0x01020304);
        // Only the first four bytes change, and only if there are four: of 7 bytes, 0 to 3 differ
        // and 4 to 6 stay, while 3 bytes stay as they are. The same key applied again restores
        // them.
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(bytes[i] != copy[i], n >= 4 && i < 4) << n;
        ResourceFileBook::ConfusedDecodeWithKey(bytes, 0x01020304);
        EXPECT_EQ(bytes, copy);
    }
}

}  // namespace
}  // namespace QVGame::test
