/*
 * Builds one view's look from its row; ClickAnimation goes through getTextUnlessNull, the other
 * texts through getText.
 */
#include "Entity/Window.h"

Window::Window(const ConfigRow& row)
    : WindowID(row.getInt("WindowID")), Name(row.getText("Name")), Key(row.getText("Key")),
      Json(row.getText("Json")), Atlas(row.getText("Atlas")),
      BadStatusAnimation(row.getText("BadStatusAnimation")),
      FixedStatusAnimation(row.getText("FixedStatusAnimation")),
      ClickAnimation(row.getTextUnlessNull("ClickAnimation")) {}
