// "Αποστολή στο Arduino" with a stand-in IDE that honours the IDE's command line:
// the question, the sketch file, the command and the output as it comes, "Done!!!",
// the result in Greek, one run at a time, and a compile error pointing at its block.
#include "shell/ShellTestSupport.h"

#include "shell/ElidedLabel.h"

#include "blocks/TKeloEdit.h"
#include "program/ProgramView.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QFileInfo>
#include "shell/DevicesPage.h"

namespace {

class SendToBoard : public ShellTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp ends SetUp, and gtest then skips the test body, so every test
        // can use window and start without checking them again.
        useStandInIde();
        // No serial port: the sketch is checked, not uploaded.
        window = makeWindow({});
        ASSERT_TRUE(showAndSettle(*window));
        // start is the block the later steps build on; the compile-error test drops its wait block
        // 40 pixels below it so that it becomes start's first block.
        start = dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(150, 100));
        ASSERT_NE(start, nullptr);
    }
    // The Out folder under the program folder is where a run writes Output.ino;
    // NoLeavesNothingBehind checks that it is not created when the answer is No.
    QString outDir() const { return programDir.filePath(u"Out"_s); }
    // The code view holds the generated sketch and then the tool output added during a run, which
    // is why the output test searches this text in order.
    QString code() const { return window->codeView()->toPlainText(); }
    // Presses the button, answers the question, and waits for the run to end.
    void send(UserPrompt::Answer answer)
    {
        // Only one answer is queued because one send asks one question; the retry test queues two
        // for its second question.
        prompt.answers = {answer};
        window->acgetcode()->trigger();
        // With No there is no run to wait for. With Yes the action is disabled as soon as it is
        // triggered and enabled again when the run ends, so waiting up to 15 s for it to come back
        // is how send knows the run is over.
        if (answer == UserPrompt::Answer::Yes) {
            EXPECT_FALSE(window->acgetcode()->isEnabled()) << "one run at a time";
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->acgetcode()->isEnabled(); }, 15000));
        }
    }

    // Held by unique_ptr so a test can reset it and build a window with other ports or options, as
    // the Nano test and HangingUpload do.
    std::unique_ptr<TfrmVimsel> window;
    // Belongs to the window built in SetUp; the tests that replace the window do not use it.
    TKeloBlock *start = nullptr;
};

TEST_F(SendToBoard, NoLeavesNothingBehind)
{
    send(UserPrompt::Answer::No);
    EXPECT_EQ(prompt.questions, QStringList{u"Να σταλεί στο Arduino;"_s});
    EXPECT_FALSE(QDir(outDir()).exists());
    EXPECT_TRUE(code().startsWith(u"#include \"Arduino.h\""_s));
}

TEST_F(SendToBoard, WithoutAPortTheSketchIsCheckedAndTheOutputShownInOrder)
{
    send(UserPrompt::Answer::Yes);
    QFile sketch(outDir() + u"/Output.ino"_s);
    ASSERT_TRUE(sketch.open(QIODevice::ReadOnly));
    const QByteArray bytes = sketch.readAll();
    EXPECT_TRUE(bytes.startsWith("#include \"Arduino.h\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("}\r\n\r\n"));

    const QString text = code();
    const QStringList expectedInOrder{u"void loop() {"_s, u"--verify"_s, u"Compiling and uploading... Please Wait!!!"_s,
                                      u"Loading configuration..."_s, u"\nΜεταγλώττιση...\n"_s,
                                      u"Sketch uses 918 bytes"_s, u"\nDone!!!\n"_s};
    // at moves past each match, so each piece must come after the one before. If "--verify" is
    // found at 200, the next search starts at 208. EXPECT_GE also fails when indexOf returns -1,
    // and then at stays put so the later pieces are still searched from the last match.
    qsizetype at = 0;
    for (const QString &piece : expectedInOrder) {
        const qsizetype found = text.indexOf(piece, at);
        EXPECT_GE(found, at) << qPrintable(piece) << "\n" << qPrintable(text);
        if (found >= 0)
            at = found + piece.size();
    }
    // The message is checked with startsWith because more text may follow the sentence, while the
    // result panel must hold exactly that sentence.
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().startsWith(u"Το πρόγραμμα είναι σωστό αλλά δεν στάλθηκε: δεν έχει επιλεγεί πόρτα."_s))
        << qPrintable(prompt.messages.last());
    EXPECT_EQ(window->resultPanel()->text(), u"Το πρόγραμμα είναι σωστό αλλά δεν στάλθηκε: δεν έχει επιλεγεί πόρτα."_s);

    // The next run starts without the build folder the last one left.
    QDir().mkpath(outDir() + u"/build/core"_s);
    send(UserPrompt::Answer::Yes);
    EXPECT_FALSE(QDir(outDir() + u"/build"_s).exists());
    EXPECT_TRUE(QFile::exists(outDir() + u"/Output.ino"_s));
}

