/*
 * Copies one sprite-sheet row into a record, reading File through getTextUnlessNull.
 */
#include "Entity/Resource.h"

Resource::Resource(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Dir(row.getText("Dir")),
      File(row.getTextUnlessNull("File")), Scene(row.getInt("Scene")) {}
