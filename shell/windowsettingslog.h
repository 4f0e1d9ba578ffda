#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

// What the settings gave the windows, in order, so that a dialog created later gets the same.
// An entry kept again under its key replaces the earlier one, for entries that set the whole of
// what they touch; an entry without a key stays.
class WindowSettingsLog
{
public:
    using Apply = std::function<void(QWidget *window)>;

    void keep(const QString &key, Apply apply);
    // Gives `window` every entry in order; an entry that fails is logged and skipped.
    void replay(QWidget *window) const;

private:
    std::vector<std::pair<QString, Apply>> m_entries;
};