TEST_F(SendToBoard, ACompileErrorPointsAtTheBlockThatMadeTheLine)
{
    // typeNumber then sets the block's number to 4321, so the error message can quote the block's
    // text with that value filled in.
    TKeloBlock *wait = dragFromPalette(u"Περίμενε %p1 χιλιοστά δευτερολέπτου"_s,
                                       QPoint(start->Left() + 5, start->Top() + 40));
    ASSERT_NE(wait, nullptr);
    ASSERT_EQ(start->firstBlock(), wait);
    ASSERT_NE(typeNumber(wait, u"4321"_s), nullptr);
    ASSERT_EQ(wait->GetParam1(), 4321);

    // The run must end in a compile error. The message must quote the wait block's text, the
    // window must switch to the program page, and that block must be highlighted.
    send(UserPrompt::Answer::Yes);
    ASSERT_FALSE(prompt.messages.isEmpty());
    const QString message = prompt.messages.last();
    EXPECT_TRUE(message.startsWith(u"Το πρόγραμμα έχει λάθος και δεν στάλθηκε στο Arduino."_s)) << qPrintable(message);
    EXPECT_TRUE(message.contains(u"«Περίμενε 4321 χιλιοστά δευτερολέπτου»"_s)) << qPrintable(message);
    EXPECT_TRUE(message.contains(u"«ekso»"_s)) << qPrintable(message);
    EXPECT_EQ(window->notebook()->currentIndex(), TfrmVimsel::ProgramPageIndex);
    auto *view = window->programPage()->findChild<ProgramView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->highlighted(), wait);
}

TEST_F(SendToBoard, ANanoThatDoesNotAnswerIsTriedAgainWithTheOldBootloader)
{
    // The SetUp window is destroyed first, and its messages are cleared, so the counts below cover
    // only this window's run.
    window.reset();
    prompt.messages.clear();
    window = makeWindow({u"/dev/ttysilent0"_s});
    ASSERT_TRUE(showAndSettle(*window));
    ASSERT_NE(dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(150, 100)), nullptr);
    // Board button 1 must set BoardTypeId to 1; the log then shows which board ids the two upload
    // attempts used.
    QTest::mouseClick(window->devicesPage()->boardGroup()->button(1), Qt::LeftButton);
    ASSERT_EQ(window->project().devices().BoardTypeId(), 1);
    QTemporaryDir logDir;
    const QString log = logDir.filePath(u"ide.log"_s);
    // Set only around this run, so the log holds just its calls: one line per attempt, two in all.
    qputenv("STAND_IN_IDE_LOG", log.toUtf8());

    // The first Yes answers the send question and the second answers the retry question that
    // follows an attempt with no reply.
    prompt.answers = {UserPrompt::Answer::Yes, UserPrompt::Answer::Yes};
    window->acgetcode()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->acgetcode()->isEnabled(); }, 15000));
    qunsetenv("STAND_IN_IDE_LOG");

    ASSERT_EQ(prompt.questions.size(), 2) << qPrintable(prompt.messages.join(u"\n---\n"_s));
    EXPECT_TRUE(prompt.questions[1].contains(u"παλιό bootloader"_s)) << qPrintable(prompt.questions[1]);
    QFile calls(log);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(calls.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"board=arduino:avr:uno port=/dev/ttysilent0 mode=upload"_s)) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith(u"board=arduino:avr:nano:cpu=atmega328old port=/dev/ttysilent0 mode=upload"_s))
        << qPrintable(lines[1]);
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_TRUE(prompt.messages[0].contains(u"δεν απαντά"_s)) << qPrintable(prompt.messages[0]);
    EXPECT_EQ(prompt.messages[1], u"Το πρόγραμμα στάλθηκε στο Arduino."_s);
}

