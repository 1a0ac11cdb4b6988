// The preference file: what is saved comes back exactly, damage reads as empty with a warning,
// and no folder appears before the first save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "scene/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Engine::Preferences;

class Prefs : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. The
        // folder is removed and not made again, since one test checks that it stays absent until a
        // save.
        dir_ = fs::temp_directory_path() / ("qv-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        file_ = (dir_ / "data" / "prefs").string();
        Preferences::SetFile(file_);
        handler_ = qv::AddLogHandler(
            [this](const std::string& m, const std::string&, qv::LogType t) {
                if (t == qv::LogType::Warning) warnings_.push_back(m);
            },
            false);
    }
    void TearDown() override {
        // The handler holds this fixture's address, so it must go before the fixture does.
        qv::RemoveLogHandler(handler_);
        // Lets go of the file before its folder is deleted, so later code in the process doesn't
        // keep using that path.
        Preferences::SetFile("");
        fs::remove_all(dir_);
    }
    // Forgets what is held and reads the file again, as a new process would.
    void Reload() { Preferences::SetFile(file_); }
    void Write(const std::string& bytes) {
        // Nothing may have been saved yet, so the folder may be missing.
        fs::create_directories(fs::path(file_).parent_path());
        std::ofstream(file_, std::ios::binary) << bytes;
    }
    fs::path dir_;
    std::string file_;
    std::vector<std::string> warnings_;
    int handler_ = 0;
};

TEST_F(Prefs, ValuesComeBackExactlyAfterReload) {
    // The explicit length carries the text past its zero byte, where a C string would end. Its
    // line breaks and its "end 0" look like the file's own structure and would mislead a reader
    // that went by lines.
    const std::string odd("line\nbreak 3 4\n\0end 0\n", 21);
    // The lowest int, written as a difference because 2147483648 doesn't fit an int literal.
    Preferences::SetInt("int", -2147483647 - 1);
    Preferences::SetFloat("float", 0.1f);
    Preferences::SetFloat("tiny", 1e-38f);
    Preferences::SetFloat("nan", NAN);
    Preferences::SetString("text", "语言 zh");
    Preferences::SetString(odd, odd);  // keys and texts are stored by length
    Preferences::SetString("empty", "");
    ASSERT_TRUE(Preferences::Save());
    Reload();
    EXPECT_EQ(Preferences::GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("tiny"), 1e-38f);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString("text"), "语言 zh");
    EXPECT_EQ(Preferences::GetString(odd), odd);
    // GetString would give "" for a missing key too, so the key itself is asked for.
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(Prefs, AKeyHoldsOneTypeAndDefaultsFillTheRest) {
    Preferences::SetInt("k", 5);
    // Reading with the wrong type gives the caller's default and converts nothing. The later
    // SetString replaces the int, as one key doesn't hold both.
    EXPECT_EQ(Preferences::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    Preferences::SetString("k", "s");
    EXPECT_EQ(Preferences::GetInt("k", 7), 7);
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    Preferences::SetInt("other", 1);
    Preferences::DeleteKey("k");
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_TRUE(Preferences::HasKey("other"));
    Preferences::DeleteAll();
    // Saving an empty set must still write the file, or the reload could bring old entries back.
    ASSERT_TRUE(Preferences::Save());
    Reload();
    EXPECT_FALSE(Preferences::HasKey("other"));
}

TEST_F(Prefs, UnsavedChangesAreNotInTheFile) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 2);
    Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST_F(Prefs, NoFolderBeforeTheFirstSave) {
    Preferences::SetInt("a", 1);
    // Values are readable from memory before anything is on disk.
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(dir_));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(fs::exists(file_));
    // Only the file is left: the one written beside it was renamed over it.
    int entries = 0;
    for (auto& e : fs::directory_iterator(fs::path(file_).parent_path())) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(Prefs, ADamagedFileReadsAsEmptyWithAWarning) {
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "two");
    ASSERT_TRUE(Preferences::Save());
    std::stringstream good;
    good << std::ifstream(file_, std::ios::binary).rdbuf();
    const std::string g = good.str();
    // An entry is a line with its type, key length and value length, then the key and value run
    // together: "i 1 1" and "x1" mean x = 1. The last line counts the entries. Each case breaks
    // one of these rules or cuts the file; an empty file counts as damage too. Searching for "end"
    // finds the last line because no key or value saved here contains it.
    const std::string cases[] = {
        "",
        "garbage",
        g.substr(0, g.size() - 1),                   // cut short by one byte
        g.substr(0, g.find("end")),                  // the end line lost
        g + "i 1 1\nx1\n",                           // an entry after the end
        "qvprefs 1\ns 99999999 1\nab\nend 1\n",      // a length past the end
        "qvprefs 1\ni 1 11\nx99999999999\nend 1\n",  // out of range
        "qvprefs 1\nq 1 1\nxy\nend 1\n",             // unknown type
        "qvprefs 1\ni 1 1\nx1\nend 2\n",             // wrong count
    };
    for (auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        Write(bytes);
        warnings_.clear();
        Reload();
        // Some cases hold a whole, valid entry for a before the damage. It must be dropped as
        // well: a file is taken entirely or not at all.
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_FALSE(Preferences::HasKey("x"));
        EXPECT_EQ(warnings_.size(), 1u);
    }
    // The undamaged bytes load again, so it was the damage that emptied the earlier reads.
    Write(g);
    Reload();
    EXPECT_EQ(Preferences::GetString("b"), "two");
}

TEST_F(Prefs, AFailedSaveSaysSoAndKeepsTheOldFile) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    // A regular file stands where a folder would be needed, so the save fails whatever rights the
    // test runs with.
    Preferences::SetFile((fs::path(file_) / "below-a-file").string());
    Preferences::SetInt("a", 2);
    EXPECT_FALSE(Preferences::Save());
    Preferences::SetFile("");
    Preferences::SetInt("a", 3);
    EXPECT_FALSE(Preferences::Save());  // no file named: nothing reached a disk
    // Back on the first file, the value 1 shows that neither failed save touched it.
    Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
