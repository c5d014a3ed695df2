#pragma once

// The controls and their structure-file types.

#include "TParentPanel.h"
#include "TSkButton.h"
#include "TSkCheckBox.h"
#include "TSkComboBox.h"
#include "TSkEditBox.h"
#include "TSkLabel.h"
#include "TSkListBox.h"
#include "TSkPanel.h"
#include "TSkProgressBar.h"
#include "TSkRadioButton.h"
#include "TSkSpeedButton.h"
#include "TSkSpinEdit.h"
#include "TSkSplitter.h"
#include "TSkTrackBar.h"
#include "TSkTree.h"
#include "TSkTreeEx.h"
#include "skObjectTypes.h"
