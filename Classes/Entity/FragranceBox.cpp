/*
 * Fills one record from four columns of a table row.
 */
#include "Entity/FragranceBox.h"

FragranceBox::FragranceBox(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Key(row.getText("Key")),
      IconSmall(row.getText("IconSmall")) {}
