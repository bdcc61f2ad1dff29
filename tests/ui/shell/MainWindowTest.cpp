/*
 * Tests the main window TfrmVimsel as a pupil meets it: menu, tab and toolbar texts, standard
 * icons, the debug list, the file commands, the unsaved-changes mark, closing, code generation,
 * wheel routing, board choice and pages built on first visit. Each test gets a new window from the
 * fixture. The window's questions and messages are recorded in prompt, and the answers queued in
 * prompt.answers are handed out in order. The file name used by the save and open commands is
 * taken from saveName and openName, and the calls to those dialogs are counted. The closing test
 * runs once for each answer through value parameters.
 */
#include "ShellTestSupport.h"

#include "program/ProgramPage.h"
#include "project/Project.h"
#include "shell/DebugList.h"
#include "shell/DevicesPage.h"
#include "lessons/LessonsPage.h"
#include "sim/SimulationPage.h"
#include "shell/ProjectSession.h"
#include "devices/DeviceTypes.h"
#include "devices/TDefDevForm.h"
#include "devices/TfrmTemp.h"
#include "shell/DeviceTile.h"
#include "project/ProgramBuilder.h"

#include <QComboBox>
#include <QSpinBox>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSysInfo>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using Answer = UserPrompt::Answer;

// A new window for every test; unlike the undo tests, it is shown only by the tests that call
// showAndSettle.
class MainWindow : public ShellTest {
protected:
    void SetUp() override { w = makeWindow(); }
    // Opens the "blink" example; afterwards the file panel shows path("blink.vzl"), the name the
    // tests below save to.
    void openBlink() { openExample(u"blink"_s); }
    std::unique_ptr<TfrmVimsel> w;
};

