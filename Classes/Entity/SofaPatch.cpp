/*
 * Builds one patch picture from its row, identified by ID and Index together.
 */
#include "Entity/SofaPatch.h"

SofaPatch::SofaPatch(const ConfigRow& row)
    : ID(row.getInt("ID")), Index(row.getInt("Index")), Name(row.getText("Name")), Key(row.getText("Key")),
      Icon(row.getText("Icon")) {}
