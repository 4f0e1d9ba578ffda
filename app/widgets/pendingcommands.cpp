/*
 * Keeps one process-wide list of handler names and, after appending a name, passes that new last
 * entry to the observer if one is set.
 */
#include "app/widgets/pendingcommands.h"

namespace PendingCommands {

QStringList &log()
{
    static QStringList handlers;
    return handlers;
}

namespace {
std::function<void(const QString &)> g_observer;
}

void setObserver(std::function<void(const QString &handler)> observer)
{
    g_observer = std::move(observer);
}

void reached(const char *handler)
{
    log() << QString::fromLatin1(handler);
    if (g_observer)
        g_observer(log().last());
}

} // namespace PendingCommands
