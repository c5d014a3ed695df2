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

#include <functional>

// Keys that name objects of a later subsystem ("but_next_tree" and "but_prev_tree" of
// "sp_button", "html_title" of "label") are added by that subsystem when it registers its
// types: handle returns true when it took the key, otherwise the type's own table applies it.
using TExtraKeys = std::function<bool(TSkStract& stract, QWidget* control, const QString& key,
                                      const QString& value)>;
void ExtendTypeKeys(TObjectTypes& types, const QString& typeName, TExtraKeys handle);
