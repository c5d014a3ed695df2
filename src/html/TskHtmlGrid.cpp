#include "TskHtmlGrid.h"
