#pragma once

// What the benchmarks that time a window or a process's memory share.

#include "platform/folders.h"
#include "shell/appwindows.h"
#include "shell/form1.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace BenchProgram {

// Starts the program in a portable installation inside `root`, which keeps the start-up away
// from the user's data, and returns once its start-up has finished; the start-up's event check
// shows a dialog, so whatever modal dialog comes up meanwhile is closed.
inline TForm1 *startPortable(const QTemporaryDir &root)
{
    const QString programDir = root.path() + QStringLiteral("/a/b/app/");
    QDir().mkpath(programDir);
    QFile(programDir + QStringLiteral("portable.dtb")).open(QIODevice::WriteOnly);
    Folders::Testing::setProgramDir(programDir);

    appWindows().create();
    TForm1 *form = appWindows().Form1;
    bool started = false;
    QObject::connect(form, &TForm1::startupFinished, form, [&started] { started = true; });
    QTimer dialogCloser;
    QObject::connect(&dialogCloser, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    dialogCloser.start(50);
    form->show();
    while (!started)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return form;
}

} // namespace BenchProgram
