// Undo and redo as a pupil uses them: Ctrl+Z after a chain went to the trash, after a
// variable that sat in a slot was deleted, and the changed mark following along.
#include "shell/ShellTestSupport.h"

#include "blocks/TKeloVarBlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QTimer>
#include <QToolButton>

namespace {

// Each test gets a new window from makeWindow, sized and shown before the body runs, so that
// drags, clicks and key presses reach visible widgets; if showAndSettle fails, the fatal assertion
// in SetUp stops the test body from running.
class UndoInTheWindow : public ShellTest {
protected:
    void SetUp() override
    {
        window = makeWindow();
        // A fixed size keeps the canvas points the tests use, such as (200, 120) and (600, 500),
        // at the same places on every run.
        window->resize(1200, 800);
        ASSERT_TRUE(showAndSettle(*window));
    }
    // Sends the keys to the window, then processes events so that the shortcut's action has
    // finished before the next assertion reads the workspace.
    void press(QKeySequence keys)
    {
        QTest::keySequence(window.get(), keys);
        QCoreApplication::processEvents();
    }
    // Shows the tab at index 2 of the program page's first QTabWidget before searching, because a
    // button on a hidden tab fails isVisible; returns the first visible tool button whose text
    // matches exactly, or nullptr.
    QToolButton *variablesButton(const QString &text)
    {
        window->programPage()->findChild<QTabWidget *>()->setCurrentIndex(2);
        QCoreApplication::processEvents();
        for (QToolButton *b : window->programPage()->findChildren<QToolButton *>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }

    // Owned by the fixture, so each window is destroyed when its test ends.
    std::unique_ptr<TfrmVimsel> window;
};

TEST_F(UndoInTheWindow, ChainFromTheTrashComesBackWhereItWas)
{
    // A fresh window has no history, so Undo starts out disabled.
    EXPECT_FALSE(window->acUndo()->isEnabled());
    TKeloBlock *start = dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(200, 120));
    ASSERT_NE(start, nullptr);
    // Dropped 5 px right of and 40 px below the start block's corner; the next assertion checks
    // that this drop linked it as the start block's first block.
    TKeloBlock *wait = dragFromPalette(u"Περίμενε %p1 χιλιοστά δευτερολέπτου"_s,
                                       QPoint(start->Left() + 5, start->Top() + 40));
    ASSERT_NE(wait, nullptr);
    ASSERT_EQ(start->firstBlock(), wait);
    ASSERT_NE(typeNumber(wait, u"750"_s), nullptr);
    // Clicking the empty canvas ends the typing.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(600, 500));
    QCoreApplication::processEvents();
    // Names and geometries are taken before the trash drag; after undo, the blocks are found again
    // by name and never through the old pointers.
    const QString startName = start->Name(), waitName = wait->Name();
    const QRect startPlace = widgetOf(start)->geometry(), waitPlace = widgetOf(wait)->geometry();

    // The whole chain onto the trash.
    dragTo(widgetOf(start), QPoint(5, 5), QPoint(10, 10));
    ASSERT_FALSE(ws().CanvasHasBlocks());
    EXPECT_TRUE(window->acUndo()->isEnabled());

    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    TKeloBlock *back = ws().findBlock(startName);
    ASSERT_NE(back, nullptr);
    TKeloBlock *backWait = ws().findBlock(waitName);
    ASSERT_NE(backWait, nullptr);
    EXPECT_EQ(back->firstBlock(), backWait);
    EXPECT_EQ(backWait->GetParam1(), 750);
    ASSERT_NE(widgetOf(back), nullptr);
    EXPECT_TRUE(widgetOf(back)->isVisible());
    // Undo must restore the exact pixel geometry, not just the chain and the value.
    EXPECT_EQ(widgetOf(back)->geometry(), startPlace);
    EXPECT_EQ(widgetOf(backWait)->geometry(), waitPlace);
    // The number field is back, showing the number.
    bool editorShown = false;
    for (TKeloEdit *e : widgetOf(backWait)->findChildren<TKeloEdit *>())
        editorShown = editorShown || (e->isVisible() && e->Text() == u"750"_s);
    EXPECT_TRUE(editorShown);

