#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/Role.h"

#include <rapidjson/document.h>

// The hero's looks by id, built from "config/Role.json" on the first getInstance() and kept until
// the process ends. A repeated id keeps its first row.
class RoleList : public engine::Ref {
public:
    static RoleList* getInstance();

    // Empties the catalogue, then adds one record per row of the document.
    void initItemList(const rapidjson::Value& document);
    void releaseItemList();

    // Null, with a log line, when the table lacks the look.
    Role* getRoleByID(int id) const;

private:
    RoleList() = default;

    config::RecordMap<Role> _roles;

    static RoleList* s_instance;
};