TEST_F(MainWindow, ShowsTheTextsOfItsCommandsAndPages)
{
    EXPECT_EQ(w->windowTitle(), u"Έλεγχος συσκευών Arduino 0.96 (Βήτα έκδοση 27/02/2022)"_s);

    QStringList pages;
    for (int i = 0; i < w->notebook()->count(); ++i)
        pages << w->notebook()->tabText(i);
    EXPECT_EQ(pages, (QStringList{u"Πρόγραμμα"_s, u"Συσκευές"_s, u"Μαθήματα"_s, u"Arduino Κώδικας"_s, u"Προσομοίωση"_s}));
    // The code tab's widget is the code view itself.
    EXPECT_EQ(w->notebook()->widget(TfrmVimsel::CodePageIndex), w->codeView());
    // The code follows the blocks: nothing typed there would last.
    EXPECT_TRUE(w->codeView()->isReadOnly());

    const QList<QAction *> top = w->menuBar()->actions();
    // Exactly six top-level menus, in this order.
    ASSERT_EQ(top.size(), 6);
    EXPECT_EQ(top[0]->text(), u"Αρχείο"_s);
    EXPECT_EQ(top[1]->text(), u"Επεξεργασία"_s);
    EXPECT_EQ(top[2]->text(), u"Προβολή"_s);
    EXPECT_EQ(top[3]->text(), u"Arduino"_s);
    EXPECT_EQ(top[4]->text(), u"Σχετικά..."_s);
    EXPECT_EQ(top[5]->text(), u"Βοήθεια"_s);
    QStringList help;
    for (QAction *a : top[5]->menu()->actions())
        help << a->text() + u' ' + a->shortcut().toString();
    EXPECT_EQ(help, QStringList{u"Οδηγός εκπαιδευτικού F1"_s});
    QStringList edit;
    for (QAction *a : top[1]->menu()->actions())
        edit << a->text() + u' ' + a->shortcuts().value(0).toString() + u' ' + a->shortcuts().value(1).toString();
    EXPECT_EQ(edit, (QStringList{u"Αναίρεση Ctrl+Z "_s, u"Επανάληψη Ctrl+Y Ctrl+Shift+Z"_s}));
    QStringList file;
    for (QAction *a : top[0]->menu()->actions())
        file << (a->isSeparator() ? u"-"_s : a->text());
    // Separators are written as "-", so their places in the menu are checked too.
    EXPECT_EQ(file, (QStringList{u"Νέο"_s, u"Άνοιγμα"_s, u"Παραδείγματα"_s, u"Αποθήκευση"_s, u"Αποθήκευση ώς ..."_s, u"-"_s,
                                 u"Επιλογές"_s, u"-"_s, u"Έξοδος"_s}));

    EXPECT_EQ(w->acNew()->toolTip(), u"Δημιουργεί νέο πρόγραμμα αφού διαγράψει το υπάρχων"_s);
    EXPECT_EQ(w->acopen()->toolTip(), u"Άνοιγμα Αρχείου"_s);
    EXPECT_EQ(w->acopen()->shortcut(), QKeySequence(u"Ctrl+O"_s));
    EXPECT_EQ(w->acsave()->shortcut(), QKeySequence(u"Ctrl+S"_s));
    EXPECT_EQ(w->acgetcode()->text(), u"Κώδικας Arduino"_s);
    EXPECT_EQ(w->acStop()->toolTip(), u"Σταματά την εκτέλεση του προγράμματος στό robot"_s);
    EXPECT_TRUE(w->acConnect()->isEnabled());
    EXPECT_TRUE(w->acStop()->isEnabled());

    auto *bar = w->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    // The toolbar is only checked after showing, because isVisible on its actions depends on the
    // window being shown.
    ASSERT_TRUE(showAndSettle(*w));
    // The live buttons have their places in the bar, hidden unless live mode is on.
    QList<QAction *> buttons = bar->actions();
    // Hidden actions are dropped, which leaves the five file and history commands plus one code
    // button: six in all.
    buttons.removeIf([](const QAction *a) { return !a->isVisible(); });
    ASSERT_EQ(buttons.size(), 6);
    EXPECT_EQ(buttons.mid(0, 5),
              (QList<QAction *>{w->acNew(), w->acopen(), w->acsave(), w->acUndo(), w->acRedo()}));
    EXPECT_EQ(bar->widgetForAction(w->acopen())->toolTip(), u"Άνοιγμα Αρχείου προγράμματος  από το δίσκο"_s);
    // The sixth visible action's tool button carries its own text and tooltip, which differ from
    // those of the acgetcode action.
    auto *getCode = qobject_cast<QToolButton *>(bar->widgetForAction(buttons[5]));
    ASSERT_NE(getCode, nullptr);
    EXPECT_EQ(getCode->text(), u"Αποστολή στο Arduino"_s);
    EXPECT_EQ(getCode->toolTip(), u"Παράγει Κώδικα για το Arduino και το αποστέλλει"_s);
    // The connect and stop buttons are found by object name and must be hidden even though
    // acConnect and acStop are enabled.
    for (const char *hidden : {"btConnect", "btStop"}) {
        auto *button = bar->findChild<QToolButton *>(QLatin1StringView(hidden));
        ASSERT_NE(button, nullptr) << hidden;
        EXPECT_FALSE(button->isVisible()) << hidden;
    }

    EXPECT_EQ(w->portPanel()->text(), u"Port: "_s);
    // At least 100 px; the file panel, by contrast, has a fixed 500 px.
    EXPECT_GE(w->portPanel()->width(), 100);  // wider when a long port name needs it
    EXPECT_EQ(w->filePanel()->width(), 500);
}

// The standard icons are looked up ahead on another thread while the window builds:
// the commands still carry the window style's own pictures.
TEST_F(MainWindow, CommandsShowTheStylesStandardIcons)
{
    // Pairs each action's object name with the style's standard pixmap expected on it.
    const std::pair<const char *, QStyle::StandardPixmap> icons[] = {
        {"acNew", QStyle::SP_FileIcon},
        {"acUndo", QStyle::SP_ArrowBack},
        {"acRedo", QStyle::SP_ArrowForward},
        {"acCancel", QStyle::SP_BrowserStop},
    };
    for (const auto &[name, standard] : icons) {
        SCOPED_TRACE(name);
        const auto *action = w->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        // Both icons are drawn at 16 px and compared as images pixel by pixel; a null image fails
        // first, so two missing icons cannot pass as equal.
        const QImage shown = action->icon().pixmap(16).toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, w->style()->standardIcon(standard).pixmap(16).toImage());
    }
}

TEST_F(MainWindow, DebugListCollectsLinesAndEmptiesOnDoubleClick)
{
    ASSERT_TRUE(showAndSettle(*w));
    DebugList *list = w->debugList();
    ASSERT_GE(list->count(), 1);
    // After the window is shown, the last line of the debug list is the machine's host name.
    EXPECT_EQ(list->item(list->count() - 1)->text(), QSysInfo::machineHostName());

    for (int i = 0; i < 50; ++i)
        w->AddDebug(u"line %1"_s.arg(i));
    EXPECT_EQ(list->item(list->count() - 1)->text(), u"line 49"_s);
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());

    // A double-click anywhere in the viewport clears every line, including the host name.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(list->count(), 0);
}

