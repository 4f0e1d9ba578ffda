/*
 * Runs the parts' writers in list order and turns the first exception into a logged warning and a
 * lower count.
 */
#include "app/debugdump.h"

#include <QDebug>

#include <exception>

namespace DebugDump {

int write(const QString &dataDir, const QList<Part> &parts)
{
    int written = 0;
    // Declared outside the try block so that the warning can name the failing file.
    QString path;
    try {
        for (const Part &part : parts) {
            // Joined without a separator, so dataDir has to end with one.
            path = dataDir + part.fileName;
            part.write(path);
            ++written;
        }
    } catch (const std::exception &error) {
        qWarning("Debug dump stopped at %s: %s", qPrintable(path), error.what());
    }
    return written;
}

} // namespace DebugDump
