// "Επιλογές" and the start-up check of the IDE's folder, through the window's menu
// and the options window's own controls.
#include "shell/ShellTestSupport.h"

#include "toolchain/ArduinoToolchain.h"
#include "toolchain/TfrmOptions.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Gives each test an Options.ini in the program folder and a way to act inside the modal options
// window, which blocks acOptions()->trigger() until it closes.
class OptionsWindow : public ShellTest {
protected:
    QString optionsFile() const { return programDir.filePath(u"Options.ini"_s); }
    QString storedPath() const
    {
        QFile f(optionsFile());
        if (!f.open(QIODevice::ReadOnly))
            return u"<none>"_s;
        const QString text = QString::fromUtf8(f.readAll());
        // The 5 added to at below is the length of "Path=".
        const qsizetype at = text.indexOf(u"Path="_s);
        return at < 0 ? u"<none>"_s : text.mid(at + 5).trimmed();
    }
    void storePath(const QByteArray &folder)
    {
        QFile options(optionsFile());
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write("[Arduino]\r\nPath=" + folder + "\r\n");
    }
    // Runs what the pupil does in the modal options window once it is up.
    void whenShown(std::function<void(TfrmOptions *)> steps)
    {
        // A zero-delay timer runs from the event loop that the modal window's own loop keeps
        // turning, so the steps run once the window is up. steps is captured by value because the
        // lambda outlives this call.
        QTimer::singleShot(0, [steps] {
            auto *dialog = qobject_cast<TfrmOptions *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the options window is not shown";
                // Closing whatever modal window is up lets the blocked trigger return, so the test
                // fails instead of hanging.
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            // Focus moves between controls only in the active window.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            steps(dialog);
        });
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Selecting all first makes the typed keys replace the old folder rather than add to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    const QString standIn = QStringLiteral(TEST_DATA_DIR "/stand-in-ide");
};

TEST_F(OptionsWindow, OkStoresAValidFolderAndRefusesAnInvalidOne)
{
    storePath(TEST_DATA_DIR "/stand-in-ide");
    auto w = makeWindow();
    whenShown([&](TfrmOptions *o) {
        EXPECT_EQ(o->Edit1()->text(), standIn);
        // A folder without the IDE, then "OK": the message, the old folder back, and
        // the window stays.
        type(o->Edit1(), QDir::tempPath());
        QTest::mouseClick(o->okButton(), Qt::LeftButton);
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(o->Edit1()->text(), standIn);
        // Browsing to the launcher takes its folder, with the final separator.
        o->setFileChooser([&](const QString &) { return standIn + u"/arduino"_s; });
        QTest::mouseClick(o->browseButton(), Qt::LeftButton);
        EXPECT_EQ(o->Edit1()->text(), standIn + u'/');
        QTest::mouseClick(o->okButton(), Qt::LeftButton);
    });
    w->acOptions()->trigger();
    // Exactly one message: the refused "OK". The browse and the second "OK" add none.
    EXPECT_EQ(prompt.messages, QStringList{IdeLocation::invalidFolderMessage()});
    EXPECT_EQ(storedPath(), standIn + u'/');
}

TEST_F(OptionsWindow, LeavingTheBoxWithAnInvalidFolderPutsTheOldOneBackAndCancelWritesNothing)
{
    storePath(TEST_DATA_DIR "/stand-in-ide");
    auto w = makeWindow();
    whenShown([&](TfrmOptions *o) {
        type(o->Edit1(), u"/no/such/folder"_s);
        // Tab takes the focus out of the box, and leaving it runs the same folder check as "OK".
        QTest::keyClick(o->Edit1(), Qt::Key_Tab);
        EXPECT_FALSE(o->Edit1()->hasFocus());
        EXPECT_EQ(o->Edit1()->text(), standIn);
        type(o->Edit1(), QDir::tempPath());
        QTest::mouseClick(o->cancelButton(), Qt::LeftButton);
    });
    w->acOptions()->trigger();
    EXPECT_EQ(prompt.messages, QStringList{IdeLocation::invalidFolderMessage()});
    // Cancel writes nothing, even with a different folder typed.
    EXPECT_EQ(storedPath(), standIn);
}

TEST_F(OptionsWindow, SwitchingToAnotherWindowKeepsWhatWasTyped)
{
    storePath(TEST_DATA_DIR "/stand-in-ide");
    auto w = makeWindow();
    const QString typed = QDir::tempPath() + u"/arduino-1.8"_s;
    whenShown([&](TfrmOptions *o) {
        type(o->Edit1(), typed);
        // The pupil looks for the folder in another window, then comes back.
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(o->Edit1()->text(), typed);
        other.close();
        o->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(o));
        EXPECT_EQ(o->Edit1()->text(), typed);
        QTest::mouseClick(o->cancelButton(), Qt::LeftButton);
    });
    w->acOptions()->trigger();
    // Losing and regaining activation runs no folder check, so no message appears.
    EXPECT_TRUE(prompt.messages.isEmpty()) << qPrintable(prompt.messages.join(u'\n'));
}

TEST_F(OptionsWindow, StartUpAsksForAMissingIdeAndExplainsTheInstallWhenCancelled)
{
    storePath("/no/such/ide/");
    auto w = makeWindow();
    bool asked = false;
    // The steps are queued before the window is shown, because the start-up check opens the
    // options window modally while showAndSettle waits.
    whenShown([&](TfrmOptions *o) {
        asked = true;
        EXPECT_EQ(o->Edit1()->text(), u"/no/such/ide/"_s);
        QTest::mouseClick(o->cancelButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(showAndSettle(*w));
    EXPECT_TRUE(asked);
    // Cancelling at start-up adds the install message and no other.
    EXPECT_EQ(prompt.messages, QStringList{ArduinoToolchain::installMessage()});
}

TEST_F(OptionsWindow, StartUpWithAValidIdeAsksNothing)
{
    useStandInIde();
    auto w = makeWindow();
    ASSERT_TRUE(showAndSettle(*w));
    EXPECT_TRUE(prompt.messages.isEmpty());
    // No modal window is left open after start-up.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
