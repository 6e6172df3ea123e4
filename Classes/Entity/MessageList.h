#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/Message.h"

#include <rapidjson/document.h>

// The dialog texts in table order, repeated ids included, built from "config/Message.json" on the
// first getInstance() and kept until the process ends.
class MessageList : public engine::Ref {
public:
    static MessageList* getInstance();

    // Empties the catalogue, then adds one record per row of the document.
    void initMessageList(const rapidjson::Value& document);

    // The first message of the id; null, with a log line, when there is none.
    Message* getMessageByID(int id) const;

private:
    MessageList() = default;

    config::RecordList<Message> _messages;

    static MessageList* s_instance;
};