TEST_F(MainWindow, FileCommandsOverFiles)
{
    // An empty canvas: Save and Save as write nothing and show no dialog.
    saveName = path(u"blink.vzl"_s);
    // With an empty canvas, neither Save nor Save as opens a dialog or writes saveName.
    w->acsave()->trigger();
    w->acsaveas()->trigger();
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_FALSE(QFile::exists(saveName));

    openBlink();
    saveName = path(u"blink.vzl"_s);
    EXPECT_EQ(w->filePanel()->text(), saveName);
    // The file is removed first, so its existence afterwards proves that Save wrote it under the
    // opened name without opening a dialog.
    QFile::remove(saveName);
    w->acsave()->trigger();
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_TRUE(QFile::exists(saveName));

    // Yes answers the confirmation for New; the questions list shows it was asked exactly once.
    prompt.answers = {Answer::Yes};
    w->acNew()->trigger();
    EXPECT_EQ(prompt.questions, QStringList{ProjectSession::confirmNewText()});
    EXPECT_TRUE(ProjectSession::confirmNewText().contains(u"νέο, άδειο πρόγραμμα"_s));
    EXPECT_FALSE(w->project().workspace().CanvasHasBlocks());
    EXPECT_TRUE(w->filePanel()->text().isEmpty());

    // Reopens the file just saved; the blink program brings one variable and one device.
    openName = saveName;
    w->acopen()->trigger();
    EXPECT_TRUE(w->project().workspace().CanvasHasBlocks());
    EXPECT_EQ(w->project().variables().count(), 1);
    EXPECT_EQ(w->project().devices().count(), 1);
    EXPECT_EQ(w->filePanel()->text(), saveName);

    saveName = path(u"copy.vzl"_s);
    // Save as writes to the new name, and the file panel follows it.
    w->acsaveas()->trigger();
    EXPECT_TRUE(QFile::exists(saveName));
    EXPECT_EQ(w->filePanel()->text(), saveName);
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(MainWindow, ProgramAndBoardChangesCountAsUnsaved)
{
    ASSERT_TRUE(showAndSettle(*w));
    EXPECT_FALSE(w->session().isModified());
    openBlink();
    saveName = path(u"blink.vzl"_s);
    w->acsave()->trigger();
    ASSERT_FALSE(w->session().isModified());

    ASSERT_NE(dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(400, 300)), nullptr);
    EXPECT_TRUE(w->session().isModified());

    w->acsave()->trigger();
    ASSERT_FALSE(w->session().isModified());
    // Choosing board button 2 changes the model's board id, and that also counts as an unsaved
    // change.
    w->devicesPage()->boardGroup()->button(2)->click();
    EXPECT_EQ(w->project().devices().BoardTypeId(), 2);
    EXPECT_TRUE(w->session().isModified());
}

// One closing case: a name for the test and its printout, the answer queued for the save question,
// whether close should succeed, and whether the file should then exist.
struct CloseCase {
    const char *name;
    Answer answer;
    bool closes;
    bool saves;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClosingWithUnsavedChanges : public MainWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingWithUnsavedChanges, AsksWhetherToSave)
{
    const CloseCase &c = GetParam();
    ASSERT_TRUE(showAndSettle(*w));
    openBlink();
    ASSERT_NE(dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(400, 300)), nullptr);
    // Saving goes to the opened file's name.
    saveName = path(u"blink.vzl"_s);
    // Removing the file first means its existence afterwards shows whether the answer led to a
    // save.
    QFile::remove(saveName);

    prompt.answers = {c.answer};
    // close() returns false only for Cancel; No and Yes both close the window.
    EXPECT_EQ(w->close(), c.closes);
    EXPECT_EQ(prompt.questions,
              QStringList{u"Το πρόγραμμα έχει αλλαγές που δεν αποθηκεύτηκαν. Να αποθηκευτούν;"_s});
    EXPECT_EQ(w->isVisible(), !c.closes);
    EXPECT_EQ(QFile::exists(saveName), c.saves);
    // Closing frees every block; a cancelled close keeps the project.
    EXPECT_EQ(w->project().workspace().components().empty(), c.closes);
}

