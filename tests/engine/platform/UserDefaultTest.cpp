/*
 * Checks that the key-value store keeps its values across reloads and does not lose a player's
 * data when its file is damaged, unreadable or half written. Each test points the shared store at
 * a file in its own temporary folder and collects the log lines. Setters change values in memory,
 * flush writes them through a temporary file, and reload makes the store forget its memory and
 * read the file again. Values checked after a reload therefore come from the file, those checked
 * before it from memory.
 */
#include "Platform/UserDefault.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's files.
        _folder =
            fs::temp_directory_path() / ("quillop_userdefault_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_folder);
        _file = (_folder / "UserDefault.json").string();
        store().setFilePath(_file);
        engine::setLogSink([this](const std::string& line) { _logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        engine::setLogSink(nullptr);
        fs::remove_all(_folder);
    }

    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    // Setting the same path again drops the values in memory, flushed or not. The file is read at
    // the next access rather than here, which is why a test may call writeFile after SetUp and
    // skip the reload.
    void reload() { store().setFilePath(store().getFilePath()); }
    // The stream is a temporary, closed at the end of the statement, so the text has reached the
    // file before the store reads it.
    void writeFile(const std::string& text) { std::ofstream(_file, std::ios::binary) << text; }
    bool logsMention(const std::string& text) const {
        for (const std::string& line : _logs) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    fs::path _folder;
    std::string _file;
    std::vector<std::string> _logs;
};

TEST_F(UserDefaultTest, ValuesSurviveAReload) {
    store().setBoolForKey("IS_SOUND_ON", false);
    store().setIntegerForKey("SAVE_ID_INT_GAME_DAYS", -7);
    store().setFloatForKey("volume", 0.1f);
    // The quotes, the line break and the non-ASCII letter must all survive being written as JSON
    // and parsed back.
    store().setStringForKey("name", "say \"hi\"\n\u00e9");
    ASSERT_TRUE(store().flush());

    reload();
    EXPECT_FALSE(store().getBoolForKey("IS_SOUND_ON", true));
    EXPECT_EQ(store().getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 0), -7);
    // Exact comparison on purpose: the stored text must carry enough digits to give back the same
    // float.
    EXPECT_EQ(store().getFloatForKey("volume", 0.0f), 0.1f);
    EXPECT_EQ(store().getStringForKey("name", ""), "say \"hi\"\n\u00e9");
    EXPECT_EQ(store().getIntegerForKey("never written", 42), 42);
    EXPECT_TRUE(_logs.empty());
}

TEST_F(UserDefaultTest, ReadWithAnotherTypeGivesTheDefault) {
    store().setIntegerForKey("int", 1);
    store().setFloatForKey("float", 2.0f);
    store().setBoolForKey("bool", true);
    store().setStringForKey("string", "1");
    ASSERT_TRUE(store().flush());

    // Types must be as strict in memory as after a trip through the file, where 2.0f could come
    // back as the integer 2 if it were written without a fraction.
    for (bool reloaded : {false, true}) {
        if (reloaded)
            reload();
        SCOPED_TRACE(reloaded ? "after reload" : "in memory");
        EXPECT_FALSE(store().getBoolForKey("int", false));
        EXPECT_EQ(store().getFloatForKey("int", -1.0f), -1.0f);
        EXPECT_EQ(store().getIntegerForKey("float", -1), -1);
        EXPECT_EQ(store().getIntegerForKey("bool", -1), -1);
        EXPECT_EQ(store().getIntegerForKey("string", -1), -1);
        EXPECT_EQ(store().getStringForKey("int", "default"), "default");
        EXPECT_EQ(store().getFloatForKey("float", -1.0f), 2.0f);
    }
}

// A damaged store is moved aside, so the next flush cannot destroy what the player had; nesting
// deep enough to overflow a recursive parser is damage like any other.
TEST_F(UserDefaultTest, DamagedFileIsKeptAsideLoggedAndReadAsEmpty) {
    const std::string damagedCopy = _file + ".damaged";
    // The texts are damaged in different ways: cut off, a root that is not an object, not JSON,
    // and nested too deeply. The last one is balanced, so no syntax error stops a parser before it
    // reaches the full depth of 100000.
    const std::string contents[] = {"",
                                    "{\"IS_SOUND_ON\": tru",
                                    "[true]",
                                    "\x01\xff\xfe garbage",
                                    std::string(200000, '['),
                                    std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& text : contents) {
        SCOPED_TRACE(text.substr(0, 20));
        _logs.clear();
        writeFile(text);
        reload();
        // This read triggers the load; the checks for the log line and the moved file depend on it
        // coming first.
        EXPECT_TRUE(store().getBoolForKey("IS_SOUND_ON", true));
        EXPECT_TRUE(logsMention(damagedCopy)) << "the log says where the damaged file went";
        EXPECT_FALSE(fs::exists(_file));
        std::ifstream kept(damagedCopy, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text) << "one copy, the newest";

        // After the damage the store must be usable again, writing a new file where the damaged
        // one stood.
        store().setBoolForKey("IS_SOUND_ON", false);
        ASSERT_TRUE(store().flush());
        reload();
        EXPECT_FALSE(store().getBoolForKey("IS_SOUND_ON", true));
    }
}

// A flush cut short before its rename leaves its temporary file; the store keeps the values before it.
TEST_F(UserDefaultTest, TemporaryFileOfAnUnfinishedFlushIsRemovedAtLoad) {
    writeFile(R"({"days": 3})");
    // The text lacks its closing brace, as a write that stopped midway would leave it. Its 4 must
    // not win over the 3 in the real file.
    std::ofstream(_file + ".tmp", std::ios::binary) << R"({"days": 4)";
    reload();
    EXPECT_EQ(store().getIntegerForKey("days", 0), 3);
    EXPECT_FALSE(fs::exists(_file + ".tmp"));
    EXPECT_TRUE(logsMention(_file + ".tmp"));
}

TEST_F(UserDefaultTest, UnusableEntriesAreSkippedOthersKept) {
    // 1e300 is beyond the largest float, about 3.4e38, so reading it as a float gives the default
    // and not infinity.
    writeFile(R"({"days": 3, "list": [1], "huge": 1e300, "nothing": null})");
    EXPECT_EQ(store().getIntegerForKey("days", 0), 3);
    EXPECT_EQ(store().getFloatForKey("huge", 1.0f), 1.0f);
    EXPECT_TRUE(logsMention("list"));
    EXPECT_TRUE(logsMention("nothing"));
}

// A store that cannot read its file cannot know what the player had: it never writes over it, says
// so once, and keeps this session's values in memory.
TEST_F(UserDefaultTest, UnreadableFileIsNeverOverwritten) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // A plain blocking open of a pipe that has no writer would wait forever, so the store must
    // find out what kind of file it has before reading it.
    std::vector<Case> cases = {
        {"a folder", [](const std::string& file) { fs::create_directories(file); }},
        {"a pipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
    };
    if (::geteuid() != 0) // the mode does not stop root
        cases.push_back({"no read permission", [](const std::string& file) {
                             std::ofstream(file) << R"({"SAVE_ID_INT_GAME_DAYS": 3})";
                             // Write permission stays, so the refusal to flush has to come from
                             // the store and not from the system.
                             fs::permissions(file, fs::perms::owner_write);
                         }});
    for (const Case& unreadable : cases) {
        SCOPED_TRACE(unreadable.what);
        // The case before may have left a folder or a pipe at this path, and make needs the name
        // free.
        fs::remove_all(_file);
        unreadable.make(_file);
        const fs::file_status before = fs::symlink_status(_file);
        _logs.clear();
        reload();
        EXPECT_EQ(store().getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 0), 0);
        EXPECT_TRUE(logsMention(_file));

        store().setIntegerForKey("SAVE_ID_INT_GAME_DAYS", 1);
        // Without this refusal, the single value from this session would replace everything in the
        // file that could not be read.
        EXPECT_FALSE(store().flush());
        EXPECT_FALSE(store().flush());
        // The one line comes from the failed load; the two refused flushes add none.
        EXPECT_EQ(_logs.size(), 1u) << "said once";
        EXPECT_EQ(store().getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 0), 1);
        EXPECT_EQ(fs::symlink_status(_file).type(), before.type()) << "the file is still what it was";
        EXPECT_FALSE(fs::exists(_file + ".tmp"));
    }
}

