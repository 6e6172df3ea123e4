/*
 * Builds one hero look from its row: skeleton files, touch size and a name per action. The column
 * names, Atals included, must match the table's spelling exactly.
 */
#include "Entity/Role.h"

Role::Role(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Json(row.getText("Json")), Atals(row.getText("Atals")),
      Size(row.getSize("Size")), ActionDefault(row.getText("ActionDefault")),
      ActionClap(row.getText("ActionClap")), ActionPower(row.getText("ActionPower")),
      ActionStrong(row.getText("ActionStrong")), ActionIdle(row.getText("ActionIdle")),
      ActionStand(row.getText("ActionStand")), ActionSorry(row.getText("ActionSorry")),
      ActionLaugh(row.getText("ActionLaugh")) {}
