#include "skCommands.h"
#include "skObjectTypes.h"

void RegisterTreeControls(TObjectTypes&) {}

void RegisterTreeCommands(TCommandTable&) {}
