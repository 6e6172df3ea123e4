/*
 * Tests the path from a JSON file to typed values in two halves. The JsonReaderTest cases write
 * files into a temporary folder and check when the reader uses its cache, when it reads again and
 * what it returns for a missing or broken file. The ConfigRow cases need no files: they parse
 * literals, and check how each accessor converts a member and when it logs. The reader is shared
 * by the whole process and caches by path, so a test that rewrites a file must purge it before the
 * new content can be seen.
 */
#include "Data/JsonReader.h"
#include "Data/ConfigDataCenter.h"
#include "game/data/DataTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using datatest::LogCapture;

namespace {

// A config folder in a temporary directory whose files the test rewrites.
class JsonReaderTest : public ::testing::Test {
protected:
    // The process ID in the name keeps test programs that run at the same time out of each other's
    // folder. The config directory must exist before write is called, because an ofstream does not
    // create directories.
    void SetUp() override {
        _root = fs::temp_directory_path() / ("quillop_jsonreader_" + std::to_string(::getpid()));
        fs::create_directories(_root / "config");
        _folder = std::make_unique<datatest::ConfigFolder>(_root.string());
    }
    // The ConfigFolder is released while its directory still exists, and only then are the files
    // deleted.
    void TearDown() override {
        _folder.reset();
        fs::remove_all(_root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next open. An existing file is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(_root / name) << text; }

    JsonReader& reader() { return *JsonReader::getInstance(); }

    fs::path _root;
    std::unique_ptr<datatest::ConfigFolder> _folder;
};

} // namespace

TEST_F(JsonReaderTest, SecondOpenGivesTheCachedDocumentWithoutReading) {
    write("config/Item.json", R"([{"ID": 1}])");
    const rapidjson::Document& first = reader().open("config/Item.json");
    write("config/Item.json", R"([{"ID": 1}, {"ID": 2}])");
    const rapidjson::Document& second = reader().open("config/Item.json");
    // The same address means the same cached document, and a size of 1 instead of 2 shows that the
    // rewritten file was not read.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Size(), 1u);
}

TEST_F(JsonReaderTest, PurgeMakesTheNextOpenReadAgain) {
    write("config/Item.json", R"([{"ID": 1}])");
    reader().open("config/Item.json");
    write("config/Item.json", R"([{"ID": 1}, {"ID": 2}])");
    // purge returns true when it dropped a cached table. For a path that was never opened it
    // returns false and leaves the other tables alone.
    EXPECT_TRUE(reader().purge("config/Item.json"));
    EXPECT_EQ(reader().open("config/Item.json").Size(), 2u);
    EXPECT_FALSE(reader().purge("config/Never.json"));
    EXPECT_EQ(reader().open("config/Item.json").Size(), 2u);
}

TEST_F(JsonReaderTest, PathsAreCaseSensitive) {
    write("config/Item.json", R"([{"ID": 1}])");
    LogCapture log;
    EXPECT_EQ(reader().open("config/Item.json").Size(), 1u);
    // The lower-case path must not find the table cached for Item.json, so it counts as a missing
    // file and gives an empty table.
    EXPECT_EQ(reader().open("config/item.json").Size(), 0u);
}

TEST_F(JsonReaderTest, MissingFileGivesACachedEmptyTableAndOneLogLine) {
    LogCapture log;
    const rapidjson::Document& first = reader().open("config/Missing.json");
    EXPECT_TRUE(first.IsArray());
    EXPECT_EQ(first.Size(), 0u);
    // The file now exists, but the empty table was cached at the first failure. The second open
    // therefore returns the same empty document and adds no second log line; only a purge would
    // make the reader look again.
    write("config/Missing.json", R"([{"ID": 1}])");
    EXPECT_EQ(&reader().open("config/Missing.json"), &first);
    EXPECT_EQ(first.Size(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("config/Missing.json not found"), std::string::npos);
}

TEST_F(JsonReaderTest, InvalidJsonGivesAnEmptyTableNamingTheFile) {
    // The cases are an empty file, a trailing comma, a comment, a missing closing bracket and
    // 200000 nested arrays. The last one would exhaust the stack of a parser that recurses freely
    // for each level.
    const std::string broken[] = {"", "[{\"ID\": 1},]", "[{\"ID\": 1} // comment\n]", "[{\"ID\": 1}",
                                  std::string(200000, '[')};
    for (const std::string& text : broken) {
        write("config/Broken.json", text);
        // All cases share one path, so without this purge the second case would get the empty
        // table cached for the first.
        reader().purge("config/Broken.json");
        LogCapture log;
        const rapidjson::Document& document = reader().open("config/Broken.json");
        // Only the first 20 characters go into the failure message, since one case is 200000
        // characters long.
        EXPECT_TRUE(document.IsArray()) << text.substr(0, 20);
        EXPECT_EQ(document.Size(), 0u) << text.substr(0, 20);
        EXPECT_TRUE(log.contains("config/Broken.json: not valid JSON")) << text.substr(0, 20);
    }
}

TEST_F(JsonReaderTest, AccessorsAndPurgesUseTheirFiles) {
    write("config/Sound.json", R"([{"SoundID": 1}])");
    write("config/Role.json", R"([{"ID": 0}, {"ID": 1}])");
    LogCapture log;
    const ConfigDataCenter& config = *ConfigDataCenter::getInstance();
    // Equal addresses prove that the accessor goes through the reader's cache under this exact
    // path.
    EXPECT_EQ(&config.sound(), &reader().open("config/Sound.json"));
    EXPECT_EQ(config.roles().Size(), 2u);
    EXPECT_TRUE(config.purgeRoles());
    // The first purge already dropped the table, so the second has nothing to remove. The gather
    // table was not opened at all and gives false for the same reason.
    EXPECT_FALSE(config.purgeRoles());
    EXPECT_FALSE(config.purgeGather());
}

namespace {

// Holds a parsed literal together with a row over it. The document must stay declared before the
// row, because members are initialised in declaration order and the row is built from the
// document. Row number 4 is what the log messages are expected to show.
struct RowFixture {
    explicit RowFixture(const char* json)
        : document(datatest::parse(json)), row(document, "config/Test.json", 4) {}
    rapidjson::Document document;
    ConfigRow row;
};

} // namespace

TEST(ConfigRowRules, MissingMembersGiveDefaultsSilently) {
    RowFixture fixture("{}");
    LogCapture log;
    EXPECT_EQ(fixture.row.getInt("ID"), 0);
    EXPECT_FALSE(fixture.row.getFlag("IsControl"));
    EXPECT_EQ(fixture.row.getText("Name"), "");
    EXPECT_TRUE(fixture.row.getIntList("Tasks").empty());
    EXPECT_FLOAT_EQ(fixture.row.getPercent("TouchScale"), 0.0f);
    EXPECT_EQ(fixture.row.getSize("Size"), engine::Size());
    // A missing member is normal and logs nothing, unlike a member of the wrong type.
    EXPECT_TRUE(log.lines().empty());
}

TEST(ConfigRowRules, FlagsAreNumbersAboveZero) {
    struct Case {
        const char* json;
        bool expected;
    };
    // The value 0.5 counts as true, so a flag must not be cut down to an integer before the
    // comparison with zero.
    const Case cases[] = {{R"({"IsControl": 2})", true},   {R"({"IsControl": 1})", true},
                          {R"({"IsControl": 0.5})", true}, {R"({"IsControl": 0})", false},
                          {R"({"IsControl": -1})", false}, {R"({})", false}};
    for (const Case& c : cases)
        EXPECT_EQ(RowFixture(c.json).row.getFlag("IsControl"), c.expected) << c.json;
}

TEST(ConfigRowRules, KeysAreExactAndTheFirstRepeatCounts) {
    // The lower-case "name" stands before "Name" to show that it is not taken by mistake. For the
    // repeated "ID" the first value, 7, is the one read.
    RowFixture fixture(R"({"ID": 7, "ID": 8, "name": "lower", "Name": "Upper"})");
    EXPECT_EQ(fixture.row.getInt("ID"), 7);
    EXPECT_EQ(fixture.row.getText("Name"), "Upper");
    EXPECT_EQ(fixture.row.getInt("id"), 0);
}

TEST(ConfigRowRules, NullRuleOnlyWhereAsked) {
    RowFixture fixture(R"({"Image": "null", "Other": "Null"})");
    EXPECT_EQ(fixture.row.getTextUnlessNull("Image"), "");
    EXPECT_EQ(fixture.row.getText("Image"), "null");
    // The rule matches the exact text only, so "Null" with a capital stays a normal value.
    EXPECT_EQ(fixture.row.getTextUnlessNull("Other"), "Null");
}

TEST(ConfigRowRules, PercentsListsAndSizes) {
    RowFixture fixture(R"({"StandScale": 150, "SoundID": "{11,12,0,13}", "Size": "{120,260}"})");
    EXPECT_FLOAT_EQ(fixture.row.getPercent("StandScale"), 1.5f);
    EXPECT_EQ(fixture.row.getIntList("SoundID"), (std::vector<int>{11, 12, 0, 13}));
    EXPECT_EQ(fixture.row.getSize("Size"), engine::Size(120, 260));
}

TEST(ConfigRowRules, WrongTypesGiveDefaultsAndNameTheTableRowAndKey) {
    // Nothing is converted here: "7" is text, true is not a number, and Tasks is a JSON array
    // where a brace list in a string is expected. A percentage must be a whole number, so 1.5 is
    // refused too. Each of the five reads logs one line.
    RowFixture fixture(R"({"ID": "7", "IsControl": true, "Name": 3, "Tasks": [1, 2], "StandScale": 1.5})");
    LogCapture log;
    EXPECT_EQ(fixture.row.getInt("ID"), 0);
    EXPECT_FALSE(fixture.row.getFlag("IsControl"));
    EXPECT_EQ(fixture.row.getText("Name"), "");
    EXPECT_TRUE(fixture.row.getIntList("Tasks").empty());
    EXPECT_FLOAT_EQ(fixture.row.getPercent("StandScale"), 0.0f);
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0], "config/Test.json row 4: \"ID\" is not an integer, ignored");
}

TEST(ConfigRowTable, RowsInOrderSkippingWhatIsNotAnObject) {
    // The number 5 sits at position 1 of the array and is reported as row 1, so row numbers count
    // from zero and include entries that are skipped.
    rapidjson::Document table = datatest::parse(R"([{"ID": 1}, 5, {"ID": 3}])");
    LogCapture log;
    std::vector<int> ids;
    ConfigRow::forEachRow(table, "config/Test.json",
                          [&ids](const ConfigRow& row) { ids.push_back(row.getInt("ID")); });
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.contains("config/Test.json row 1: not an object, skipped"));
}

TEST(ConfigRowTable, RootThatIsNotAnArrayGivesNoRows) {
    rapidjson::Document table = datatest::parse(R"({"ID": 1})");
    LogCapture log;
    int rows = 0;
    ConfigRow::forEachRow(table, "config/Test.json", [&rows](const ConfigRow&) { ++rows; });
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(log.contains("config/Test.json: the root is not an array"));
}
