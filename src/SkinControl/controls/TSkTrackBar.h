#pragma once

#include "skTypeName.h"
#include <QSlider>

// A horizontal track bar without tick marks; media and movie controls drive its position.
class TSkTrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TSkTrackBar(QWidget* parent = nullptr);
};

SK_OBJECT_TYPE(TSkTrackBar, "track_bar")
