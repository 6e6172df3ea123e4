/*
 * Reads and writes saved values by id and decides when the store is flushed. Each getter or setter
 * passes the matching UserDefault method to readSave or writeSave, which look up the key. A setter
 * then flushes, unless the Batch objects counted in _openBatches postpone it to the end of the
 * last one. mendGameDay repairs the saved day through the same setter.
 */
#include "Data/SaveManage.h"

#include "Platform/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
using engine::UserDefault;

constexpr int FIRST_DAY = 1;
constexpr int LAST_DAY = 7;

UserDefault& store() {
    return UserDefault::getInstance();
}

// An id without a key (SaveMapping logs it) reads as the caller's default and writes nothing.
template <typename T> T readSave(SAVE_ID id, T (UserDefault::*get)(const std::string&, T), T defaultValue) {
    const char* key = SaveMapping::getSaveKey(id);
    return *key ? (store().*get)(key, defaultValue) : defaultValue;
}

// The result tells the setter whether anything was written, so an id without a key causes no
// flush.
template <typename T> bool writeSave(SAVE_ID id, void (UserDefault::*set)(const std::string&, T), T value) {
    const char* key = SaveMapping::getSaveKey(id);
    if (!*key)
        return false;
    (store().*set)(key, value);
    return true;
}
} // namespace

void SaveManage::mendGameDay() {
    const char* key = SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS);
    const std::string saved = store().getValueText(key);
    const int day = store().getIntegerForKey(key, 0);
    // The default 0 lies outside 1 to 7, so a value that cannot be read as an integer goes on to
    // be mended.
    if (saved.empty() || (day >= FIRST_DAY && day <= LAST_DAY))
        return;
    // A day written as 3.0 or "3" still names day 3.
    const std::string number =
        saved.size() > 1 && saved.front() == '"' ? saved.substr(1, saved.size() - 2) : saved;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // An empty text is tested apart because strtod would return 0 and leave end at the terminator.
    // The end test rejects "3abc", isfinite rejects "inf" and "nan", and the floor test rejects
    // 3.5.
    const bool whole = !number.empty() && *end == '\0' && std::isfinite(value) && value == std::floor(value);
    // Clamping comes before the cast, as casting a double beyond the int range is undefined. So 9
    // becomes 7, -2 becomes 1, and 3.5 becomes FIRST_DAY.
    const int mended =
        whole ? static_cast<int>(std::clamp(value, double{FIRST_DAY}, double{LAST_DAY})) : FIRST_DAY;
    const std::string problem = std::string("the saved day ") + key + " is " + saved + ", not a day " +
                                std::to_string(FIRST_DAY) + " to " + std::to_string(LAST_DAY) +
                                "; it becomes day " + std::to_string(mended);
    if (!store().keepDamagedCopy(problem))
        return; // the value stays as it was rather than be lost without a copy
    setIntSave(SAVE_ID_INT_GAME_DAYS, mended);
}

// Batches may nest: the count goes to 2 for an inner one, and its end brings it back to 1 without
// a flush.
SaveManage::Batch::Batch() {
    ++SaveManage::getInstance()->_openBatches;
}

SaveManage::Batch::~Batch() {
    SaveManage* save = SaveManage::getInstance();
    if (--save->_openBatches == 0)
        store().flush();
}

void SaveManage::flushUnlessBatched() {
    if (_openBatches == 0)
        store().flush();
}

bool SaveManage::getBoolSave(SAVE_ID id, bool defaultValue) {
    return readSave(id, &UserDefault::getBoolForKey, defaultValue);
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    if (writeSave(id, &UserDefault::setBoolForKey, value))
        flushUnlessBatched();
}

int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    return readSave(id, &UserDefault::getIntegerForKey, defaultValue);
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    // Inside a batch the value still goes to the store at once; just the flush waits.
    if (writeSave(id, &UserDefault::setIntegerForKey, value))
        flushUnlessBatched();
}

float SaveManage::getFloatSave(SAVE_ID id, float defaultValue) {
    return readSave(id, &UserDefault::getFloatForKey, defaultValue);
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    if (writeSave(id, &UserDefault::setFloatForKey, value))
        flushUnlessBatched();
}
