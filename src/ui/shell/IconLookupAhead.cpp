/*
 * Warms Qt's shared icon caches on a worker thread by looking each requested icon up once and
 * discarding the result.
 */
#include "shell/IconLookupAhead.h"

#include <QCommonStyle>
#include <QIcon>

#include <vector>

std::future<void> IconLookupAhead::start(std::initializer_list<QStyle::StandardPixmap> icons)
{
    // The list is copied into a vector because an initializer_list's array does not outlive start.
    return std::async(std::launch::async, [wanted = std::vector<QStyle::StandardPixmap>(icons)] {
        QCommonStyle style;
        for (const QStyle::StandardPixmap icon : wanted)
            (void)style.standardIcon(icon).availableSizes();
    });
}
