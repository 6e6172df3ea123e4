/*
 * Walks five configuration tables and checks that the files, animations and events they refer to
 * exist. check() sends each table through forEachRow, which parses it, builds the text that names
 * a row and hands the row to the check for that table; NamedFiles loads the files. The tables are
 * not independent: the animation rows fill _animationFiles, which the gesture tool check reads
 * afterwards. The names behind sheets() are also gathered on the way, so they are there only once
 * check() has run.
 */
#include "TableReferences.h"

#include "Base/JsonFields.h"
#include "Data/ConfigDataCenter.h"
#include "Data/ConfigRow.h"

#include <algorithm>

namespace {

// What a gesture tool's timeline plays (the tool widget's drag, rub and gesture steps).
const char* const TOOL_ANIMATIONS[] = {"aniStand",   "aniTouch",        "aniDraging", "aniRelease",
                                       "aniTrigger", "aniTriggerStand", "aniHit"};

// These are column names: the row's value under each is the animation to look up, while
// TOOL_ANIMATIONS holds the animation names themselves.
const std::vector<const char*> HERO_ACTIONS = {"ActionDefault", "ActionClap",  "ActionPower", "ActionStrong",
                                               "ActionIdle",    "ActionStand", "ActionSorry", "ActionLaugh"};
const std::vector<const char*> OBJECT_LOOKS = {"BadStatusAnimation", "FixedStatusAnimation",
                                               "ClickAnimation"};

void expectTimelineAnimation(const engine::ui::TimelineData& timeline, const std::string& animation,
                             const std::string& where, NamedFiles::Errors& errors) {
    if (!animation.empty() && !timeline.animations.count(animation))
        errors.push_back(where + ": no animation \"" + animation + "\" in its timeline");
}

} // namespace

void TableReferences::check(NamedFiles::Errors& errors) {
    forEachRow(
        ConfigDataCenter::ANIMATION_FILE, "ID",
        [&](const ConfigRow& row, const std::string& where) { checkAnimationRow(row, where, errors); },
        errors);
    // Has to come after the animation table: with _animationFiles still empty, every gesture tool
    // would be reported as having no Ani row.
    forEachRow(
        ConfigDataCenter::ITEM_FILE, "ID",
        [&](const ConfigRow& row, const std::string& where) { checkGestureTool(row, where, errors); },
        errors);
    forEachRow(
        ConfigDataCenter::ROLES_FILE, "ID",
        [&](const ConfigRow& row, const std::string& where) {
            checkSkeletonRow(row, where, "Atals", HERO_ACTIONS, errors);
        },
        errors);
    forEachRow(
        ConfigDataCenter::WINDOW_FILE, "WindowID",
        [&](const ConfigRow& row, const std::string& where) {
            checkSkeletonRow(row, where, "Atlas", OBJECT_LOOKS, errors);
        },
        errors);
    forEachRow(
        ConfigDataCenter::GATHER_FILE, "ID",
        [&](const ConfigRow& row, const std::string& where) {
            std::string sheet = row.getTextUnlessNull("File");
            if (sheet.empty())
                return; // the game skips such a row
            // Recorded before the sheet is read, so a missing or broken sheet is still listed in
            // sheets(). "File" holds the name without its ending: "a/b" becomes "a/b.plist".
            _sheets.insert(sheet + ".plist");
            _files.sheet(sheet + ".plist", where, errors);
        },
        errors);
}

