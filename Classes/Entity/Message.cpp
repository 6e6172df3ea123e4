/*
 * Reads a dialog's id and text from one table row.
 */
#include "Entity/Message.h"

Message::Message(const ConfigRow& row)
    : MessageID(row.getInt("MessageID")), MessageName(row.getText("MessageName")) {}
