#pragma once

#include <QList>
#include <QString>

#include <functional>

// The debug dump: the lists and grids written into the data folder, one file each, in order.
namespace DebugDump {

inline const QString kContactsFile = QStringLiteral("debug-JvListViewKontakte.txt");
inline const QString kDatesFile = QStringLiteral("debug-JvListViewTermine.txt");
inline const QString kBirthdayGridFile = QStringLiteral("debug-SortGridGebtagListe.txt");
inline const QString kEventCheckGridFile = QStringLiteral("debug-SortGidEreignisCheck.txt");
inline const QString kAlarmsShownFile = QStringLiteral("debug-JvListViewAlarmBereitsAngezeigt.txt");
inline const QChar kDelimiter = QLatin1Char(';');

struct Part
{
    QString fileName;
    std::function<void(const QString &path)> write; // writes the file; raises on failure
};

// Writes each part into `dataDir`, created or overwritten. An error ends the dump at that part;
// the files written before it stay. Returns how many parts were written.
int write(const QString &dataDir, const QList<Part> &parts);

} // namespace DebugDump
