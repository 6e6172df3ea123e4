/*
 * Pairs a dialog id with its text, both taken from one row.
 */
#pragma once

#include "Data/ConfigRow.h"

#include <string>

// One dialog text.
class Message {
public:
    explicit Message(const ConfigRow& row);
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    int MessageID;
    std::string MessageName;
};
