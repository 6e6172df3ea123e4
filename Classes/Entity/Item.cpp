/*
 * Turns one item row into a record: the two scales go through the percent reader, and Image and
 * BlockName through getTextUnlessNull instead of getText. Members are initialised in the header's
 * order, so keep this list in step with it.
 */
#include "Entity/Item.h"

Item::Item(const ConfigRow& row)
    : ID(row.getInt("ID")), Scene(row.getInt("Scene")), Name(row.getText("Name")),
      ItemKey(row.getText("ItemKey")), Image(row.getTextUnlessNull("Image")),
      BlockName(row.getTextUnlessNull("BlockName")), AniType(row.getInt("AniType")),
      CollisionType(row.getInt("CollisionType")), TriggerAnimation(row.getInt("TriggerAnimation")),
      StandScale(row.getPercent("StandScale")), TouchScale(row.getPercent("TouchScale")),
      TriggerType(row.getInt("TriggerType")), ArmatureID(row.getInt("ArmatureID")),
      TipsArmatureID(row.getInt("TipsArmatureID")), GestureID(row.getInt("GestureID")),
      SoundID(row.getIntList("SoundID")), SoundTriggerType(row.getInt("SoundTriggerType")) {}
