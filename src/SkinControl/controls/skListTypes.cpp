#include "skCommands.h"
#include "skObjectTypes.h"

void RegisterListControls(TObjectTypes&) {}

void RegisterListCommands(TCommandTable&) {}
