#pragma once

// The simple controls and their structure-file types.

#include "TParentPanel.h"
#include "TSkButton.h"
#include "TSkCheckBox.h"
#include "TSkEditBox.h"
#include "TSkLabel.h"
#include "TSkPanel.h"
#include "TSkProgressBar.h"
#include "TSkRadioButton.h"
#include "TSkSpeedButton.h"
#include "TSkSpinEdit.h"
#include "TSkSplitter.h"
#include "TSkTrackBar.h"
#include "skObjectTypes.h"
