#include "TSkComboBox.h"