// An upload that hangs (the board went away, avrdude waits on it): "Ακύρωση" in the
// tool bar ends it and what it started, and the pupil is told; a run left alone is
// ended when it stalls.
class HangingUpload : public SendToBoard {
protected:
    // Options.ini gets the IDE path plus any extra lines, for example "UploadStallSeconds=2\r\n",
    // before makeWindow, so the new window reads them. The log variable is unset right after
    // trigger, but the test then reads the uploader pid from that log, so the value must already
    // have been taken when the run started.
    void startHanging(const QByteArray &options = {})
    {
        window.reset();
        QFile file(programDir.filePath(u"Options.ini"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // TEST_DATA_DIR is joined to the literals next to it at compile time, and options is then
        // appended as bytes under the [Arduino] section.
        file.write("[Arduino]\r\nPath=" TEST_DATA_DIR "/stand-in-ide\r\n" + options);
        file.close();
        window = makeWindow({u"/dev/ttyhang0"_s});
        ASSERT_TRUE(showAndSettle(*window));
        ASSERT_NE(dragFromPalette(u"Έναρξη προγράμματος"_s, QPoint(150, 100)), nullptr);
        qputenv("STAND_IN_IDE_LOG", log.toUtf8());
        prompt.messages.clear();
        prompt.answers = {UserPrompt::Answer::Yes};
        window->acgetcode()->trigger();
        qunsetenv("STAND_IN_IDE_LOG");
        ASSERT_TRUE(QTest::qWaitFor([&] { return uploaderPid() > 0; }, 15000));
    }
    // Looks for a line "uploader=<pid>"; mid(9) skips the nine characters of "uploader=", so
    // "uploader=4711" gives 4711. Returns 0 while the log or the line is not there yet.
    qint64 uploaderPid() const
    {
        QFile calls(log);
        if (!calls.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : calls.readAll().split('\n'))
            if (line.startsWith("uploader="))
                return line.mid(9).toLongLong();
        return 0;
    }
    // Checks for a /proc/<pid> entry, so it relies on a procfs.
    bool uploaderAlive() const { return QFileInfo::exists(u"/proc/%1"_s.arg(uploaderPid())); }

    // Declared before log, so it is built first; log's initializer calls logDir.filePath.
    QTemporaryDir logDir;
    QString log = logDir.filePath(u"ide.log"_s);
};

TEST_F(HangingUpload, CancelEndsTheIdeAndWhatItStarted)
{
    startHanging();
    auto *cancel = window->findChild<QToolButton *>(u"btCancel"_s);
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->isVisible());
    // After the click, the action must come back, the cancel button must hide, the uploader must
    // be gone within 3 s, and exactly one message must tell the result.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->acgetcode()->isEnabled(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cancel->isVisible(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !uploaderAlive(); }, 3000));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].startsWith(u"Η αποστολή ακυρώθηκε"_s)) << qPrintable(prompt.messages[0]);
    EXPECT_EQ(window->resultPanel()->text(), u"Η αποστολή ακυρώθηκε: το πρόγραμμα δεν στάλθηκε στο Arduino."_s);
}

TEST_F(HangingUpload, AStalledUploadIsEndedAndSaidInGreek)
{
    // With a 2-second stall limit, the run ends without any click, and the only message names the
    // 2 seconds.
    startHanging("UploadStallSeconds=2\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->acgetcode()->isEnabled(); }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !uploaderAlive(); }, 3000));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(u"Για 2 δευτερόλεπτα"_s)) << qPrintable(prompt.messages[0]);
}

TEST_F(HangingUpload, ClosingTheWindowAsksAndEndsTheRun)
{
    startHanging();
    // The first close is refused with No: the window stays and the uploader keeps running. The
    // second close is accepted, and once the window is destroyed the uploader must end within 3 s.
    prompt.answers = {UserPrompt::Answer::No};
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompt.questions.last().contains(u"δεν έχει τελειώσει"_s));
    EXPECT_TRUE(uploaderAlive());
    prompt.answers = {UserPrompt::Answer::Yes};
    window->close();
    window.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !uploaderAlive(); }, 3000));
}

} // namespace
