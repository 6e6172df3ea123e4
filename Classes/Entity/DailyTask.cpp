/*
 * Copies a daily task row, splitting its Tasks text into ints.
 */
#include "Entity/DailyTask.h"

DailyTask::DailyTask(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), IsControl(row.getFlag("IsControl")),
      Tasks(row.getIntList("Tasks")), NewUnlockID(row.getInt("NewUnlockID")) {}
