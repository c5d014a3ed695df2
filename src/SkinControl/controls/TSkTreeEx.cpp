#include "TSkTreeEx.h"
