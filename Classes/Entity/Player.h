#pragma once

#include "Base/Ref.h"

#include <map>
#include <string>
#include <vector>

// What happens during one room visit. Lives for the whole process; only reset() (the hall, on
// entering a room) clears a visit. Nothing here is saved.
class Player : public engine::Ref {
public:
    static Player* getInstance();

    void startFixSubModule(int windowId);
    // Moves the current object into the fixed list (no duplicate check) and clears it.
    void finishSubMoudle();
    bool isFixedSubModule(int windowId) const;
    // The room is done at exactly three fixed objects.
    bool isFinishModule() const;
    // Clears the visit; the hero look stays.
    void reset();
    // A key keeps its first value.
    void addParameter(const std::string& key, const std::string& value);
    // Empty text when the key was never added.
    std::string getParameter(const std::string& key) const;

    int roleId = 1;
    int currentSubModule = 0;
    bool justFinished = false;
    std::vector<int> fixedSubModules;
    std::map<std::string, std::string> parameters;

private:
    Player() = default;

    static Player* s_instance;
};
