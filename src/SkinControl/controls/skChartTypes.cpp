#include "skObjectTypes.h"

void RegisterChartControls(TObjectTypes&) {}
