#include "Data/SaveManage.h"

#include "Platform/UserDefault.h"

namespace {
using engine::UserDefault;

UserDefault& store() {
    return UserDefault::getInstance();
}

// An id without a key (SaveMapping logs it) reads as the caller's default and writes nothing.
template <typename T> T readSave(SAVE_ID id, T (UserDefault::*get)(const std::string&, T), T defaultValue) {
    const char* key = SaveMapping::getSaveKey(id);
    return *key ? (store().*get)(key, defaultValue) : defaultValue;
}

template <typename T> bool writeSave(SAVE_ID id, void (UserDefault::*set)(const std::string&, T), T value) {
    const char* key = SaveMapping::getSaveKey(id);
    if (!*key)
        return false;
    (store().*set)(key, value);
    return true;
}
} // namespace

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
