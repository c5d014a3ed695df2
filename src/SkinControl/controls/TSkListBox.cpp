#include "TSkListBox.h"
