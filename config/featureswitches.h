#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The switches of section Activation: the value "0" hides a feature's menu items and buttons for
// the whole run; any other value, or a missing key, leaves them as built.
namespace FeatureSwitches {

struct Switch
{
    QString key;
    // Object names of the menu items and controls the switch hides, in any window.
    QStringList hides;
};

// The 53 switches in the order of the settings file.
const QList<Switch> &all();
QStringList keys();

// The object names to hide for the switches whose value is "0"; a parent menu goes with its
// two entries when both are off.
QStringList hiddenObjects(const QStringList &offKeys);

inline const QString kSaveRequestOnClose = QStringLiteral("OthersSaveRequestOnClose");

} // namespace FeatureSwitches
