#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The desktop services the program uses, each behind an interface that tests replace.
// The GUI library installs the real message boxes, file dialogs and shell at start.

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // A notice with the program's title and one OK button.
    virtual void notice(const QString &text) = 0;
    // A question with the question icon and Yes/No; true for Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // The application's standard error box (message, program title, OK).
    virtual void error(const QString &text) = 0;
};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // Return the chosen path, or an empty text when the user cancelled.
    // `filter` uses Qt's form, "Text (*.a *.b);;All (*)".
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &pathOrFolder, const QString &filter) = 0;
};

class Shell
{
public:
    virtual ~Shell() = default;
    // Opens a file, a folder, a web address or a mailto: link with the desktop's opener.
    // False when the target does not exist or no opener could be started.
    virtual bool open(const QString &target) = 0;
};

namespace Services {

Clock &clock();
MessageBoxes &messageBoxes();
FileDialogs &fileDialogs();
Shell &shell();

// Installs a service; the caller keeps ownership. nullptr restores the default.
void setClock(Clock *clock);
void setMessageBoxes(MessageBoxes *boxes);
void setFileDialogs(FileDialogs *dialogs);
void setShell(Shell *shell);

// A file filter of the form "Text|*.a;*.b|All|*.*" (the message table's form) in Qt's form
// "Text (*.a *.b);;All (*)".
QString qtFilter(const QString &formFilter);

// Lets the message queue run once: painting and timers go on, but user input waits, so that no
// second command can start from a click while one runs.
void processEvents();

} // namespace Services
