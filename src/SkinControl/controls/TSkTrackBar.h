#pragma once

#include "skTypeName.h"
#include <QSlider>

// A horizontal track bar without tick marks; media and movie controls drive its position. A
// click on its track moves it to that place.
class TSkTrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TSkTrackBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

SK_OBJECT_TYPE(TSkTrackBar, "track_bar")
