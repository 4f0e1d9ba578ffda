#include "shell/application.h"

#include "config/languagefile.h"
#include "app/widgets/commands.h"
#include "config/programtexts.h"
#include "platform/datafolderlock.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/runningprogram.h"
#include "platform/services.h"
#include "platform/widgets/desktopservices.h"
#include "shell/appwindows.h"
#include "shell/form1.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
}

// A termination request (log-out, kill) closes the main window the ordinary way, so that the
// closing saves what it has to.
void closeOnTerminationSignals(QWidget *mainWindow)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [mainWindow] {
        char byte;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
        mainWindow->close();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

namespace PendrelApplication {

std::unique_ptr<DataFolderLock> lockDataFolder()
{
    const QString programDir = Folders::runningProgramDir();
    auto lock = std::make_unique<DataFolderLock>(Folders::dataDir(programDir));
    switch (lock->lock()) {
    case DataFolderLock::Result::Locked: return lock;
    case DataFolderLock::Result::Failed:
        qWarning("Started without a lock in the data folder: %s", qPrintable(lock->reason()));
        return lock;
    case DataFolderLock::Result::InUse: break;
    }
    if (RunningProgram::askToShowWindow(lock->dataDir())) {
        qWarning("The program working with the data folder %s shows its window; this start ends.",
                 qPrintable(lock->dataDir()));
        return nullptr;
    }
    qWarning("The data folder %s is in use by another program; this start ends.", qPrintable(lock->dataDir()));
    // Reading the settings of the program that runs changes nothing, and the notice then speaks
    // its language.
    const ProgramTexts texts = Language::chosenProgramTexts(lock->dataDir() + QStringLiteral("config.ini"), programDir);
    Services::messageBoxes().notice(texts[ProgramText::DataFolderInUse].arg(
        QDir::toNativeSeparators(lock->dataDir()), QDir::toNativeSeparators(lock->filePath())));
    return nullptr;
}

std::unique_ptr<RunningProgram::Listener> listenForSecondStarts(const DataFolderLock &lock, TForm1 &form)
{
    if (!lock.isLocked())
        return nullptr;
    auto listener = std::make_unique<RunningProgram::Listener>();
    if (!listener->listen(lock.dataDir())) {
        qWarning("A second start cannot reach this program: %s", qPrintable(listener->reason()));
        return nullptr;
    }
    QObject::connect(listener.get(), &RunningProgram::Listener::showWindowRequested, &form,
                     [&form] { Commands::run([&form] { form.RestoreFromTray(); }); });
    return listener;
}

int run(int argc, char **argv)
{
    Files::failWritesBeyondSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/gui/icons/pendrel.png")));
    // A notice before the main window exists stands on its own, with the program's title.
    DesktopServices::install(nullptr);
    const std::unique_ptr<DataFolderLock> lock = lockDataFolder();
    if (!lock)
        return 1;
    // The main window's closing ends the program; closing any other window never does, not even
    // while the main window sits in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);

    AppWindows &windows = appWindows();
    windows.create();
    closeOnTerminationSignals(windows.Form1);
    const std::unique_ptr<RunningProgram::Listener> secondStarts = listenForSecondStarts(*lock, *windows.Form1);
    windows.Form1->show();
    const int result = app.exec();
    windows.destroy();
    return result;
}

} // namespace PendrelApplication
