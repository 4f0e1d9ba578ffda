/*
 * Keeps window settings as functions and runs them again, oldest first, on a window that is
 * created later.
 */
#include "shell/windowsettingslog.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

void WindowSettingsLog::keep(const QString &key, Apply apply)
{
    // A replaced entry moves to the end: A, B, then A again replays as B, A.
    if (!key.isEmpty())
        std::erase_if(m_entries, [&key](const auto &entry) { return entry.first == key; });
    m_entries.emplace_back(key, std::move(apply));
}

void WindowSettingsLog::replay(QWidget *window) const
{
    for (const auto &[key, apply] : m_entries) {
        try {
            apply(window);
        } catch (const std::exception &error) {
            qWarning("Setting not given to a new window: %s", error.what());
        }
    }
}
