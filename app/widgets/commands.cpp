#include "app/widgets/commands.h"

#include <QDebug>

namespace {
Commands::ErrorHandler g_handler;
}

namespace Commands {

void setErrorHandler(ErrorHandler handler)
{
    g_handler = std::move(handler);
}

void run(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        if (g_handler)
            g_handler(error);
        else
            qWarning("Unhandled error: %s", error.what());
    } catch (...) {
        const std::runtime_error unknown("Unbekannter Fehler");
        if (g_handler)
            g_handler(unknown);
        else
            qWarning("Unhandled error of unknown type");
    }
}

} // namespace Commands
