/*
 * Tracks one room visit in memory: starting a repair holds its window id as the current one, and
 * finishing moves that id to the fixed list, whose length decides whether the room is done.
 */
#include "Entity/Player.h"

#include <algorithm>

Player* Player::s_instance = nullptr;

Player* Player::getInstance() {
    if (!s_instance)
        s_instance = new Player();
    return s_instance;
}

void Player::startFixSubModule(int windowId) {
    currentSubModule = windowId;
    justFinished = false;
}

void Player::finishSubMoudle() {
    // Needs startFixSubModule first: with nothing current, a 0 would be added and counted.
    fixedSubModules.push_back(currentSubModule);
    currentSubModule = 0;
    justFinished = false;
}

bool Player::isFixedSubModule(int windowId) const {
    return std::find(fixedSubModules.begin(), fixedSubModules.end(), windowId) != fixedSubModules.end();
}

bool Player::isFinishModule() const {
    return fixedSubModules.size() == 3;
}

void Player::reset() {
    currentSubModule = 0;
    justFinished = false;
    fixedSubModules.clear();
    parameters.clear();
}

void Player::addParameter(const std::string& key, const std::string& value) {
    // try_emplace leaves an existing key alone, so replacing a value takes a reset() first.
    parameters.try_emplace(key, value);
}

std::string Player::getParameter(const std::string& key) const {
    auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}
