#include "TSkTree.h"
