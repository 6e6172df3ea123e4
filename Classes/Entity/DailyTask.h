#pragma once

#include "Data/ConfigRow.h"

#include <string>
#include <vector>

// The work of one day: the rooms to repair in board order and the room revealed as new.
class DailyTask {
public:
    explicit DailyTask(const ConfigRow& row);
    virtual ~DailyTask() = default;
    DailyTask(const DailyTask&) = delete;
    DailyTask& operator=(const DailyTask&) = delete;

    int ID;
    std::string Name;
    bool IsControl;
    std::vector<int> Tasks;
    int NewUnlockID;
};
