/*
 * Connects the window's "Αποστολή" and "Τερμάτισε" actions to a LiveConnection built over a serial
 * link and a timer clock, and turns its events into progress, status text, warnings and a block
 * outline. send checks the start block, the port and the user's permission, takes a lease on the
 * port from the window's port owner, then shows a progress dialog, disables both actions and hands
 * the encoded program to the connection. The finish event enables the actions again and drops the
 * lease once the connection is closed. The options file decides whether the buttons and the
 * firmware panel show.
 */
#include "toolchain/LiveMode.h"

#include "project/Project.h"
#include "serial/LiveConnection.h"
#include "serial/PortPermissionHelp.h"
#include "serial/SerialPortLink.h"
#include "toolchain/FirmwarePanel.h"
#include "toolchain/LiveModeOption.h"
#include "util/TimerClock.h"
#include "util/UserPrompt.h"

#include <QAction>
#include <QProgressDialog>
#include <QTimer>

LiveMode::LiveMode(Window window) : QObject(window.widget), fWindow(std::move(window))
{
    fConnection = std::make_unique<LiveConnection>(std::make_unique<SerialPortLink>(), std::make_unique<TimerClock>(),
                                                   fWindow.log, fWindow.prompt);
    fConnection->setEvents({[this](int sent, int total) {
                                if (!fProgress)
                                    return;
                                // qMax keeps the range at least 0..1, so a total of 0 still gives
                                // a non-empty range.
                                fProgress->setMaximum(qMax(1, total));
                                fProgress->setValue(sent);
                            },
                            [this](bool) {
                                // Off the screen before any message about the transfer
                                // shows. Deleted later: the end may come while the dialog
                                // itself runs the event loop (it does so in setValue).
                                if (fProgress) {
                                    fProgress->hide();
                                    fProgress->deleteLater();
                                }
                                // Cleared even when already null, so later progress events and the
                                // next send never reach the dialog being deleted.
                                fProgress = nullptr;
                                fWindow.acConnect->setEnabled(true);
                                fWindow.acStop->setEnabled(true);
                                // An open connection keeps the lease, since the port stays open
                                // between transfers to read the board's lines.
                                if (!fConnection->isOpen())
                                    fLease.reset();
                            },
                            [this](const FirmwareLine &line) {
                                if (fWindow.showStatus)
                                    fWindow.showStatus(line.text);
                                if (line.problem && fWindow.prompt)
                                    QTimer::singleShot(0, this, [this, text = line.text] {
                                        fWindow.prompt->showMessage(text, UserPrompt::Icon::Warning);
                                    });
                            },
                            [this](const QString &blockName) {
                                if (fWindow.showRunningBlock)
                                    fWindow.showRunningBlock(blockName);
                            }});
    connect(fWindow.acConnect, &QAction::triggered, this, &LiveMode::send);
    connect(fWindow.acStop, &QAction::triggered, this, &LiveMode::stop);
    applyOption();
}

LiveMode::~LiveMode() = default;

FirmwarePanel *LiveMode::makeFirmwarePanel(QWidget *parent)
{
    // Made once; later calls return the same panel and their parent is not used.
    if (!fFirmware) {
        fFirmware = new FirmwarePanel({fWindow.boardFamily, fWindow.port, fWindow.firmwareFolder, fWindow.owner,
                                       fWindow.access, fWindow.optionsFile},
                                      fWindow.log, fWindow.prompt, parent);
        fFirmware->setVisible(LiveModeOption::read(fWindow.optionsFile));
    }
    return fFirmware;
}

bool LiveMode::burning() const
{
    return fFirmware && fFirmware->running();
}

void LiveMode::applyOption()
{
    const bool on = LiveModeOption::read(fWindow.optionsFile);
    fWindow.connectButton->setVisible(on);
    fWindow.stopButton->setVisible(on);
    if (fFirmware)
        fFirmware->setVisible(on);
    // If a transfer runs, releasePort fails and the lease is kept.
    if (!on)
        releasePort();
}

bool LiveMode::releasePort()
{
    if (!fConnection->releasePort())
        return false;
    fLease.reset();
    return true;
}

void LiveMode::portChanged(const QString &port)
{
    // No lease, or a lease on the same port, leaves everything as it is.
    if (fLease && fLease->port() != port)
        releasePort();
}

bool LiveMode::offered() const
{
    return fWindow.connectButton->isVisible();
}

bool LiveMode::busy() const
{
    return fConnection->busy();
}

void LiveMode::send()
{
    // A second "Αποστολή" while a transfer runs is ignored.
    if (fConnection->busy())
        return;
    Project &project = *fWindow.project;
    TKeloBlock *start = project.workspace().findStartBlock();
    const QString port = fWindow.port();
    // What stops a transfer before it starts is said at once, with no progress shown.
    if (!start) {
        fWindow.prompt->showMessage(LiveConnection::noStartBlockMessage(), UserPrompt::Icon::Warning);
        return;
    }
    if (port.isEmpty()) {
        // An empty port is reported as a failure to open the empty name.
        fWindow.prompt->showMessage(LiveConnection::openFailedMessage(port), UserPrompt::Icon::Error);
        return;
    }
    if (const QString denied = PortPermissionHelp::check(fWindow.access, port); !denied.isEmpty()) {
        fWindow.prompt->showMessage(denied, UserPrompt::Icon::Warning);
        return;
    }
    // If this release fails, the old lease stays and no new one is taken below.
    if (fLease && fLease->port() != port)
        releasePort();
    if (!fLease && fWindow.owner) {
        // Its address goes to take, and its value afterwards names the holder in the refusal
        // message.
        PortUse holder = PortUse::Upload;
        // Between transfers the port is given up to whoever asks for it.
        fLease = fWindow.owner->take(port, PortUse::Live, [this] {
            if (!fConnection->releasePort())
                return false;
            fLease.reset();
            return true;
        }, &holder);
        if (!fLease) {
            fWindow.prompt->showMessage(portInUseMessage(holder, port), UserPrompt::Icon::Warning);
            return;
        }
    }
    std::optional<LiveProgram> program = LiveProgram::encode(start, project.devices(), project.variables());
    // The range starts as 0..blockRecords (at least 1); progress events then set the maximum to
    // the connection's total.
    fProgress = new QProgressDialog(progressText(), QString(), 0, qMax(1, program->blockRecords), fWindow.widget);
    fProgress->setObjectName(QStringLiteral("LiveProgress"));
    fProgress->setWindowModality(Qt::WindowModal);
    fProgress->setMinimumDuration(0);
    // With no auto close or reset, only the finish event removes the dialog.
    fProgress->setAutoClose(false);
    fProgress->setAutoReset(false);
    fProgress->setValue(0);
    // Both stay disabled until the finish event enables them.
    fWindow.acConnect->setEnabled(false);
    fWindow.acStop->setEnabled(false);
    fConnection->acConnectExecute(std::move(program), port);
}

void LiveMode::stop()
{
    fConnection->acStopExecute();
}

void LiveMode::resetOnClose()
{
    fConnection->resetOnClose();
}
