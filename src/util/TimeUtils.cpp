#include "TimeUtils.h"

#include "Errors.h"

void SplitSeconds(int seconds, int& hours, int& minutes, int& secs)
{
    hours = seconds / 3600;
    minutes = (seconds % 3600) / 60;
    secs = seconds % 60;
}

QString SecondsToText(int seconds)
{
    int hours = 0;
    int minutes = 0;
    int secs = 0;
    SplitSeconds(seconds, hours, minutes, secs);
    // A clock time: a day or more, or a negative count, is no time of day.
    if (seconds < 0 || hours >= 24)
        throw TError(QStringLiteral("Invalid argument to time encode: %1 seconds").arg(seconds));
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'));
}