// Rows are named by their position and id ("config/Window.json row 3 (WindowID 23)"). What the
// game's row reader logs about a row (a value of the wrong type) is a fault too.
void TableReferences::forEachRow(const char* table, const char* idKey, const RowCheck& check,
                                 NamedFiles::Errors& errors) const {
    if (!std::filesystem::exists(_root / table))
        return;
    rapidjson::Document document;
    std::string error;
    if (!engine::parseJson(document, readText(_root / table), table, &error)) {
        errors.push_back(error);
        return;
    }
    if (!document.IsArray()) {
        errors.push_back(std::string(table) + ": the root is not an array");
        return;
    }
    // One capture spans all the rows, so logged lines land after the faults that the checks push
    // directly, in the reader's own words and without `where` added.
    collectLogged(
        [&] {
            for (rapidjson::SizeType index = 0; index < document.Size(); ++index) {
                std::string where = std::string(table) + " row " + std::to_string(index);
                // A bad entry is reported and passed over; the index still counts it, so later
                // rows keep their true position.
                if (!document[index].IsObject()) {
                    errors.push_back(where + ": not an object");
                    continue;
                }
                ConfigRow row(document[index], table, index);
                check(row, where + " (" + idKey + " " + std::to_string(row.getInt(idKey)) + ")");
            }
        },
        errors);
}

void TableReferences::checkAnimationRow(const ConfigRow& row, const std::string& where,
                                        NamedFiles::Errors& errors) {
    std::string file = row.getText("FilePath");
    // Stored before the layout is read, so a tool that uses a broken file is not also reported as
    // having no Ani row. When two rows share an ID, emplace keeps the first.
    _animationFiles.emplace(row.getInt("ID"), file);
    if (std::optional<engine::ui::LayoutData> layout = _files.layout(file, where, errors))
        expectTimelineAnimation(layout->timeline, row.getText("AniName"), where + ": " + file, errors);
}

void TableReferences::checkGestureTool(const ConfigRow& row, const std::string& where,
                                       NamedFiles::Errors& errors) const {
    if (row.getInt("TriggerType") != 2 || row.getInt("AniType") != 1)
        return;
    auto file = _animationFiles.find(row.getInt("ArmatureID"));
    if (file == _animationFiles.end()) {
        errors.push_back(where + ": no Ani row of ArmatureID " + std::to_string(row.getInt("ArmatureID")));
        return;
    }
    NamedFiles::Errors ignored; // the file itself was checked with its Ani row
    std::optional<engine::ui::LayoutData> layout = _files.layout(file->second, where, ignored);
    if (!layout)
        return;
    const std::string tool = where + ": " + file->second;
    for (const char* animation : TOOL_ANIMATIONS)
        expectTimelineAnimation(layout->timeline, animation, tool, errors);
    auto hit = layout->timeline.animations.find("aniHit");
    // The loop above has already reported a missing "aniHit".
    if (hit == layout->timeline.animations.end())
        return;
    // Each "OnHit" takes one from the target's work: a hit must hold exactly one.
    const auto& events = layout->timeline.events;
    // Both ends of the range count: with "aniHit" running from frame 40 to 60, "OnHit" events at
    // 40 and at 60 make two, which is a fault, as is having none.
    auto onHits = std::count_if(events.begin(), events.end(), [&hit](const engine::ui::TimelineEvent& event) {
        return event.event == "OnHit" && event.frame >= hit->second.startIndex &&
               event.frame <= hit->second.endIndex;
    });
    if (onHits != 1)
        errors.push_back(tool + ": \"aniHit\" holds " + std::to_string(onHits) +
                         " \"OnHit\" events, not one");
}

// The atlas and the skeleton are read separately, so one row can report both. `atlasKey` is a
// parameter because the role and window tables are read with different spellings of it.
void TableReferences::checkSkeletonRow(const ConfigRow& row, const std::string& where, const char* atlasKey,
                                       const std::vector<const char*>& animationKeys,
                                       NamedFiles::Errors& errors) const {
    std::string file = row.getText("Json");
    _files.atlas(row.getText(atlasKey), where, errors);
    std::optional<engine::SkeletonData> skeleton = _files.skeleton(file, where, errors);
    if (!skeleton)
        return;
    // A column that gives an empty name is passed over, as expectAnimation accepts it.
    for (const char* key : animationKeys)
        NamedFiles::expectAnimation(*skeleton, row.getTextUnlessNull(key), where + ": " + file, errors);
}
