#pragma once

#include <QString>

#include <functional>

// Where a list command shows how it goes: the status bar and the count label under its list.
// Either may be left unset.
struct CommandFeedback
{
    std::function<void(const QString &)> status;
    std::function<void(const QString &)> count;

    void showStatus(const QString &text) const
    {
        if (status)
            status(text);
    }
    void showCount(const QString &text) const
    {
        if (count)
            count(text);
    }
};
