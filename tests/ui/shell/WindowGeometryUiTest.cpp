/*
 * Checks how the main window reads its position, size and state from the "MainForm" settings group
 * and writes them back, with settings in a fresh temporary folder for each test so nothing is
 * stored at the start. A test seeds values with store, builds a window with makeWindow and reads
 * them back with stored, where -9999 marks a missing key. Restoring happens when the window is
 * built, before it is shown. Writing happens only once it is shown, and then on resizing and
 * maximising.
 */
#include "ShellTestSupport.h"

#include <QTest>

namespace {

using MainWindowGeometry = ShellTest;

TEST_F(MainWindowGeometry, FirstRunOpensAtDefaultSizeAndStoresAllValues)
{
    auto w = makeWindow();
    // Building the window alone writes nothing; only the show below stores the values.
    EXPECT_EQ(stored(u"Left"_s), -9999);
    ASSERT_TRUE(showAndSettle(*w));
    EXPECT_EQ(w->size(), QSize(1000, 750));
    EXPECT_EQ(stored(u"Width"_s), 1000);
    EXPECT_EQ(stored(u"Height"_s), 750);
    EXPECT_NE(stored(u"Left"_s), -9999);
    EXPECT_NE(stored(u"Top"_s), -9999);
    // A normal window stores 0 here; the maximised test below expects 2.
    EXPECT_EQ(stored(u"wstate"_s), 0);
}

TEST_F(MainWindowGeometry, StoredPositionWithoutStateKeepsPositionButNotSize)
{
    store(u"Left"_s, 50);
    store(u"Top"_s, 60);
    store(u"Width"_s, 700);
    store(u"Height"_s, 500);
    auto w = makeWindow();
    EXPECT_EQ(w->pos(), QPoint(50, 60));
    // Without a stored wstate the stored Width and Height are ignored and the default 1000×750 is
    // used, while Left and Top still apply.
    EXPECT_EQ(w->size(), QSize(1000, 750));
}

TEST_F(MainWindowGeometry, CompleteValuesAreRestored)
{
    store(u"Left"_s, 30);
    store(u"Top"_s, 40);
    store(u"Width"_s, 640);
    store(u"Height"_s, 480);
    store(u"wstate"_s, 0);
    auto w = makeWindow();
    EXPECT_EQ(w->pos(), QPoint(30, 40));
    EXPECT_EQ(w->size(), QSize(640, 480));
    ASSERT_TRUE(showAndSettle(*w));
    // Showing what was restored writes the same values back.
    EXPECT_EQ(stored(u"Width"_s), 640);
    EXPECT_EQ(stored(u"Left"_s), 30);
}

TEST_F(MainWindowGeometry, MaximisedIsStoredAndOpensMaximised)
{
    {
        auto w = makeWindow();
        ASSERT_TRUE(showAndSettle(*w));
        w->showMaximized();
        QTest::qWait(20);
        // QTest::qWait lets the state change reach the window before the stored values are read.
        EXPECT_EQ(stored(u"wstate"_s), 2);
        // The size to return to is kept, not the screen's.
        EXPECT_EQ(stored(u"Width"_s), 1000);
    }
    auto again = makeWindow();
    EXPECT_TRUE(again->windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(MainWindowGeometry, MovingWithoutResizingWritesNothing)
{
    auto w = makeWindow();
    ASSERT_TRUE(showAndSettle(*w));
    const int left = stored(u"Left"_s);
    const int x = w->x() + 120;
    w->move(x, w->y() + 30);
    QTest::qWait(20);
    ASSERT_EQ(w->x(), x);
    // A move alone leaves the stored Left as it was; the resize below writes the moved x along
    // with the new size.
    EXPECT_EQ(stored(u"Left"_s), left);

    w->resize(900, 700);
    QTest::qWait(20);
    EXPECT_EQ(stored(u"Left"_s), x);
    EXPECT_EQ(stored(u"Width"_s), 900);
}

} // namespace
