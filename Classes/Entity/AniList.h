#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/Ani.h"
#include "UI/LayoutLoader.h"

#include <rapidjson/document.h>

// The editor animations by id, built from "config/Ani.json" on the first getInstance() and kept
// until the process ends. A repeated id keeps its first row.
class AniList : public engine::Ref {
public:
    static AniList* getInstance();

    // Empties the catalogue, then adds one record per row of the document.
    void initAniList(const rapidjson::Value& document);
    void releaseItemList();

    // Null when the id has no row: for a tool's hint animation that means "no hint".
    Ani* getAniByID(int id) const;
    // A new autoreleased node of the record's layout file, for the caller's tree; null without a record.
    engine::Node* getAnimationByID(int id) const;
    // A new timeline of the record's layout file, paused at frame 0; with `play` it starts the
    // record's AniName (when it has one). The caller runs it on the node of the same id.
    engine::ui::Timeline* getActionTimeByID(int id, bool play, bool loop) const;
    // Both of the above from one read of the file; both null without a record or with a bad file.
    engine::ui::LoadedLayout loadAnimationByID(int id, bool play, bool loop) const;

private:
    AniList() = default;

    static void start(engine::ui::Timeline* timeline, const Ani& animation, bool play, bool loop);

    config::RecordMap<Ani> _animations;

    static AniList* s_instance;
};
