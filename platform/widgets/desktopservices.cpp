#include "platform/widgets/desktopservices.h"

#include "platform/widgets/busycursor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QPointer>
#include <QUrl>

namespace {

QPointer<QWidget> g_mainWindow;

const QString kTitle = QStringLiteral("Pendrel");

int runBox(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText); // record data may hold "<"
    return g_mainWindow ? DesktopServices::execWindowModal(box) : box.exec();
}

// A Yes/No question that only its buttons answer: Qt would answer No to Escape and to the close
// box, and No often throws work away (the closing's save question).
class QuestionBox final : public QMessageBox
{
public:
    QuestionBox(const QString &title, const QString &text, QWidget *parent)
        : QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }

    // A button's answer closes the box without a close event.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

class QtMessageBoxes final : public MessageBoxes
{
public:
    void notice(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, g_mainWindow);
        runBox(box);
    }

    bool question(const QString &title, const QString &text) override
    {
        QuestionBox box(title, text, g_mainWindow);
        return runBox(box) == QMessageBox::Yes;
    }

    void error(const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, g_mainWindow);
        runBox(box);
    }
};

// The dialogs of QFileDialog's static functions, with the same settings and results, but
// window-modal: the static functions run application-modal.
class QtFileDialogs final : public FileDialogs
{
public:
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override
    {
        return run(title, folder, filter, QFileDialog::AcceptOpen);
    }

    QString saveFileName(const QString &title, const QString &pathOrFolder, const QString &filter) override
    {
        return run(title, pathOrFolder, filter, QFileDialog::AcceptSave);
    }

private:
    static QString run(const QString &title, const QString &pathOrFolder, const QString &filter,
                       QFileDialog::AcceptMode mode)
    {
        // On the heap and guarded: closing the main window while the dialog is open deletes it.
        QPointer<QFileDialog> dialog = new QFileDialog(g_mainWindow, title, pathOrFolder, filter);
        dialog->setAcceptMode(mode);
        dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog->setSupportedSchemes({QStringLiteral("file")});
        const int result = DesktopServices::execWindowModal(*dialog);
        if (!dialog)
            return QString();
        const QString chosen = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
        delete dialog;
        return chosen;
    }
};

class DesktopShell final : public Shell
{
public:
    bool open(const QString &target) override
    {
        const QUrl url = QUrl(target, QUrl::StrictMode);
        const bool isAddress = url.isValid() && url.scheme().size() > 1 && url.scheme() != QLatin1String("file");
        if (isAddress)
            return QDesktopServices::openUrl(url);
        // The opener only tells whether it could be started, so a missing file is caught here.
        if (!QFileInfo::exists(target))
            return false;
        const QString path = QFileInfo(target).absoluteFilePath();
        if (!hasDefaultProgram(path))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

private:
    // The opener says yes as soon as xdg-open starts, also when no program takes the file's
    // type; the desktop's own table tells beforehand. Without it the opener's answer stands.
    static bool hasDefaultProgram(const QString &path)
    {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            return true;
        const QString type = QMimeDatabase().mimeTypeForFile(path).name();
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
        if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit)
            return true;
        return !query.readAllStandardOutput().trimmed().isEmpty();
    }
};

bool isOfMainWindow(const QWidget *window)
{
    for (const QWidget *w = window; w; w = w->parentWidget()) {
        if (w == g_mainWindow)
            return true;
    }
    return false;
}

// The window `dialog` opens from: the program's window the user works in, else the main window.
// The alarm windows have no parent: a dialog never belongs to one. A window that has just closed
// may still count as active for a moment; it opens nothing.
QWidget *openingWindow(const QDialog &dialog)
{
    for (QWidget *window : {QApplication::activeWindow(), QApplication::activeModalWidget()}) {
        if (window && window->isVisible() && window != &dialog && isOfMainWindow(window))
            return window;
    }
    return g_mainWindow;
}

// The window a dialog opened from takes the keys again (the desktop may hand the activation to
// another window, or to none), at the control it opened from, unless the dialog's command gave the
// focus to another control there (a search's take-over to the list).
void returnFocus(QWidget *opener, QWidget *control)
{
    if (!opener || !opener->isVisible())
        return;
    opener->activateWindow();
    const QWidget *now = opener->focusWidget();
    if (control && (!now || now == control) && control->isVisible() && control->window() == opener)
        control->setFocus(Qt::ActiveWindowFocusReason);
}

QtMessageBoxes g_boxes;
QtFileDialogs g_dialogs;
DesktopShell g_shell;

} // namespace

namespace DesktopServices {

void install(QWidget *mainWindow)
{
    g_mainWindow = mainWindow;
    Services::setMessageBoxes(&g_boxes);
    Services::setFileDialogs(&g_dialogs);
    Services::setShell(&g_shell);
}

QWidget *mainWindow()
{
    return g_mainWindow;
}

int execWindowModal(QDialog &dialog)
{
    const QPointer<QWidget> opener = openingWindow(dialog);
    const QPointer<QWidget> ownParent = dialog.parentWidget();
    const QPointer<QWidget> opensFrom = opener ? opener->focusWidget() : nullptr;
    if (opener && opener != ownParent)
        dialog.setParent(opener, dialog.windowFlags());
    dialog.setWindowModality(Qt::WindowModal);
    const QPointer<QDialog> open(&dialog);
    int result = QDialog::Rejected;
    {
        // While it waits for the user, the pointer is the ordinary one, also inside a busy command.
        const BusyCursor::Pause pause;
        result = dialog.exec();
    }
    if (open && ownParent && open->parentWidget() != ownParent)
        open->setParent(ownParent, open->windowFlags());
    returnFocus(opener, opensFrom);
    return result;
}

QString qtFilter(const QString &formFilter)
{
    return Services::qtFilter(formFilter);
}

} // namespace DesktopServices
