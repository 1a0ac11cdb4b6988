#include "core/PackKey.h"
#include "update/Validator.h"

#include <filesystem>

#include "base/Digest.h"
#include "base/File.h"
#include "scene/Preferences.h"
#include "src/update/BookFixture.h"

namespace QVGame::test {
namespace {

namespace fs = std::filesystem;

// Launch files: an uncompressed bundle kept in the package as ".respack", and a plain file.
class ValidatorTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        Pack({{"x.txt", "x"}});
        bundle = "GameAssets/bb/bbbb";
        plain = "GameAssets/cc/cccc";
        dir.Write("out/package/" + bundle + ".respack", "bundle");
        PackList(
            "{'ui/b.bundle','bbbb','0','3','6'},\n{'c.txt','cccc','0','2','1'},\n"
            "{'bad','line'},\n\n{'x.txt','" +
            qv::Md5Hex(qv::AsBytes("x")) + "','0','2','1'},\n");
        dir.Write("update/" + plain, "c");
        dir.Write("update/ResList/cn_etc", "");
        fs::remove(dir / "update/ResList/cn_etc");
        book()->Initialize();
    }
    std::string bundle, plain;
};

TEST_F(ValidatorTest, LaunchFilesInThePackageOrTheUpdateDirectoryArePresent) {
    EXPECT_TRUE(Validator::ValidateLanguage("cn", true));  // the ".respack" name counts
    EXPECT_TRUE(fs::exists(dir / ("update/" + plain)));    // complete: nothing deleted
    fs::remove(dir / ("out/package/" + bundle + ".respack"));
    EXPECT_FALSE(Validator::ValidateLanguage("cn", false));
    EXPECT_TRUE(fs::exists(dir / ("update/" + plain)));
    EXPECT_FALSE(Validator::ValidateLanguage("cn", true));
    EXPECT_FALSE(fs::exists(dir / ("update/" + plain)));
    EXPECT_FALSE(Validator::ValidateLanguage("fr", true));  // no list at all
}

// A package as qvpack writes it, script pack included: every launch file is present, so that an
// update can tell a changed pack by its storage path alone.
using FreshPackageTest = BookFixture;

TEST_F(FreshPackageTest, ItsScriptPackIsPresentWhereTheListSays) {
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", "");
    qvpack::WritePackage(dir / "game", dir / "out", {});
    PackageFiles::SetRoot(dir / "out/package");
    book()->UseStorePaths(dir / "out/package", dir / "update");
    book()->Initialize();
    EXPECT_TRUE(book()->IsResourceExist("s0"));
    EXPECT_TRUE(Validator::ValidateLanguage("cn", false)) << logs;
}

TEST_F(ValidatorTest, LinesFromContent) {
    std::vector<std::string> lines;
    EXPECT_FALSE(Validator::GetLinesFromContent("", 1, lines));
    EXPECT_TRUE(Validator::GetLinesFromContent("a1\nb2\n\nc3\n\nd4", 1, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"a1", "b2"}));
    lines.clear();
    Validator::GetLinesFromContent("a1\n\nc3\nd4\nx", 0, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a1", "c3", "d4"}));
}

TEST_F(ValidatorTest, ABuildChangeDeletesDownloadedLaunchFilesUntilRecorded) {
    std::string build = "";
    UpdateSettings::Get().buildTime = [&] { return build; };
    book()->CheckVersion();  // no build time: nothing happens
    build = "100";
    book()->CheckVersion();  // first start: nothing stored, nothing deleted
    EXPECT_TRUE(fs::exists(dir / ("update/" + plain)));
    book()->RecordVersion();
    EXPECT_EQ(Engine::Preferences::GetString("client_build_time"), "100");

    build = "200";
    // Stored as astc: the current language's list is that one; the default's is read anew.
    fs::copy_file(dir / "out/package/ResList/cn_etc", dir / "out/package/ResList/cn_astc",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(dir / "out/package/ResList/cn_etc", dir / "update/ResList/cn_etc");
    Engine::Preferences::SetString("texture_format", "astc");
    book()->CheckVersion();
    EXPECT_EQ(UpdateSettings::Get().language(), "cn");
    EXPECT_FALSE(fs::exists(dir / "update/ResList/cn_etc"));
    EXPECT_FALSE(fs::exists(dir / ("update/" + plain)));
    EXPECT_EQ(Engine::Preferences::GetString("texture_format"), "etc");  // detected anew
    EXPECT_EQ(Engine::Preferences::GetString("client_build_time"), "100");
}

TEST_F(ValidatorTest, TheQuickFixReadsPackageOneFromTheListThatRemains) {
    // A downloaded list that names a downloaded launch file the package lacks.
    dir.Write("update/GameAssets/dd/dddd", "d");
    dir.Write("update/ResList/cn_etc", "");
    qv::WriteFileAtomic(dir / "update/ResList/cn_etc",
                        qvpack::EncryptList("{'d.txt','dddd','0','2','1'},\n\n"
                                            "{'new.txt','eeee','0','2','1'},\n\n",
                                            PackKey::Get()));
    book()->Destroy();
    book()->Initialize();
    EXPECT_TRUE(book()->IsResourceExistGame("new.txt"));
    book()->QuickFixClient();
    EXPECT_FALSE(fs::exists(dir / "update/GameAssets/dd/dddd"));
    EXPECT_FALSE(fs::exists(dir / "update/ResList/cn_etc"));
    EXPECT_FALSE(book()->IsResourceExistGame("new.txt"));
    EXPECT_TRUE(book()->IsResourceExistGame("x.txt"));
    EXPECT_EQ(Engine::Preferences::GetString("language"), "cn");
}

}  // namespace
}  // namespace QVGame::test
