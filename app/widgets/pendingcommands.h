#pragma once

#include <QStringList>

// Commands that are connected to their menu items and buttons but whose work is still to be
// built run nothing; they note that they were reached, so that the callers can be tested.
namespace PendingCommands {
void reached(const char *handler);
QStringList &log();
} // namespace PendingCommands
