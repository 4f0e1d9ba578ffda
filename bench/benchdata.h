/*
 * Builds random but repeatable rows and measures elapsed time. The caller passes in the generator,
 * and pick, date and phone draw from it for contactFields, whose list contactLine joins into a
 * line; dateFields draws in the same way. The same seed and the same order of calls therefore give
 * the same data. Adding, removing or reordering a draw changes every row after it, and so what the
 * benchmarks measure. msSince shares nothing with the rest.
 */
#pragma once

// Generated, realistic contact and date rows for the benchmarks.

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <chrono>

namespace BenchData {

// The length of a list is the bound of the draw in pick, so adding or removing a name changes the
// generated data even for an unchanged seed.
inline const QStringList kLastNames = {
    "Müller",   "Schmidt",    "Schneider", "Fischer", "Weber",    "Meyer",    "Wagner",    "Becker",     "Schulz",
    "Hoffmann", "Schäfer",    "Koch",      "Bauer",   "Richter",  "Klein",    "Wolf",      "Schröder",   "Neumann",
    "Schwarz",  "Zimmermann", "Braun",     "Krüger",  "Hofmann",  "Hartmann", "Lange",     "Schmitt",    "Werner",
    "Schmitz",  "Krause",     "Meier",     "Lehmann", "Schmid",   "Schulze",  "Maier",     "Köhler",     "Herrmann",
    "König",    "Walter",     "Mayer",     "Huber",   "Kaiser",   "Fuchs",    "Peters",    "Lang",       "Scholz",
    "Möller",   "Weiß",       "Jung",      "Hahn",    "Schubert", "Vogel",    "Friedrich", "Keller",     "Günther",
    "Frank",    "Berger",     "Winkler",   "Roth",    "Beck",     "Lorenz",   "Baumann",   "Franke",     "Albrecht",
    "Schuster", "Simon",      "Ludwig",    "Böhm",    "Winter",   "Kraus",    "Martin",    "Schumacher",
};
inline const QStringList kFirstNames = {
    "Anna",       "Hans",    "Peter",   "Ursula",   "Jürgen", "Monika",   "Klaus",  "Sabine",  "Thomas",
    "Petra",      "Michael", "Andrea",  "Stefan",   "Birgit", "Wolfgang", "Karin",  "Andreas", "Gabriele",
    "Frank",      "Renate",  "Jörg",    "Brigitte", "Uwe",    "Susanne",  "Dieter", "Claudia", "Günter",
    "Heike",      "Bernd",   "Martina", "Lukas",    "Lea",    "Jonas",    "Mia",    "Felix",   "Emma",
    "Maximilian", "Sophie",  "Paul",    "Hannah",   "Özlem",  "Ängelika",
};
inline const QStringList kStreets = {
    "Hauptstraße",  "Schulstraße", "Gartenstraße", "Bahnhofstraße", "Dorfstraße",     "Bergstraße",   "Birkenweg",
    "Lindenstraße", "Kirchstraße", "Waldstraße",   "Ringstraße",    "Schillerstraße", "Goethestraße", "Am Markt",
};
inline const QStringList kCities = {
    "Berlin", "Hamburg", "München", "Köln",     "Frankfurt am Main", "Stuttgart", "Düsseldorf", "Leipzig", "Dortmund",
    "Essen",  "Bremen",  "Dresden", "Hannover", "Nürnberg",          "Göttingen", "Würzburg",   "Lübeck",
};

// The list must not be empty, as there would be no valid index to return.
inline QString pick(QRandomGenerator &r, const QStringList &list)
{
    return list.at(r.bounded(list.size()));
}

// Both years are included: bounded leaves out its upper end, hence the + 1. Days stop at 28 so
// that each is valid in every month. Month and day are padded to two digits, as in 2015-03-07.
inline QString date(QRandomGenerator &r, int fromYear, int toYear)
{
    return QStringLiteral("%1-%2-%3")
        .arg(r.bounded(fromYear, toYear + 1))
        .arg(r.bounded(1, 13), 2, 10, QLatin1Char('0'))
        .arg(r.bounded(1, 29), 2, 10, QLatin1Char('0'));
}

inline QString phone(QRandomGenerator &r)
{
    // The upper bounds are excluded, so numbers run from "030 100000" to "0998 9999998".
    return QStringLiteral("0%1 %2").arg(r.bounded(30, 999)).arg(r.bounded(100000, 9999999));
}

// One contact's 45 fields, each where the contacts file keeps it.
inline QStringList contactFields(QRandomGenerator &r)
{
    const QString last = pick(r, kLastNames);
    const QString first = pick(r, kFirstNames);
    // All 45 fields exist from the start. Those not assigned below stay empty but keep their
    // place, so the later ones do not shift.
    QStringList f(45);
    f[0] = last;
    f[1] = first;
    f[2] = QStringLiteral("%1 %2").arg(pick(r, kStreets)).arg(r.bounded(1, 120));
    f[3] = QString::number(r.bounded(10000, 99999));
    f[4] = pick(r, kCities);
    f[5] = phone(r);
    f[6] = phone(r);
    f[8] = QStringLiteral("%1.%2@example.de").arg(first.toLower(), last.toLower());
    // About one contact in three gets this number. The extra draws happen only then, so contacts
    // use up differing amounts of the random sequence.
    if (r.bounded(3) == 0)
        f[9] = phone(r);
    f[13] = date(r, 1930, 2015);
    f[14] = QStringLiteral("Notiz zu %1~zweite Zeile").arg(first);
    if (r.bounded(5) == 0)
        f[17] = date(r, 1970, 2020);
    if (r.bounded(50) == 0)
        f[19] = date(r, 1990, 2025);
    f[28] = QStringLiteral("~Familie~");
    f[34] = r.bounded(2) ? QStringLiteral("Herr") : QStringLiteral("Frau");
    f[35] = QStringLiteral("Bayern");
    f[36] = QStringLiteral("Deutschland");
    if (r.bounded(10) == 0)
        f[37] = QStringLiteral("x");
    return f;
}

// One contact line of 45 fields joined by "|".
inline QString contactLine(QRandomGenerator &r)
{
    // No generated value contains a bar, so splitting the line at the bars gives back exactly 45
    // fields, empty ones included.
    return contactFields(r).join(QLatin1Char('|'));
}

// One date's 9 fields: a topic, a day within about a year of `today`, half of them with a time,
// one in three also a task.
inline QStringList dateFields(QRandomGenerator &r, QDate today, int index)
{
    QStringList f(9);
    f[0] = QStringLiteral("Termin %1").arg(index);
    // The offset runs from -400 to 399 days, so past and future dates both occur.
    f[1] = today.addDays(r.bounded(-400, 400)).toString(Qt::ISODate);
    // Hours run from 7 to 19 without padding while minutes have two digits, as in 7:05. Without a
    // time the field is empty and the two further draws are skipped.
    f[2] = r.bounded(2) ? QStringLiteral("%1:%2").arg(r.bounded(7, 20)).arg(r.bounded(0, 60), 2, 10, QLatin1Char('0'))
                        : QString();
    f[6] = r.bounded(3) ? QStringLiteral("~Termin~") : QStringLiteral("~Termin~~Aufgabe~");
    return f;
}

// The steady clock is unaffected by changes to the system time, and the double keeps fractions of
// a millisecond. The start must come from the same clock.
inline double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace BenchData
