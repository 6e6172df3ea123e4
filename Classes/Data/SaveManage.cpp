#include "Data/SaveManage.h"

#include "Platform/UserDefault.h"

namespace {
engine::UserDefault& store() {
    return engine::UserDefault::getInstance();
}
} // namespace

bool SaveManage::getBoolSave(SAVE_ID id, bool defaultValue) {
    return store().getBoolForKey(SaveMapping::getSaveKey(id), defaultValue);
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    store().setBoolForKey(SaveMapping::getSaveKey(id), value);
    store().flush();
}

int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    return store().getIntegerForKey(SaveMapping::getSaveKey(id), defaultValue);
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    store().setIntegerForKey(SaveMapping::getSaveKey(id), value);
    store().flush();
}

float SaveManage::getFloatSave(SAVE_ID id, float defaultValue) {
    return store().getFloatForKey(SaveMapping::getSaveKey(id), defaultValue);
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    store().setFloatForKey(SaveMapping::getSaveKey(id), value);
    store().flush();
}
