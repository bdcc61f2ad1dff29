#pragma once

#include <QStyle>

#include <future>
#include <initializer_list>

// The first standard icon a window asks for costs several milliseconds: Qt reads the
// icon theme's index and loads its image format plugins, and keeps both for the rest
// of the run. That first lookup is done on another thread while the window builds its
// first widgets; the window then asks its own style for the icons as before, and finds
// what it needs already read.
class IconLookupAhead {
public:
    // Looks the icons up with a style of its own on another thread. Nothing else may
    // ask for icons until the future has been waited for.
    static std::future<void> start(std::initializer_list<QStyle::StandardPixmap> icons);
};
