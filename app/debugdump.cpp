#include "app/debugdump.h"

#include <QDebug>

#include <exception>

namespace DebugDump {

int write(const QString &dataDir, const QList<Part> &parts)
{
    int written = 0;
    try {
        for (const Part &part : parts) {
            part.write(dataDir + part.fileName);
            ++written;
        }
    } catch (const std::exception &error) {
        qWarning("Debug dump stopped: %s", error.what());
    }
    return written;
}

} // namespace DebugDump
