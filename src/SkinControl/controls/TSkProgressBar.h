/*
 * Ties a Qt progress bar to the type name "progress_bar".
 */
#pragma once

#include "skTypeName.h"
#include <QProgressBar>

class TSkProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit TSkProgressBar(QWidget* parent = nullptr);
};

SK_OBJECT_TYPE(TSkProgressBar, "progress_bar")
