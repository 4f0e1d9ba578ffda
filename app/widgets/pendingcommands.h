#pragma once

#include <QStringList>

#include <functional>

// Commands that are connected to their menu items and buttons but whose work is still to be
// built run nothing; they note that they were reached, so that the callers can be tested.
namespace PendingCommands {
void reached(const char *handler);
QStringList &log();
// Runs `observer` each time a command is reached, so that a test can play its effect.
void setObserver(std::function<void(const QString &handler)> observer);
} // namespace PendingCommands

// Defines `Class::handler` as a command still to be built.
#define PENDREL_PENDING_COMMAND(Class, handler)                                                                        \
    void Class::handler()                                                                                              \
    {                                                                                                                  \
        PendingCommands::reached(#handler);                                                                            \
    }
