#include "TSkGrid.h"
