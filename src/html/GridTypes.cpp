/*
 * Gives both registration functions empty bodies, so calling them registers nothing.
 */
#include "HtmlTypes.h"

void RegisterGridTypes(TObjectTypes&) {}

void RegisterGridCommands(TCommandTable&) {}
