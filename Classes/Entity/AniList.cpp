#include "Entity/AniList.h"

#include "Data/ConfigDataCenter.h"

AniList* AniList::s_instance = nullptr;

AniList* AniList::getInstance() {
    if (!s_instance) {
        s_instance = new AniList();
        s_instance->initAniList(ConfigDataCenter::getInstance()->animation());
    }
    return s_instance;
}

void AniList::initAniList(const rapidjson::Value& document) {
    releaseItemList();
    config::readIntoMap(document, ConfigDataCenter::ANIMATION_FILE, _animations);
}

void AniList::releaseItemList() {
    _animations.clear();
}

Ani* AniList::getAniByID(int id) const {
    return config::findIn(_animations, id);
}
