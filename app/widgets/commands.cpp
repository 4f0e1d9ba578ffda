#include "app/widgets/commands.h"

#include "platform/widgets/busycursor.h"

#include <QDebug>
#include <QScopeGuard>

namespace {

Commands::ErrorHandler g_handler;
// The commands running: one, and those started from the event loop of a window it waits for.
int g_running = 0;

} // namespace

namespace Commands {

void setErrorHandler(ErrorHandler handler)
{
    g_handler = std::move(handler);
}

void run(const std::function<void()> &command)
{
    ++g_running;
    // Whatever way it ends, a command leaves the ordinary pointer to the user waiting for the next:
    // also a load that fails and leaves the busy bracket closed.
    const auto ended = qScopeGuard([] {
        if (--g_running == 0)
            BusyCursor::hide();
    });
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
