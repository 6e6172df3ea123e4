/*
 * Builds a room record from one row; sub-windows and both sound sets are lists, the rest single
 * values.
 */
#include "Entity/Module.h"

Module::Module(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Key(row.getText("Key")),
      WindowID(row.getInt("WindowID")), SubWindowID(row.getIntList("SubWindowID")),
      EnterRoomSoundID(row.getIntList("EnterRoomSoundID")),
      FinishJobSoundID(row.getIntList("FinishJobSoundID")), Icon(row.getText("Icon")) {}
