/*
 * Keeps one global pointer per desktop service, which the accessors dereference without a check.
 * That holds because each pointer starts at a built-in default and a setter given null puts it
 * back. The setters take no ownership, so an installed object must stay alive until it is
 * replaced.
 */
#include "platform/services.h"

#include "platform/errors.h"

#include <QCoreApplication>

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Until the GUI installs its services, a request for one is a programming error.
class MissingServices final : public MessageBoxes, public FileDialogs, public Shell
{
public:
    void notice(const QString &text) override { fail(text); }
    bool question(const QString &, const QString &text) override { fail(text); }
    void error(const QString &text) override { fail(text); }
    QString openFileName(const QString &title, const QString &, const QString &) override { fail(title); }
    QString saveFileName(const QString &title, const QString &, const QString &) override { fail(title); }
    bool open(const QString &target) override { fail(target); }

private:
    // Being noreturn, it lets the overrides that return bool or QString end without a return
    // statement.
    [[noreturn]] static void fail(const QString &what)
    {
        throw PendrelError(QStringLiteral("No desktop service installed for: %1").arg(what));
    }
};

SystemClock g_systemClock;
MissingServices g_missing;
Clock *g_clock = &g_systemClock;
MessageBoxes *g_boxes = &g_missing;
FileDialogs *g_dialogs = &g_missing;
Shell *g_shell = &g_missing;

} // namespace

namespace Services {

Clock &clock()
{
    return *g_clock;
}
MessageBoxes &messageBoxes()
{
    return *g_boxes;
}
FileDialogs &fileDialogs()
{
    return *g_dialogs;
}
Shell &shell()
{
    return *g_shell;
}

void setClock(Clock *clock)
{
    g_clock = clock ? clock : &g_systemClock;
}
void setMessageBoxes(MessageBoxes *boxes)
{
    g_boxes = boxes ? boxes : &g_missing;
}
void setFileDialogs(FileDialogs *dialogs)
{
    g_dialogs = dialogs ? dialogs : &g_missing;
}
void setShell(Shell *shell)
{
    g_shell = shell ? shell : &g_missing;
}

QString qtFilter(const QString &formFilter)
{
    const QStringList parts = formFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken as label and pattern pairs; a last label without patterns is dropped, so
    // "Text|*.a|All" gives only "Text (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // As a wildcard, "*.*" demands a dot and would hide a file named README.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // Both values go in with one arg() call, so a "%1" inside a label is not substituted
        // again.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

void processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace Services
