#include "skCommands.h"
#include "skObjectTypes.h"

void RegisterMediaControls(TObjectTypes&) {}
void RegisterMediaCommands(TCommandTable&) {}
