/*
 * Copies one row of the fish bowl's decoration table into a record's fields.
 */
#include "Entity/FishbowlDecoration.h"

FishbowlDecoration::FishbowlDecoration(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Key(row.getText("Key")),
      IconSmall(row.getText("IconSmall")), IconBig(row.getText("IconBig")) {}
