/*
 * Feeds bad text to the engine's parsers and checks that they fail by returning, with a precise
 * message. The kReaders table wraps parsers of different signatures in one text-to-bool call, so a
 * single loop can put each of them through the same deeply nested inputs. A second test calls the
 * shared JSON functions directly and compares the error strings they fill in.
 */
#include "Base/JsonFields.h"
#include "Effects/ParticleConfig.h"
#include "Render/Placeholders.h"
#include "Render/SpriteFrameCache.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Skeleton/SkeletonData.h"
#include "Testing/LogCapture.h"
#include "UI/LayoutData.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Each reader turns a text into success or failure.
struct Reader {
    const char* name;
    std::function<bool(const std::string&)> read;
};

bool readSheet(const std::string& text) {
    // The loader takes a path, so the text goes through a temporary file; the process id in its
    // name keeps test processes running side by side from overwriting each other.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quillop_sheet_" + std::to_string(::getpid()) + ".plist");
    // The unnamed stream closes at the end of this statement, so the whole text is written out
    // before the loader opens the file.
    std::ofstream(file, std::ios::binary) << text;
    bool read = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(file.string());
    std::filesystem::remove(file);
    return read;
}

const Reader kReaders[] = {
    {"layout",
     [](const std::string& text) {
         std::string error;
         return engine::ui::LayoutData::parse(text, "deep.csb", &error).has_value();
     }},
    {"particle",
     [](const std::string& text) { return engine::ParticleConfig::parse(text, "deep.plist").has_value(); }},
    {"skeleton",
     [](const std::string& text) {
         std::string error;
         return engine::SkeletonData::parse(text, "deep.json", 1.0f, &error).has_value();
     }},
    {"atlas",
     [](const std::string& text) {
         std::string error;
         return engine::SkeletonAtlas::parse(text, "deep.atlas", &error).has_value();
     }},
    {"placeholders",
     [](const std::string& text) { return engine::Placeholders().loadFromString(text, "deep.json"); }},
    {"sprite sheet", readSheet},
};

// Nesting far deeper than any stack holds must be a reported fault, not a crash, in every reader.
TEST(JsonParse, NestingOfAnyDepthIsAFaultNotACrash) {
    // The second text has balanced brackets, so it cannot be refused for a missing one.
    const std::string texts[] = {std::string(200000, '['),
                                 std::string(100000, '[') + std::string(100000, ']'),
                                 "{\"root\": " + std::string(100000, '{')};
    for (const Reader& reader : kReaders) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(reader.name) + ": " + text.substr(0, 12) + "...");
            engine::LogCapture log;
            EXPECT_FALSE(reader.read(text));
        }
    }
}

TEST(JsonParse, FaultsNameTheFileAndTheOffset) {
    rapidjson::Document document;
    std::string error;
    // Nesting as such is allowed: 5000 levels still parse and leave the error untouched.
    EXPECT_TRUE(
        engine::parseJson(document, std::string(5000, '[') + std::string(5000, ']'), "a.json", &error));
    EXPECT_TRUE(error.empty());

    EXPECT_FALSE(engine::parseJson(document, "[1, 2", "a.json", &error));
    // The text has five characters at offsets 0 to 4, so offset 5 is its end. Searching backwards
    // from position 0 makes this a prefix check that leaves the rest of the message open.
    EXPECT_EQ(error.rfind("a.json: not valid JSON at offset 5", 0), 0u) << error;

    error.clear();
    EXPECT_FALSE(engine::parseJsonObject(document, "[1, 2]", "b.json", &error));
    EXPECT_EQ(error, "b.json: expected a JSON object");
}

} // namespace