// The name generator turns each case into the suffix Cancel, No or Yes.
INSTANTIATE_TEST_SUITE_P(Answers, ClosingWithUnsavedChanges,
                         ::testing::Values(CloseCase{"Cancel", Answer::Cancel, false, false},
                                           CloseCase{"No", Answer::No, true, false},
                                           CloseCase{"Yes", Answer::Yes, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindow, ClosingWithoutChangesAsksNothing)
{
    ASSERT_TRUE(showAndSettle(*w));
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(prompt.questions.isEmpty());
}

TEST_F(MainWindow, CodeCommandFillsTheCodePageAndTheClipboard)
{
    openBlink();
    // This earlier text must be replaced, not appended to.
    w->codeView()->setPlainText(u"earlier text"_s);
    w->acgetcode()->trigger();
    EXPECT_EQ(w->notebook()->currentIndex(), TfrmVimsel::CodePageIndex);
    const QStringList expected{u"#include \"Arduino.h\""_s, u""_s, u" "_s, u"int Metritis;"_s, u""_s,
                               u"void setup() {"_s, u"  pinMode(13,OUTPUT);"_s, u"}"_s, u""_s,
                               u"void loop() {"_s, u"   "_s, u"   while (1){"_s,
                               u"      digitalWrite(13,HIGH);"_s, u"      delay(500);"_s,
                               u"      digitalWrite(13,LOW);"_s, u"      delay(500);"_s, u"   }"_s, u"   "_s,
                               u"}"_s, u""_s};
    // The text ends with a newline, so splitting it on '\n' gives a final empty string; the blink
    // program yields one int variable and pin 13 switched every 500 ms inside while (1).
    EXPECT_EQ(w->codeView()->toPlainText().split(u'\n'), expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w->codeView()->toPlainText());
}

TEST_F(MainWindow, CodeCommandWithoutStartBlockKeepsTheCodePage)
{
    w->codeView()->setPlainText(u"earlier text"_s);
    QGuiApplication::clipboard()->setText(u"clipboard"_s);
    w->acgetcode()->trigger();
    // Without a start block, the code page is still brought to the front, but its text and the
    // clipboard stay as they were, and a message names the missing block.
    EXPECT_EQ(w->notebook()->currentIndex(), TfrmVimsel::CodePageIndex);
    EXPECT_EQ(prompt.messages, QStringList{u"Δεν βρέθηκε το block \"Έναρξη Προγράμματος\" !!!"_s});
    EXPECT_EQ(w->codeView()->toPlainText(), u"earlier text"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"clipboard"_s);
}

// A wheel turn delivered to whatever control; only the pointer position counts.
bool turnWheel(QWidget *receiver, const QPoint &global, int delta)
{
    // The local position is mapped from the global point, the pixel delta is zero, and the angle
    // delta is (0, delta); by Qt's convention, 120 is one notch, and a negative value turns toward
    // the user. The function returns the event's accepted flag after delivery.
    QWheelEvent e(receiver->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(receiver, &e);
    return e.isAccepted();
}

TEST_F(MainWindow, WheelOverTheCanvasScrollsTheCanvasWhereverTheFocusIs)
{
    ASSERT_TRUE(showAndSettle(*w));
    // A start block and 60 wait blocks below it make the canvas tall enough for a scroll range
    // above 1000.
    openName = writeProgram(u"long.vzl"_s, [](ProgramBuilder &pb) {
        TKeloBlock *tail = pb.place(u"Έναρξη προγράμματος"_s);
        for (int i = 0; i < 60; ++i)
            tail = pb.below(tail, pb.place(u"Περίμενε %p1 χιλιοστά δευτερολέπτου"_s));
    });
    w->acopen()->trigger();
    QScrollArea *canvas = w->programPage()->canvasArea();
    QScrollBar *bar = canvas->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 1000);
    // Starting at 500 leaves room to scroll either way.
    bar->setValue(500);
    const QPoint overCanvas = canvas->viewport()->mapToGlobal(canvas->viewport()->rect().center());
    const int lines = QApplication::wheelScrollLines();

    DebugList *focused = w->debugList();
    focused->setFocus();
    focused->verticalScrollBar()->setRange(0, 100);
    focused->verticalScrollBar()->setValue(50);
    // The wheel event goes to the focused debug list, but the canvas under the pointer scrolls;
    // with 3 wheel lines and a single step of 20, for example, the value goes from 500 to 560,
    // while the list's own bar stays at 50.
    EXPECT_TRUE(turnWheel(focused, overCanvas, -120));
    EXPECT_EQ(bar->value(), 500 + lines * bar->singleStep());
    EXPECT_EQ(focused->verticalScrollBar()->value(), 50);
    // Two notches up from 500 + n·step give 500 − n·step.
    turnWheel(focused, overCanvas, 120);
    turnWheel(focused, overCanvas, 120);
    EXPECT_EQ(bar->value(), 500 - lines * bar->singleStep());

    // With another page shown the hidden canvas catches nothing.
    w->notebook()->setCurrentIndex(TfrmVimsel::CodePageIndex);
    // The canvas is no longer shown, so a turn over its old place leaves its bar where it was.
    turnWheel(w->codeView(), overCanvas, -120);
    EXPECT_EQ(bar->value(), 500 - lines * bar->singleStep());
}

TEST_F(MainWindow, WheelOverThePaletteScrollsTheVisibleGroup)
{
    ASSERT_TRUE(showAndSettle(*w));
    QWidget *first = w->programPage()->paletteGroup(0);
    auto *second = qobject_cast<QAbstractScrollArea *>(w->programPage()->paletteGroup(1));
    ASSERT_NE(second, nullptr);
    QTabWidget *tabs = nullptr;
    for (QWidget *p = second->parentWidget(); p && !tabs; p = p->parentWidget())
        tabs = qobject_cast<QTabWidget *>(p);
    ASSERT_NE(tabs, nullptr);
    // Showing the second group's tab hides the first, so only the second group can react under the
    // pointer.
    tabs->setCurrentWidget(second);
    ASSERT_FALSE(first->isVisible());

    QScrollBar *bar = second->verticalScrollBar();
    bar->setRange(0, 1000);
    bar->setValue(0);
    const QPoint overPalette = second->viewport()->mapToGlobal(second->viewport()->rect().center());
    // Delivered to the code view, yet the palette group under the pointer scrolls by one notch,
    // wheelScrollLines × singleStep, and the canvas bar stays at 0.
    EXPECT_TRUE(turnWheel(w->codeView(), overPalette, -120));
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
    EXPECT_EQ(w->programPage()->canvasArea()->verticalScrollBar()->value(), 0);
}

// A turn changes a value only over a field that has the focus; everywhere else it
// scrolls what is under the pointer, and a focused field elsewhere keeps its value.
TEST_F(MainWindow, WheelChangesOnlyTheFocusedFieldUnderThePointer)
{
    w->resize(1000, 560);
    ASSERT_TRUE(showAndSettle(*w));
    // Adds a laser and a temperature device through their tiles' add buttons; the laser's window
    // is shown at device tab 1 and the temperature window at tab 2.
    QTest::mouseClick(w->devicesPage()->getPanelAddButton(w->devicesPage()->FindDeviceTile(DeviceTypes::Laser)),
                      Qt::LeftButton);
    QTest::mouseClick(w->devicesPage()->getPanelAddButton(w->devicesPage()->FindDeviceTile(DeviceTypes::Temp)),
                      Qt::LeftButton);
    w->notebook()->setCurrentIndex(TfrmVimsel::DevicesPageIndex);
    w->devicesPage()->deviceNotebook()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    TDefDevForm *laser = w->devicesPage()->deviceWindow(0);
    ASSERT_NE(laser, nullptr);
    QSpinBox *pin = laser->ParamSE(1);
    ASSERT_TRUE(pin->isVisible());
    const int before = pin->value();
    const QPoint overPin = pin->mapToGlobal(pin->rect().center());

    // The pointer passes over the pin while the debug list has the focus.
    w->debugList()->setFocus();
    // Up one, then down twice, would give a net −1 if applied; the pin does not have the focus, so
    // both the spin box and the model's parameter keep their values.
    turnWheel(pin, overPin, 120);
    turnWheel(pin, overPin, -120);
    turnWheel(pin, overPin, -120);
    EXPECT_EQ(pin->value(), before);
    EXPECT_EQ(w->project().devices().device(0).ActDevParams[1], before);

    // The sensor type list of another window, likewise.
    w->devicesPage()->deviceNotebook()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto *temp = qobject_cast<TfrmTemp *>(w->devicesPage()->deviceWindow(1));
    ASSERT_NE(temp, nullptr);
    QComboBox *types = temp->TypeList();
    const int typeBefore = types->currentIndex();
    w->debugList()->setFocus();
    turnWheel(types, types->mapToGlobal(types->rect().center()), -120);
    EXPECT_EQ(types->currentIndex(), typeBefore);

    // A focused pin keeps its value while the pointer is elsewhere...
    w->devicesPage()->deviceNotebook()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    pin->setFocus();
    // The pin has the focus, but the pointer is over the debug list, so the pin's value does not
    // change.
    turnWheel(w->debugList(), w->debugList()->mapToGlobal(QPoint(5, 5)), 120);
    EXPECT_EQ(pin->value(), before);
    // ...and takes the turn with the pointer over it.
    turnWheel(pin, overPin, 120);
    // Focus and pointer together: one notch up raises the value by exactly 1.
    EXPECT_EQ(pin->value(), before + 1);
}

TEST_F(MainWindow, WheelOverADeviceTileScrollsTheTiles)
{
    w->resize(1000, 560);
    ASSERT_TRUE(showAndSettle(*w));
    w->notebook()->setCurrentIndex(TfrmVimsel::DevicesPageIndex);
    QCoreApplication::processEvents();
    QWidget *add = w->devicesPage()->getPanelAddButton(w->devicesPage()->FindDeviceTile(DeviceTypes::Laser));
    ASSERT_NE(add, nullptr);
    QAbstractScrollArea *tiles = nullptr;
    for (QWidget *p = add->parentWidget(); p && !tiles; p = p->parentWidget())
        tiles = qobject_cast<QAbstractScrollArea *>(p);
    ASSERT_NE(tiles, nullptr);
    // The test needs a scroll range; if every tile fit, the turn could not show any scrolling.
    ASSERT_GT(tiles->verticalScrollBar()->maximum(), 0) << "the tiles must not fit for this test";
    const int top = tiles->verticalScrollBar()->value();
    // The turn is sent to an add button inside a tile, and the tile area scrolls down.
    turnWheel(add, add->mapToGlobal(add->rect().center()), -120);
    EXPECT_GT(tiles->verticalScrollBar()->value(), top);
}

TEST_F(MainWindow, BoardChoiceFollowsTheModel)
{
    QButtonGroup *boards = w->devicesPage()->boardGroup();
    QStringList names;
    for (QAbstractButton *b : boards->buttons())
        names << b->text();
    EXPECT_EQ(names, (QStringList{u"Arduino UNO"_s, u"Arduino NANO"_s, u"Arduino MEGA"_s}));

    // Clicking a button sets the model; setting the model checks the matching button, and −1
    // leaves no button checked.
    boards->button(1)->click();
    EXPECT_EQ(w->project().devices().BoardTypeId(), 1);
    w->project().devices().setBoardTypeId(2);
    EXPECT_EQ(boards->checkedId(), 2);
    w->project().devices().setBoardTypeId(-1);
    EXPECT_EQ(boards->checkedId(), -1);
}

TEST_F(MainWindow, PagesAreBuiltOnTheFirstVisitWithTheProjectAsItIsThen)
{
    ASSERT_TRUE(showAndSettle(*w));
    // Start-up builds none of the pages the pupil has not opened yet.
    EXPECT_EQ(w->findChild<DevicesPage *>(), nullptr);
    EXPECT_EQ(w->findChild<LessonsPage *>(), nullptr);
    EXPECT_EQ(w->findChild<SimulationPage *>(), nullptr);

    // A project opened before the first visit: the page shows its board and device.
    openBlink();
    w->project().devices().setBoardTypeId(2);
    QTabBar *tabs = w->notebook()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TfrmVimsel::DevicesPageIndex).center());
    auto *devices = w->findChild<DevicesPage *>();
    ASSERT_NE(devices, nullptr);
    EXPECT_TRUE(devices->isVisible());
    // The page fills the tab edge to edge, as it did standing in the tab itself.
    EXPECT_EQ(devices->geometry(), devices->parentWidget()->rect());
    EXPECT_EQ(devices->boardGroup()->checkedId(), 2);
    // The device notebook has one tab more than the project has devices.
    EXPECT_EQ(devices->deviceNotebook()->count(), 1 + w->project().devices().count());

    for (const int page : {TfrmVimsel::LessonsPageIndex, TfrmVimsel::SimulationPageIndex}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QWidget *shown = w->notebook()->currentWidget();
        // The tab holds exactly two children, its layout and the page built on this click, and the
        // page is the last of them.
        ASSERT_EQ(shown->children().size(), 2) << page; // its layout and the page
        EXPECT_TRUE(static_cast<QWidget *>(shown->children().last())->isVisible()) << page;
    }
    EXPECT_NE(w->findChild<LessonsPage *>(), nullptr);
    EXPECT_NE(w->findChild<SimulationPage *>(), nullptr);
}

} // namespace
