/*
 * Keeps the dialog texts in a list and scans it for an id, so the earliest row of a repeated id
 * wins.
 */
#include "Entity/MessageList.h"

#include "Base/Log.h"
#include "Data/ConfigDataCenter.h"

MessageList* MessageList::s_instance = nullptr;

MessageList* MessageList::getInstance() {
    if (!s_instance) {
        s_instance = new MessageList();
        s_instance->initMessageList(ConfigDataCenter::getInstance()->message());
    }
    return s_instance;
}

void MessageList::initMessageList(const rapidjson::Value& document) {
    // Old rows have to go first, as the scan would otherwise still find them before the new ones.
    _messages.clear();
    config::readIntoList(document, ConfigDataCenter::MESSAGE_FILE, _messages);
}

Message* MessageList::getMessageByID(int id) const {
    Message* message = config::findFirst(_messages, [id](const Message& row) { return row.MessageID == id; });
    if (!message)
        engine::log("MessageList: no message %d in %s", id, ConfigDataCenter::MESSAGE_FILE);
    return message;
}
