/*
 * Builds the animation catalogue and creates nodes and timelines from the layout files its records
 * name. getInstance fills the map once, lookups go through getAniByID, and both methods that make
 * a timeline pass it to start. The map owns the records, so a pointer from getAniByID ends when
 * the list is released or refilled.
 */
#include "Entity/AniList.h"

#include "Data/ConfigDataCenter.h"
#include "UI/Timeline.h"

AniList* AniList::s_instance = nullptr;

AniList* AniList::getInstance() {
    if (!s_instance) {
        s_instance = new AniList();
        s_instance->initAniList(ConfigDataCenter::getInstance()->animation());
    }
    return s_instance;
}

void AniList::initAniList(const rapidjson::Value& document) {
    // Must come first: readIntoMap keeps an id already present, so old records would win over new
    // rows.
    releaseItemList();
    config::readIntoMap(document, ConfigDataCenter::ANIMATION_FILE, _animations);
}

void AniList::releaseItemList() {
    _animations.clear();
}

Ani* AniList::getAniByID(int id) const {
    return config::findIn(_animations, id);
}

engine::Node* AniList::getAnimationByID(int id) const {
    const Ani* animation = getAniByID(id);
    return animation ? engine::ui::LayoutLoader::createNode(animation->FilePath) : nullptr;
}

engine::ui::Timeline* AniList::getActionTimeByID(int id, bool play, bool loop) const {
    const Ani* animation = getAniByID(id);
    if (!animation)
        return nullptr;
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::createTimeline(animation->FilePath);
    start(timeline, *animation, play, loop);
    return timeline;
}

engine::ui::LoadedLayout AniList::loadAnimationByID(int id, bool play, bool loop) const {
    const Ani* animation = getAniByID(id);
    if (!animation)
        return {};
    engine::ui::LoadedLayout loaded = engine::ui::LayoutLoader::load(animation->FilePath);
    start(loaded.timeline, *animation, play, loop);
    return loaded;
}

void AniList::start(engine::ui::Timeline* timeline, const Ani& animation, bool play, bool loop) {
    // A timeline that failed to load is skipped, and loop has no effect unless play is set.
    if (timeline && play && !animation.AniName.empty())
        timeline->play(animation.AniName, loop);
}
