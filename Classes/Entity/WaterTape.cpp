/*
 * Fills one tap-style record from four columns of its row.
 */
#include "Entity/WaterTape.h"

WaterTape::WaterTape(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Key(row.getText("Key")),
      IconSmall(row.getText("IconSmall")) {}