TEST_F(UserDefaultTest, FlushReplacesTheFileAndLeavesNoTemporary) {
    writeFile(R"({"old": 1})");
    // The first access after writeFile is a set, not a get. The store must load the file before
    // taking the new value, or "old" would be missing from the flushed file.
    store().setIntegerForKey("new", 2);
    ASSERT_TRUE(store().flush());
    store().setIntegerForKey("new", 3);
    ASSERT_TRUE(store().flush());

    std::vector<std::string> names;
    // Listing the folder finds a leftover of any name, not just the expected temporary one.
    for (const auto& item : fs::directory_iterator(_folder))
        names.push_back(item.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"UserDefault.json"});
    reload();
    EXPECT_EQ(store().getIntegerForKey("old", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("new", 0), 3);
}

TEST_F(UserDefaultTest, MissingFolderKeepsValuesInMemoryAndFlushFails) {
    std::string file = (_folder / "absent" / "UserDefault.json").string();
    store().setFilePath(file);
    EXPECT_EQ(store().getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 5), 5);
    EXPECT_TRUE(_logs.empty()) << "a file that does not exist yet is a first run, not an error";

    store().setIntegerForKey("SAVE_ID_INT_GAME_DAYS", 2);
    // The store does not create missing folders for a path it was given, so the flush fails and
    // the folder stays absent, while the value remains readable in memory.
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(logsMention(file));
    EXPECT_EQ(store().getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 5), 2);
    EXPECT_FALSE(fs::exists(_folder / "absent"));
}

TEST_F(UserDefaultTest, NonFiniteFloatsAreRefused) {
    store().setFloatForKey("volume", 0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        _logs.clear();
        // JSON has no notation for NaN or infinity, so such a value could not be read back. It is
        // refused when set, and the earlier 0.5 stays.
        store().setFloatForKey("volume", bad);
        EXPECT_TRUE(logsMention("volume"));
        EXPECT_EQ(store().getFloatForKey("volume", 0.0f), 0.5f);
    }
    ASSERT_TRUE(store().flush());
    reload();
    EXPECT_EQ(store().getFloatForKey("volume", 0.0f), 0.5f);
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritableFolder) {
    auto& files = engine::FileUtils::getInstance();
    std::string previous = files.getWritablePath();
    // The default path is built from the writable folder, so that folder has to be set before the
    // store is asked for it.
    files.setWritablePath((_folder / "save").string());
    store().setFilePath("");
    EXPECT_EQ(store().getFilePath(), (_folder / "save" / "UserDefault.json").string());

    store().setBoolForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL", true);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(fs::is_regular_file(_folder / "save" / "UserDefault.json"));
    files.setWritablePath(previous);
}

} // namespace
