#include "GUI/Screens/WindowForms.h"
#include "game/rooms/RoomTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Names of the files opened in one folder since the last take(), as the kernel reports them.
class OpenedFiles {
public:
    explicit OpenedFiles(const fs::path& folder) : _fd(inotify_init1(IN_NONBLOCK)) {
        if (_fd >= 0)
            inotify_add_watch(_fd, folder.c_str(), IN_OPEN);
    }
    ~OpenedFiles() {
        if (_fd >= 0)
            close(_fd);
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    bool watching() const { return _fd >= 0; }
    std::set<std::string> take() {
        std::set<std::string> names;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = read(_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    names.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return names;
    }

private:
    int _fd;
};

// A folder of the test's own, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillop_rooms_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layout's text without its timeline.
std::string withoutTimeline(const std::string& text) {
    rapidjson::Document layout;
    layout.Parse(text.c_str());
    if (layout.HasParseError() || !layout.IsObject())
        return text;
    layout.RemoveMember("timeline");
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    layout.Accept(writer);
    return out.GetString();
}

// The room ids: hubs 20, 30 .. 70 and their games + 1 to + 3.
std::vector<int> roomIds() {
    std::vector<int> ids;
    for (int hub = 20; hub <= 70; hub += 10)
        for (int offset = 0; offset <= 3; ++offset)
            ids.push_back(hub + offset);
    return ids;
}

enum class Fault { MISSING, BROKEN, NO_TIMELINE };

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::MISSING:
        return "missing";
    case Fault::BROKEN:
        return "broken";
    case Fault::NO_TIMELINE:
        return "without its timeline";
    }
    return "";
}
} // namespace

// Every room form registered for an id, built and played over a copy of the game's res in which
// each layout it reads is, in turn, missing, cut short, or stripped of its timeline: never a crash,
// and a missing or broken file is named in the log.
class RoomFormDataTest : public roomtest::RoomTest, public ::testing::WithParamInterface<int> {
protected:
    RoomFormDataTest() : _res(fs::path(_folder.path()) / "res") {
        fs::copy(QUILLOP_SOURCE_DIR "/res", _res, fs::copy_options::recursive);
        FileUtils::getInstance().setSearchPaths({_res.string(), QUILLOP_SOURCE_DIR "/tests/fixtures/rooms"});
    }
    // A visit that plays the most of the form without a touch: a hub entered back from its first
    // object (the hero walks in, the puffs go off), a game entered from its hub.
    void prepareVisit(int id) const {
        Player::getInstance()->reset();
        Player::getInstance()->roleId = 1;
        Module* asHub = ItemList::getInstance()->getModuleByWindowID(id);
        Player::getInstance()->startFixSubModule(
            asHub && !asHub->SubWindowID.empty() ? asHub->SubWindowID.front() : id);
    }
    void play(int id) {
        prepareVisit(id);
        Form* form = WindowForms::createForm(id);
        ASSERT_NE(form, nullptr);
        _scene->addChild(form);
        for (int second = 0; second < 3; ++second) {
            _harness.advance(1.0f);
            _harness.tap(Vec2(480, 320));
        }
        form->removeFromParentAndCleanup(true);
        _harness.step();
    }
    static void spoil(const fs::path& file, const std::string& original, Fault fault) {
        if (fault == Fault::MISSING)
            fs::remove(file);
        else
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << (fault == Fault::BROKEN ? original.substr(0, original.size() / 2)
                                           : withoutTimeline(original));
    }

    TempFolder _folder;
    fs::path _res;
};

TEST_P(RoomFormDataTest, EveryLayoutTheFormReadsMissingOrBrokenIsALogLineNeverACrash) {
    const int id = GetParam();
    if (!WindowForms::hasForm(id))
        GTEST_SKIP() << "no form for " << id << " yet";
    const fs::path ui = _res / "ui";
    OpenedFiles opened(ui);
    ASSERT_TRUE(opened.watching());
    play(id);
    std::set<std::string> layouts;
    for (const std::string& name : opened.take())
        if (fs::path(name).extension() == ".csb")
            layouts.insert(name);
    ASSERT_FALSE(layouts.empty()) << "the form reads its layout";

    for (const std::string& name : layouts) {
        const fs::path file = ui / name;
        const std::string original = contents(file);
        const bool hasTimeline = original.find("\"timeline\"") != std::string::npos;
        for (const Fault fault : {Fault::MISSING, Fault::BROKEN, Fault::NO_TIMELINE}) {
            if (fault == Fault::NO_TIMELINE && !hasTimeline)
                continue;
            SCOPED_TRACE("ui/" + name + " " + faultName(fault));
            spoil(file, original, fault);
            _log.clear();
            play(id);
            if (fault != Fault::NO_TIMELINE) {
                EXPECT_TRUE(_log.contains("ui/" + name)) << "the log names the file";
            }
            std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RoomForms, RoomFormDataTest, ::testing::ValuesIn(roomIds()),
                         [](const ::testing::TestParamInfo<int>& room) {
                             return std::to_string(room.param);
                         });
