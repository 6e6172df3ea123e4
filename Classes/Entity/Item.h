#pragma once

#include "Data/ConfigRow.h"

#include <string>
#include <vector>

// One tool or prop a repair game puts on screen. Shared and writable: a tool widget keeps the
// catalogue's record, so a change made at run time is seen by every later widget of the item.
class Item {
public:
    explicit Item(const ConfigRow& row);
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    int ID;
    int Scene;
    std::string Name;
    std::string ItemKey;
    std::string Image;
    std::string BlockName;
    int AniType;
    int CollisionType;
    int TriggerAnimation;
    float StandScale;
    float TouchScale;
    int TriggerType;
    int ArmatureID;
    int TipsArmatureID;
    int GestureID;
    std::vector<int> SoundID;
    int SoundTriggerType;
};
