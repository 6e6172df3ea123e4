/*
 * Keeps the hero looks in a map by id, filled on first use. The map keeps the first row of an id,
 * so the clearing before a refill is what lets new looks replace old ones.
 */
#include "Entity/RoleList.h"

#include "Base/Log.h"
#include "Data/ConfigDataCenter.h"

RoleList* RoleList::s_instance = nullptr;

RoleList* RoleList::getInstance() {
    if (!s_instance) {
        s_instance = new RoleList();
        s_instance->initItemList(ConfigDataCenter::getInstance()->roles());
    }
    return s_instance;
}

void RoleList::initItemList(const rapidjson::Value& document) {
    releaseItemList();
    config::readIntoMap(document, ConfigDataCenter::ROLES_FILE, _roles);
}

void RoleList::releaseItemList() {
    _roles.clear();
}

Role* RoleList::getRoleByID(int id) const {
    Role* role = config::findIn(_roles, id);
    if (!role)
        engine::log("RoleList: no role %d in %s", id, ConfigDataCenter::ROLES_FILE);
    return role;
}
