#include "app/widgets/pendingcommands.h"

namespace PendingCommands {

QStringList &log()
{
    static QStringList handlers;
    return handlers;
}

void reached(const char *handler)
{
    log() << QString::fromLatin1(handler);
}

} // namespace PendingCommands