    // Redo sends it to the trash again; undo twice more goes back before the typing.
    press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_FALSE(ws().CanvasHasBlocks());
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_FALSE(ws().CanvasHasBlocks()) << "nothing more to redo";
    // The first undo brings the chain back and the second undoes the typing, so the value returns
    // to 1000, the value it had before 750 was typed.
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ASSERT_NE(ws().findBlock(waitName), nullptr);
    EXPECT_EQ(ws().findBlock(waitName)->GetParam1(), 1000) << "typing 750 was one step";
}

TEST_F(UndoInTheWindow, ADeletedVariableComesBackIntoItsSlot)
{
    TKeloBlock *wait = dragFromPalette(u"Περίμενε %p1 χιλιοστά δευτερολέπτου"_s, QPoint(200, 120));
    ASSERT_NE(wait, nullptr);
    QToolButton *add = variablesButton(u"Νέα"_s);
    ASSERT_NE(add, nullptr);
    // Queued before the click, because the click opens a modal input dialog whose event loop
    // blocks mouseClick; the zero timer fires inside that loop, fills in the name and accepts. The
    // ASSERT only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(u"Μετρητής"_s);
        dialog->accept();
    });
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    TKeloBlock *proto = prototype(u"Μετρητής"_s);
    ASSERT_NE(proto, nullptr);
    // Grabs the prototype at (30, 12) and drops it 3 px inside the left edge of the wait block's
    // first parameter rectangle, which puts the variable into that slot.
    dragTo(widgetOf(proto), QPoint(30, 12), wait->GetParam1Rect().topLeft() + QPoint(3, 0));
    ASSERT_NE(wait->VarParam1(), nullptr);
    const QString waitName = wait->Name();

    // Ticked and deleted: the variable goes, and with it the value in the slot.
    proto = prototype(u"Μετρητής"_s);
    auto *box = widgetOf(proto)->findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    // Clicks at x = 4, halfway down, so the click lands on the check box near its left edge.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::mouseClick(variablesButton(u"Διαγραφή"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->project().variables().count(), 0);
    ASSERT_EQ(ws().findBlock(waitName)->VarParam1(), nullptr);

    // Triggered on the action itself rather than through the keys, so only the undo step is
    // exercised.
    window->acUndo()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->project().variables().count(), 1);
    EXPECT_NE(prototype(u"Μετρητής"_s), nullptr);
    TKeloBlock *waitAgain = ws().findBlock(waitName);
    ASSERT_NE(waitAgain, nullptr);
    ASSERT_NE(waitAgain->VarParam1(), nullptr);
    EXPECT_EQ(waitAgain->VarParam1()->CommandText(), u"Μετρητής"_s);
    ASSERT_NE(widgetOf(waitAgain->VarParam1()), nullptr);
    EXPECT_TRUE(widgetOf(waitAgain->VarParam1())->isVisible());
}

TEST_F(UndoInTheWindow, UndoingBackToTheSavedStateLeavesNothingUnsaved)
{
    ASSERT_NE(dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(200, 120)), nullptr);
    // saveName gives the file name that the save uses; after the save, the session counts as
    // unmodified.
    saveName = path(u"saved.vzl"_s);
    window->acsave()->trigger();
    ASSERT_FALSE(window->session().isModified());
    ASSERT_NE(dragFromPalette(u"Περίμενε %p1 χιλιοστά δευτερολέπτου"_s, QPoint(400, 300)), nullptr);
    EXPECT_TRUE(window->session().isModified());
    // Undoing the one step made after the save returns to the saved state, so the modified mark
    // clears; redo sets it again.
    window->acUndo()->trigger();
    EXPECT_FALSE(window->session().isModified());
    // Saving keeps the history: the step before the save can still be undone.
    EXPECT_TRUE(window->acUndo()->isEnabled());
    window->acRedo()->trigger();
    EXPECT_TRUE(window->session().isModified());
}

} // namespace
