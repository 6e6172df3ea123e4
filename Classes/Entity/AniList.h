#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/Ani.h"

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

private:
    AniList() = default;

    config::RecordMap<Ani> _animations;

    static AniList* s_instance;
};
