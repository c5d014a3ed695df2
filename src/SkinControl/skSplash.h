#pragma once

#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QString>

class QProgressBar;
class QWidget;

// The splash window of the form key "splash": a picture, maybe with a progress bar that every
// applied section steps.
class TSkSplash
{
public:
    ~TSkSplash() { close(); }

    // "file*step*left*top*width*height"; the first part that is no number ends the reading.
    void make(const QString& value);
    void step();
    // After the build: closed, or with a full bar when "splash_close_auto" is off.
    void finish();
    void close();
    void setCloseAuto(bool closeAuto) { m_closeAuto = closeAuto; }
    QProgressBar* bar() const { return m_bar; }

private:
    bool m_closeAuto = true;
    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_bar;
    int m_step = 1;
    QPixmap m_bitmap;
};
