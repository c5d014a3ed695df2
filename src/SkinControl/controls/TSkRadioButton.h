#pragma once

#include "skTypeName.h"
#include <QRadioButton>

// Radio buttons of one parent release each other, as Qt's do.
class TSkRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TSkRadioButton(QWidget* parent = nullptr);
};

SK_OBJECT_TYPE(TSkRadioButton, "r_button")
