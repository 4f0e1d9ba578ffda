/*
 * Tests the check that gathers birthdays, anniversaries, days of death and due dates around a
 * given day into a grid and a list of coloured items. A test fills the contact and date tables of
 * a Check, adjusts limits or switches, calls run and compares the cells below the header row,
 * mostly one column at a time. The day is passed in, so the results don't depend on the clock. Two
 * further tests run generated lists through the check in two ways, with and without the month and
 * day table and on one or four processors, and demand identical rows.
 */
#include "config/colortext.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "lists/sortgrid.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"
#include "dates/eventcheck.h"
#include "platform/parallel.h"

#include <QLocale>
#include "support/recordrows.h"

#include <QTest>

#include <map>

using namespace EventCheck;

namespace {

// Contact fields
enum : int {
    // Field indexes of a contact record, written out as numbers so that the tests also notice when
    // a field moves in the record.
    Lastname = 0,
    Firstname = 1,
    EMailPrivate = 8,
    EMailBusiness = 12,
    Birthday = 13,
    BirthdayOff = 15,
    Anniversary = 17,
    AnniversaryOff = 18,
    DayOfDeath = 19,
    DayOfDeathOff = 20,
};
// Date fields
enum : int { Topic = 0, DueDate = 1, DueTime = 2, Status = 4, CheckOff = 5, Categories = 6 };

using RecordRows::Fields;
using RecordRows::record;

// Builds a full-length contact row from just the fields a test cares about.
ListRow contact(const Fields &fields)
{
    return record(ContactRecord::FieldCount, fields);
}
ListRow date(const Fields &fields)
{
    return record(DateRecord::FieldCount, fields);
}

// Hands the table a copy, so the caller keeps its rows: checkInPartsKeepsTheOrder fills two tables
// from the same list.
void fill(ListTable &table, const std::vector<ListRow> &rows)
{
    table.setRows(std::vector<ListRow>(rows));
}

// Switches both sides on and leaves the limits at their defaults. tiesKeepPassAndListOrder counts
// on these reaching at least from 3 days back to 10 days ahead for contacts.
Options bothSides()
{
    Options s;
    s.ContactsActivated = true;
    s.DatesActivated = true;
    return s;
}

// The day most tests call today. The expected weekdays, distances and years are worked out from
// it, so another date here would change nearly all expected texts.
const QDate kMonday(2026, 3, 16);

// Runs the check and keeps what it produced.
struct Check
{
    // The grid is kept between runs, which lets secondRunStartsAfresh see whether a run clears
    // what the one before it left.
    TSortGrid grid{kGridColumns, 5, 1};
    ListTable contacts;
    ListTable dates;
    MessageTable messages;
    Options settings = bothSides();
    ContactCaptions captions;
    Result result;

    // Stores the result besides returning it, so a test may ignore the return value and read the
    // member later. Calling it again works on the same grid.
    Result run(QDate today = kMonday)
    {
        result = EventCheck::run(grid, contacts, dates, settings, captions, messages, TSortOptions{}, today);
        return result;
    }
    // Starts at row 1, as row 0 holds the headers. A check without events therefore gives an empty
    // list.
    QStringList column(int col) const
    {
        QStringList cells;
        for (int r = 1; r < grid.RowCount(); ++r)
            cells << grid.cell(col, r);
        return cells;
    }
};

} // namespace

class TestEventCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void workedExample();
    void contactWindow_data();
    void contactWindow();
    void deceasedContact();
    void checkOffSwitchesOffOneEventOnly();
    void names_data();
    void names();
    void dateRows_data();
    void dateRows();
    void switches_data();
    void switches();
    void invalidDatesAreSkipped();
    void tiesKeepPassAndListOrder();
    void languageOfTheTexts();
    void secondRunStartsAfresh();
    void monthDayTableKeepsEveryRow_data();
    void monthDayTableKeepsEveryRow();
    void checkInPartsKeepsTheOrder();
};

// Qt Test calls this once before the first test. It fixes the default locale, so that nothing that
// depends on it varies with the machine.
void TestEventCheck::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestEventCheck::workedExample()
{
    Check check;
    // Four contact events and one due date lie from one day back to two days ahead. Anna has two
    // mail addresses and Karl only the business one, which shows how the addresses are joined.
    fill(check.contacts,
         {contact({{Lastname, "Muster"},
                   {Firstname, "Anna"},
                   {EMailPrivate, "anna@example.org"},
                   {EMailBusiness, "a.muster@firma.example"},
                   {Birthday, "1990-03-18"},
                   {Anniversary, "2016-03-15"}}),
          contact({{Lastname, "Muster"},
                   {Firstname, "Karl"},
                   {EMailBusiness, "karl@example.org"},
                   {Birthday, "1940-03-16"},
                   {DayOfDeath, "2001-03-17"}})});
    fill(check.dates, {date({{Topic, "Zahnarzt"}, {DueDate, "2026-03-16"}, {DueTime, "10:30"}})});

    const Result result = check.run();

    QVERIFY(result.found);
    QCOMPARE(check.grid.ColCount(), kGridColumns);
    QCOMPARE(check.grid.RowCount(), 6);
    QCOMPARE(check.grid.rowCells(0),
             (QStringList{"Anzeige", "Vorname", "Tage", "Alter", "E-Mail", "Geburtstag", "Nachname", "Kategorie",
                          "ListViewIndex", "", ""}));
    // The private address comes first, then a comma. Karl's single address below stands without
    // one.
    const QString annasMail = QStringLiteral("anna@example.org,a.muster@firma.example");
    // Ordered by distance in days, from -1 to 2. Anna's anniversary of 2016 gives 10 years, and
    // Karl's day of death of 2001 gives 25, which stands in its column but not in the text. The
    // index in column 8 counts within the row's own table: the due date has 0 like Anna, although
    // it comes from the other list.
    const QList<QStringList> rows{
        {"Jahrestag: Gestern - Anna Muster  (10.)  (So. 15.03)", "Anna", "-1", "10", annasMail, "So. 15.03", "Muster",
         "[KONTAKT-JAHRESTAG]", "0", "", ""},
        {"Geburtstag: Heute - Karl Muster  (86.)  (Mo. 16.03)  (verstorben)", "Karl", "0", "86", "karl@example.org",
         "Mo. 16.03", "Muster", "[KONTAKT-GEBURTSTAG-VERSTORBEN]", "1", "", ""},
        {"Termin: Heute - Zahnarzt  (Mo. 16.03 um 10:30)", "", "0", "", "", "Mo. 16.03 um 10:30", "Zahnarzt",
         "[TERMIN]", "0", "", ""},
        {"Todestag: Morgen - Karl Muster  (Di. 17.03)", "Karl", "1", "25", "karl@example.org", "Di. 17.03", "Muster",
         "[KONTAKT-TODESTAG]", "1", "", ""},
        {"Geburtstag: In 2 Tagen - Anna Muster  (36.)  (Mi. 18.03)", "Anna", "2", "36", annasMail, "Mi. 18.03",
         "Muster", "[KONTAKT-GEBURTSTAG]", "0", "", ""},
    };
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(check.grid.rowCells(i + 1), rows.at(i));

    QCOMPARE(result.items.size(), size_t(5));
    // The colour follows the distance: green for -1, red for the two rows at 0, blue for 1 and 2.
    const quint32 colours[] = {ColorText::clGreen, ColorText::clRed, ColorText::clRed, ColorText::clBlue,
                               ColorText::clBlue};
    // Enabled are only the two events of Anna. Karl has a mail address too, and his rows are
    // disabled all the same, as is the due date.
    const bool enabled[] = {true, false, false, false, true};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(result.items[size_t(i)].text, rows.at(i).at(0));
        QCOMPARE(result.items[size_t(i)].colour, colours[i]);
        QCOMPARE(result.items[size_t(i)].enabled, enabled[i]);
    }
    // Pins the numbers behind the names, since the comparison above would still pass if a constant
    // changed. Red sits in the lowest byte (255) and blue in the third (255 * 65536 = 16711680).
    QCOMPARE(result.items[0].colour, quint32(32768));
    QCOMPARE(result.items[1].colour, quint32(255));
    QCOMPARE(result.items[3].colour, quint32(16711680));
}

void TestEventCheck::contactWindow_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("today");
    // Goes into LimitContactsDaysBefore, the number of days ahead of today in which a coming event
    // is shown: the warning comes that many days before it.
    QTest::addColumn<int>("before");
    // Goes into LimitContactsDaysAfter, the number of days a past event stays listed.
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("display"); // column 0 of each row, in order
    QTest::addColumn<QStringList>("days"); // column 2
    QTest::addColumn<QStringList>("years"); // column 3

    const auto row = [](const char *name, const char *birthday, QDate today, int before, int after,
                        const QStringList &display, const QStringList &days, const QStringList &years) {
        QTest::newRow(name) << QString::fromLatin1(birthday) << today << before << after << display << days << years;
    };
    // 16 March plus 10 is 26 March, so the limit itself still counts. The next row, one day later,
    // expects nothing.
    row("last day ahead", "1990-03-26", kMonday, 10, 4, {"Geburtstag: In 10 Tagen - Anna Muster  (36.)  (Do. 26.03)"},
        {"10"}, {"36"});
    row("one day beyond ahead", "1990-03-27", kMonday, 10, 4, {}, {}, {});
    row("last day back", "1990-03-12", kMonday, 10, 4, {"Geburtstag: Vor 4 Tagen - Anna Muster  (36.)  (Do. 12.03)"},
        {"-4"}, {"36"});
    row("one day beyond back", "1990-03-11", kMonday, 10, 4, {}, {}, {});
    row("limits 0 keep today", "1990-03-16", kMonday, 0, 0, {"Geburtstag: Heute - Anna Muster  (36.)  (Mo. 16.03)"},
        {"0"}, {"36"});
    row("limits 0 drop tomorrow", "1990-03-17", kMonday, 0, 0, {}, {}, {});
    row("limits 0 drop yesterday", "1990-03-15", kMonday, 0, 0, {}, {}, {});
    // A negative limit works like 0: today stays, and both neighbouring days are dropped.
    row("negative limits keep today", "1990-03-16", kMonday, -5, -5,
        {"Geburtstag: Heute - Anna Muster  (36.)  (Mo. 16.03)"}, {"0"}, {"36"});
    row("negative limits drop tomorrow", "1990-03-17", kMonday, -5, -5, {}, {}, {});
    // The years are those reached on the day of the event, not in the year of today: 2 January
    // 2026 gives 2026 - 1990 = 36, though today is still in 2025.
    row("across the new year ahead", "1990-01-02", QDate(2025, 12, 30), 10, 4,
        {"Geburtstag: In 3 Tagen - Anna Muster  (36.)  (Fr. 02.01)"}, {"3"}, {"36"});
    // The reverse case: 31 December lies in 2025, so the years are 35, although today is already
    // in 2026.
    row("across the new year back", "1990-12-31", QDate(2026, 1, 2), 10, 4,
        {"Geburtstag: Vor 2 Tagen - Anna Muster  (35.)  (Mi. 31.12)"}, {"-2"}, {"35"});
    // 29 February: in a common year tomorrow on 28 February and yesterday on 1 March, never
    // today; the weekday is that of the day counted to or from, the years those reached then.
    const char *const leapDay = "1988-02-29";
    // The count goes to 1 March 2027, a Monday, so the text pairs "Mo." with 29.02, a day that
    // year doesn't have.
    row("leap day, common year, 28 February", leapDay, QDate(2027, 2, 28), 10, 4,
        {"Geburtstag: Morgen - Anna Muster  (39.)  (Mo. 29.02)"}, {"1"}, {"39"});
    // Looking back, the count goes to 28 February 2027, a Sunday, hence "So." with the same 29.02.
    row("leap day, common year, 1 March", leapDay, QDate(2027, 3, 1), 10, 4,
        {"Geburtstag: Gestern - Anna Muster  (39.)  (So. 29.02)"}, {"-1"}, {"39"});
    row("leap day, common year, 2 March", leapDay, QDate(2027, 3, 2), 10, 4,
        {"Geburtstag: Vor 2 Tagen - Anna Muster  (39.)  (So. 29.02)"}, {"-2"}, {"39"});
    // From 28 February to 30 June is 31 + 30 + 31 + 30 = 122 days. The limit of 130 is there to
    // let this row through.
    row("leap day, common year, 30 June", leapDay, QDate(2027, 6, 30), 10, 130,
        {"Geburtstag: Vor 122 Tagen - Anna Muster  (39.)  (So. 29.02)"}, {"-122"}, {"39"});
    // With limits of 0 only today counts, and in a common year no day is today for a 29 February.
    // These three rows therefore stay empty.
    row("leap day, common year, 28 February, limits 0", leapDay, QDate(2027, 2, 28), 0, 0, {}, {}, {});
    row("leap day, common year, 1 March, limits 0", leapDay, QDate(2027, 3, 1), 0, 0, {}, {}, {});
    row("leap day, common year, 2 March, limits 0", leapDay, QDate(2027, 3, 2), 0, 0, {}, {}, {});
    row("leap day, leap year, 28 February", leapDay, QDate(2028, 2, 28), 10, 4,
        {"Geburtstag: Morgen - Anna Muster  (40.)  (Di. 29.02)"}, {"1"}, {"40"});
    // In a leap year the day exists, so it is found as today even with limits of 0.
    row("leap day, leap year, 29 February, limits 0", leapDay, QDate(2028, 2, 29), 0, 0,
        {"Geburtstag: Heute - Anna Muster  (40.)  (Di. 29.02)"}, {"0"}, {"40"});
    row("leap day, leap year, 1 March", leapDay, QDate(2028, 3, 1), 10, 4,
        {"Geburtstag: Gestern - Anna Muster  (40.)  (Di. 29.02)"}, {"-1"}, {"40"});
    row("leap day, leap year, 2 March", leapDay, QDate(2028, 3, 2), 10, 4,
        {"Geburtstag: Vor 2 Tagen - Anna Muster  (40.)  (Di. 29.02)"}, {"-2"}, {"40"});
    // Also 122 days, as the count now starts at 29 February itself.
    row("leap day, leap year, 30 June", leapDay, QDate(2028, 6, 30), 10, 130,
        {"Geburtstag: Vor 122 Tagen - Anna Muster  (40.)  (Di. 29.02)"}, {"-122"}, {"40"});
    row("leap day, leap year, 1 March, limits 0", leapDay, QDate(2028, 3, 1), 0, 0, {}, {}, {});
    // Only the full date 1900-01-01 means that no date is set; other days of 1900 are real
    // birthdays.
    row("year 1900 counts", "1900-05-17", QDate(2026, 5, 17), 10, 4,
        {"Geburtstag: Heute - Anna Muster  (126.)  (So. 17.05)"}, {"0"}, {"126"});
    // Today is chosen to be 1 January, so the row would appear as an event of today if the marker
    // were taken for a date.
    row("no-date marker", "1900-01-01", QDate(2026, 1, 1), 10, 4, {}, {}, {});
    // In distance order: last year's 20 March first.
    const QString sinceLastYear = QString::number(QDate(2025, 3, 20).daysTo(kMonday));
    // One birthday gives two rows here, the last one, 361 days ago, and the next, 4 days ahead.
    // The one after that would be 369 days ahead, within the limit of 400, but isn't listed: an
    // event gives at most one row in each direction.
    row("both sides when the limits overlap", "1990-03-20", kMonday, 400, 400,
        {"Geburtstag: Vor " + sinceLastYear + " Tagen - Anna Muster  (35.)  (Do. 20.03)",
         "Geburtstag: In 4 Tagen - Anna Muster  (36.)  (Fr. 20.03)"},
        {"-" + sinceLastYear, "4"}, {"35", "36"});
}

void TestEventCheck::contactWindow()
{
    QFETCH(QString, birthday);
    QFETCH(QDate, today);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QStringList, display);
    QFETCH(QStringList, days);
    QFETCH(QStringList, years);

    Check check;
    check.settings.LimitContactsDaysBefore = before;
    check.settings.LimitContactsDaysAfter = after;
    fill(check.contacts, {contact({{Lastname, "Muster"}, {Firstname, "Anna"}, {Birthday, birthday}})});
    const Result result = check.run(today);

    // The flag has to agree with the rows: it is set exactly when the grid holds an event.
    QCOMPARE(result.found, !days.isEmpty());
    QCOMPARE(check.column(2), days);
    QCOMPARE(check.column(3), years);
    QCOMPARE(check.column(0), display);
}

void TestEventCheck::deceasedContact()
{
    Check check;
    check.settings.LimitContactsDaysBefore = 40;
    fill(check.contacts,
         {contact({{Lastname, "Muster"},
                   {Firstname, "Karl"},
                   {Birthday, "1940-03-17"},
                   {Anniversary, "1965-03-18"},
                   {DayOfDeath, "2001-03-19"}})});
    const Result result = check.run();

    // The birthday and the anniversary carry the mark for a deceased person. The day of death
    // needs none, and its text leaves out the years, which column 3 still holds.
    QCOMPARE(check.column(0),
             (QStringList{"Geburtstag: Morgen - Karl Muster  (86.)  (Di. 17.03)  (verstorben)",
                          "Jahrestag: In 2 Tagen - Karl Muster  (61.)  (Mi. 18.03)  (verstorben)",
                          "Todestag: In 3 Tagen - Karl Muster  (Do. 19.03)"}));
    QCOMPARE(check.column(7),
             (QStringList{"[KONTAKT-GEBURTSTAG-VERSTORBEN]", "[KONTAKT-JAHRESTAG-VERSTORBEN]", "[KONTAKT-TODESTAG]"}));
    QCOMPARE(check.column(3), (QStringList{"86", "61", "25"}));
    for (const Item &item : result.items)
        QVERIFY(!item.enabled);

    // Switching the day of death off hides its row, not the person's death.
    fill(check.contacts,
         {contact({{Lastname, "Muster"},
                   {Firstname, "Karl"},
                   {Birthday, "1940-03-17"},
                   {DayOfDeath, "2001-03-19"},
                   {DayOfDeathOff, "x"}})});
    check.run();
    QCOMPARE(check.column(7), QStringList{"[KONTAKT-GEBURTSTAG-VERSTORBEN]"});
}

void TestEventCheck::checkOffSwitchesOffOneEventOnly()
{
    Check check;
    // "A" has lost only its birthday to the mark and keeps two events. "B" shows that a capital
    // "X" counts as well, "C" that "xx" does not, and "D" that the anniversary has a mark of its
    // own.
    fill(check.contacts,
         {contact({{Lastname, "A"},
                   {Birthday, "1990-03-16"},
                   {BirthdayOff, "x"},
                   {Anniversary, "2000-03-16"},
                   {DayOfDeath, "2010-03-16"}}),
          contact({{Lastname, "B"}, {Birthday, "1990-03-16"}, {BirthdayOff, "X"}}),
          contact({{Lastname, "C"}, {Birthday, "1990-03-16"}, {BirthdayOff, "xx"}}),
          contact({{Lastname, "D"}, {Anniversary, "2000-03-16"}, {AnniversaryOff, "x"}})});
    check.run();
    // All rows lie on today, so they stand in the order of the passes: the birthday of "C" before
    // the anniversary and the day of death of "A", although "A" comes first in the list.
    QCOMPARE(check.column(6), (QStringList{"C", "A", "A"}));
    QCOMPARE(check.column(7),
             (QStringList{"[KONTAKT-GEBURTSTAG]", "[KONTAKT-JAHRESTAG-VERSTORBEN]", "[KONTAKT-TODESTAG]"}));
}

void TestEventCheck::names_data()
{
    QTest::addColumn<QString>("firstname");
    QTest::addColumn<QString>("lastname");
    QTest::addColumn<QString>("dayOfDeath");
    QTest::addColumn<QString>("display");

    QTest::newRow("both") << "Anna"
                          << "Muster"
                          << ""
                          << "Geburtstag: Heute - Anna Muster  (36.)  (Mo. 16.03)";
    QTest::newRow("first name only") << "Anna"
                                     << ""
                                     << ""
                                     << "Geburtstag: Heute - Anna  (36.)  (Mo. 16.03)";
    QTest::newRow("company only") << ""
                                  << "Muster GmbH"
                                  << ""
                                  << "Geburtstag: Heute - Muster GmbH  (36.)  (Mo. 16.03)";
    // Without any name the text is empty altogether, with no caption or date left, but the row
    // itself stays in the grid.
    QTest::newRow("no names") << ""
                              << ""
                              << ""
                              << "";
    // The mark for a deceased person is added even to an empty text, together with its two leading
    // spaces.
    QTest::newRow("no names, deceased") << ""
                                        << ""
                                        << "2020-01-01"
                                        << "  (verstorben)";
}

void TestEventCheck::names()
{
    QFETCH(QString, firstname);
    QFETCH(QString, lastname);
    QFETCH(QString, dayOfDeath);
    QFETCH(QString, display);

    Check check;
    // The day of death is switched off in all cases. The person still counts as deceased, but no
    // second row can join the one under test.
    fill(check.contacts,
         {contact({{Lastname, lastname},
                   {Firstname, firstname},
                   {Birthday, "1990-03-16"},
                   {DayOfDeath, dayOfDeath},
                   {DayOfDeathOff, "x"}})});
    check.run();
    // Two rows are the header and the one birthday.
    QCOMPARE(check.grid.RowCount(), 2);
    QCOMPARE(check.grid.cell(ColDisplay, 1), display);
    QCOMPARE(check.grid.cell(ColFirstname, 1), firstname);
    QCOMPARE(check.grid.cell(ColLastname, 1), lastname);
    QCOMPARE(check.grid.cell(ColDays, 1), QStringLiteral("0"));
    QCOMPARE(check.result.items.at(0).text, display);
}

void TestEventCheck::dateRows_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("checkOff");
    QTest::addColumn<int>("before");
    // An empty text alone doesn't mean that no row is expected: the case of the empty topic has an
    // empty text but a distance of 1. The test therefore decides by the days.
    QTest::addColumn<QString>("display"); // empty with days empty: no row
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("day");

    const auto row = [](const char *name, const char *topic, const char *due, const char *time, const char *categories,
                        const char *checkOff, int before, const char *display, const char *days, const char *day) {
        QTest::newRow(name) << QString::fromUtf8(topic) << QString::fromLatin1(due) << QString::fromLatin1(time)
                            << QString::fromUtf8(categories) << QString::fromLatin1(checkOff) << before
                            << QString::fromUtf8(display) << QString::fromLatin1(days) << QString::fromLatin1(day);
    };
    row("today with time", "Zahnarzt", "2026-03-16", "10:30", "", "", 10,
        "Termin: Heute - Zahnarzt  (Mo. 16.03 um 10:30)", "0", "Mo. 16.03 um 10:30");
    row("today without time", "Zahnarzt", "2026-03-16", "", "", "", 10, "Termin: Heute - Zahnarzt  (Mo. 16.03)", "0",
        "Mo. 16.03");
    // "00:00" is treated like an empty time, so the text has no hour.
    row("midnight is no time", "Zahnarzt", "2026-03-16", "00:00", "", "", 10, "Termin: Heute - Zahnarzt  (Mo. 16.03)",
        "0", "Mo. 16.03");
    row("past", "Zahnarzt", "2026-03-13", "", "", "", 10, "Termin: Vor 3 Tagen - Zahnarzt  (Fr. 13.03)", "-3",
        "Fr. 13.03");
    // The time is shown as it was entered; "8:15" gets no leading zero.
    row("coming", "Zahnarzt", "2026-03-21", "8:15", "", "", 10, "Termin: In 5 Tagen - Zahnarzt  (Sa. 21.03 um 8:15)",
        "5", "Sa. 21.03 um 8:15");
    // The categories take the place of the word "Termin" in front, joined by commas in their
    // stored order. The kind in column 7 remains "[TERMIN]" even so.
    row("categories", "Steuer", "2026-03-17", "", "~Termin~~Aufgabe~", "", 10,
        "Termin, Aufgabe: Morgen - Steuer  (Di. 17.03)", "1", "Di. 17.03");
    row("one category", "Steuer", "2026-03-17", "", "~Aufgabe~", "", 10, "Aufgabe: Morgen - Steuer  (Di. 17.03)", "1",
        "Di. 17.03");
    row("empty topic", "", "2026-03-17", "", "", "", 10, "", "1", "Di. 17.03");
    row("checked off", "Zahnarzt", "2026-03-16", "", "", "x", 10, "", "", "");
    // A due date belongs to one year and doesn't return like a birthday.
    row("same day of another year", "Zahnarzt", "2025-03-16", "", "", "", 10, "", "", "");
    // 16 March plus 99 days is 23 June.
    row("99 days ahead", "Urlaub", "2026-06-23", "", "", "", 200, "Termin: In 99 Tagen - Urlaub  (Di. 23.06)", "99",
        "Di. 23.06");
    // One day further gives no row although the limit is 200: for due dates 99 days ahead is the
    // furthest shown, whatever the setting.
    row("100 days ahead", "Urlaub", "2026-06-24", "", "", "", 200, "", "", "");
    row("no-date marker", "Zahnarzt", "1900-01-01", "", "", "", 10, "", "", "");
    // Only the order year, month, day is read, even though this text names the very day of the
    // check.
    row("day first", "Zahnarzt", "16.03.2026", "", "", "", 10, "", "", "");
}

void TestEventCheck::dateRows()
{
    QFETCH(QString, topic);
    QFETCH(QString, due);
    QFETCH(QString, time);
    QFETCH(QString, categories);
    QFETCH(QString, checkOff);
    QFETCH(int, before);
    QFETCH(QString, display);
    QFETCH(QString, days);
    QFETCH(QString, day);

    Check check;
    check.settings.LimitDatesDaysBefore = before;
    // The first row has no due date and yields nothing, but it moves the row under test to index
    // 1, so a fixed 0 in column 8 would be noticed. The status "erledigt" shows that only the
    // check-off field hides a date.
    fill(check.dates,
         {date({{Topic, "Erster"}}),
          date({{Topic, topic},
                {DueDate, due},
                {DueTime, time},
                {Categories, categories},
                {CheckOff, checkOff},
                {Status, "erledigt"}})});
    const Result result = check.run();

    // No event expected: only the header row may be left.
    if (days.isEmpty()) {
        QVERIFY(!result.found);
        QCOMPARE(check.grid.RowCount(), 1);
        return;
    }
    QCOMPARE(check.grid.RowCount(), 2);
    // A due date leaves the first name, the years and the mail address empty and puts its topic
    // where a contact has the last name.
    QCOMPARE(check.grid.rowCells(1), (QStringList{display, "", days, "", "", day, topic, "[TERMIN]", "1", "", ""}));
    QVERIFY(!result.items.at(0).enabled);
}

void TestEventCheck::switches_data()
{
    QTest::addColumn<bool>("contactsActivated");
    QTest::addColumn<bool>("datesActivated");
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("both") << true << true << QStringList{"[KONTAKT-GEBURTSTAG]", "[TERMIN]"};
    QTest::newRow("dates only") << false << true << QStringList{"[TERMIN]"};
    QTest::newRow("contacts only") << true << false << QStringList{"[KONTAKT-GEBURTSTAG]"};
    QTest::newRow("neither") << false << false << QStringList{};
}

void TestEventCheck::switches()
{
    QFETCH(bool, contactsActivated);
    QFETCH(bool, datesActivated);
    QFETCH(QStringList, kinds);

    Check check;
    check.settings.ContactsActivated = contactsActivated;
    check.settings.DatesActivated = datesActivated;
    fill(check.contacts, {contact({{Lastname, "Muster"}, {Birthday, "1990-03-16"}})});
    fill(check.dates, {date({{Topic, "Zahnarzt"}, {DueDate, "2026-03-16"}})});
    const Result result = check.run();

    // Both events lie on today, so the order in the grid is that of the passes, with contacts
    // before dates.
    QCOMPARE(check.column(7), kinds);
    QCOMPARE(result.found, !kinds.isEmpty());
    QCOMPARE(result.items.size(), size_t(kinds.size()));
    if (kinds.isEmpty()) // the no-events case leaves the header row alone
        QCOMPARE(check.grid.RowCount(), 1);
    // The headers are written even when both sides are switched off.
    QCOMPARE(check.grid.cell(0, 0), QStringLiteral("Anzeige"));
}

void TestEventCheck::invalidDatesAreSkipped()
{
    Check check;
    // A date that can't be read costs only its own event: "A" has a birthday written day first,
    // but its anniversary is still found. "B" names a 29 February in a common year and "C" a
    // thirteenth month.
    fill(check.contacts,
         {contact({{Lastname, "A"}, {Birthday, "16.03.1990"}, {Anniversary, "2000-03-16"}}),
          contact({{Lastname, "B"}, {Birthday, "2023-02-29"}}), contact({{Lastname, "C"}, {Birthday, "1990-13-16"}}),
          contact({{Lastname, "D"}, {Birthday, "1990-03-16"}})});
    // The month has to have two digits, so "2026-3-16" is passed over while the same day in full
    // form is found.
    fill(check.dates, {date({{Topic, "X"}, {DueDate, "2026-3-16"}}), date({{Topic, "Y"}, {DueDate, "2026-03-16"}})});
    check.run();
    QCOMPARE(check.column(6), (QStringList{"D", "A", "Y"}));
    // The indexes are positions in the source tables. Skipped rows count too, which is why "D" has
    // 3 and "Y" has 1.
    QCOMPARE(check.column(8), (QStringList{"3", "0", "1"}));
}

void TestEventCheck::tiesKeepPassAndListOrder()
{
    Check check;
    // Five events lie one day ahead and two one day back, spread over all passes, so the order
    // within a distance can't come from the distance alone.
    fill(check.contacts,
         {contact({{Lastname, "A"}, {Anniversary, "2000-03-17"}, {DayOfDeath, "2020-03-17"}, {DayOfDeathOff, ""}}),
          contact({{Lastname, "B"}, {Birthday, "1990-03-17"}, {Anniversary, "2000-03-25"}}),
          contact({{Lastname, "C"}, {Birthday, "1990-03-17"}, {Anniversary, "2000-03-26"}}),
          contact({{Lastname, "D"}, {Birthday, "1990-03-13"}, {Anniversary, "2000-03-15"}})});
    fill(check.dates, {date({{Topic, "T1"}, {DueDate, "2026-03-17"}}), date({{Topic, "T2"}, {DueDate, "2026-03-15"}})});
    check.run();
    // Past before today before coming, by distance as numbers (9 before 10); level distances in
    // pass order (birthdays, anniversaries, days of death, dates), each in list order.
    QCOMPARE(check.column(2), (QStringList{"-3", "-1", "-1", "1", "1", "1", "1", "1", "9", "10"}));
    QCOMPARE(check.column(6), (QStringList{"D", "D", "T2", "B", "C", "A", "A", "T1", "B", "C"}));
    // The five rows at distance 1: two birthdays, an anniversary, a day of death and a due date.
    // "A" counts as deceased in its anniversary as well.
    QCOMPARE(check.column(7).mid(3, 5),
             (QStringList{"[KONTAKT-GEBURTSTAG]", "[KONTAKT-GEBURTSTAG]", "[KONTAKT-JAHRESTAG-VERSTORBEN]",
                          "[KONTAKT-TODESTAG]", "[TERMIN]"}));
}

void TestEventCheck::languageOfTheTexts()
{
    Check check;
    const QStringList days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Days count from 1 for Monday, the list from 0.
    for (int day = 1; day <= 7; ++day)
        check.messages.setLine(weekdayName(day), days.at(day - 1));
    // The lines bring their own punctuation: the colon is part of ": In" and the dash part of
    // "days -". A text without them would run the words together.
    check.messages.setLine(Msg::InDays, QStringLiteral(": In"));
    check.messages.setLine(Msg::Days, QStringLiteral("days -"));
    check.messages.setLine(Msg::At, QStringLiteral("at"));
    // The names of the three contact events come from these captions, not from the message table.
    // The word "Termin" is not replaced here and so stays in the expected text.
    check.captions =
        ContactCaptions{QStringLiteral("Birthday"), QStringLiteral("Anniversary"), QStringLiteral("Day of death")};
    fill(check.contacts, {contact({{Lastname, "Doe"}, {Firstname, "Jane"}, {Birthday, "1990-03-18"}})});
    fill(check.dates, {date({{Topic, "Dentist"}, {DueDate, "2026-03-19"}, {DueTime, "9:00"}})});
    check.run();
    QCOMPARE(check.column(0),
             (QStringList{"Birthday: In 2 days - Jane Doe  (36.)  (Wed 18.03)",
                          "Termin: In 3 days - Dentist  (Thu 19.03 at 9:00)"}));
    QCOMPARE(check.grid.cell(0, 0), QStringLiteral("Anzeige")); // the headers stay German

    ListTable list;
    // The list gets a column for each contact field, but only three have a caption, so a wrong
    // index would give an empty one. 13, 17 and 19 are the field indexes of the birthday, the
    // anniversary and the day of death.
    QList<ListColumn> columns(ContactRecord::FieldCount);
    columns[13].caption = QStringLiteral("Birthday");
    columns[17].caption = QStringLiteral("Anniversary");
    columns[19].caption = QStringLiteral("Day of death");
    list.setColumns(columns);
    const ContactCaptions fromList = ContactCaptions::fromList(list);
    QCOMPARE(fromList.Birthday, QStringLiteral("Birthday"));
    QCOMPARE(fromList.Anniversary, QStringLiteral("Anniversary"));
    QCOMPARE(fromList.DayOfDeath, QStringLiteral("Day of death"));
    // A list without columns gives the German names instead of failing on the index.
    QCOMPARE(ContactCaptions::fromList(ListTable()).Birthday, QStringLiteral("Geburtstag"));
}

void TestEventCheck::secondRunStartsAfresh()
{
    Check check;
    // Column 10 is one a run leaves empty, so the old text would survive if the run only wrote the
    // cells it needs.
    check.grid.setCell(10, 3, QStringLiteral("alt"));
    fill(check.contacts,
         {contact({{Lastname, "A"}, {Birthday, "1990-03-16"}}), contact({{Lastname, "B"}, {Birthday, "1990-03-17"}}),
          contact({{Lastname, "C"}, {Birthday, "1990-03-18"}})});
    check.run();
    QCOMPARE(check.grid.RowCount(), 4);
    QCOMPARE(check.grid.cell(10, 3), QString());

    // Fewer events than before: the grid has to shrink from four rows to two, and the result may
    // not keep the items of the first run.
    fill(check.contacts, {contact({{Lastname, "D"}, {Birthday, "1990-03-15"}})});
    const Result second = check.run();
    QCOMPARE(check.grid.RowCount(), 2);
    QCOMPARE(check.column(6), QStringList{"D"});
    QCOMPARE(second.items.size(), size_t(1));

    // Now nothing is left to find, and the row of the second run has to go as well.
    fill(check.contacts, {});
    check.settings.DatesActivated = false;
    QVERIFY(!check.run().found);
    QCOMPARE(check.grid.RowCount(), 1);
}

namespace {

// Date texts the parser refuses or reads in part, beside the well-formed ones.
const char *const kOddDateTexts[] = {"",           "1900-01-01", "16.03.1990",      "1990-3-16",   "2023-02-29",
                                     "1990-13-16", "1990-04-31", "1990-03-00",      " 1990-03-16", "1990- 3-16",
                                     "abcd-03-16", "0000-03-16", "1990-03-16 10:30"};

// Contacts whose birthdays, anniversaries and days of death walk every month and day of a leap
// year (29 February also in a common year), some switched off, then the odd date texts.
std::vector<ListRow> generatedContacts()
{
    std::vector<ListRow> rows;
    int i = 0;
    // Walks the 366 days of 2000. The remainders of i mix the cases in a fixed pattern, so two
    // calls give equal rows and a failure can be repeated.
    for (QDate day(2000, 1, 1); day.year() == 2000; day = day.addDays(1), ++i) {
        const QString md = day.toString(QStringLiteral("-MM-dd"));
        // Moves the anniversary by -3 to 3 days against the birthday. Only month and day are kept:
        // the first day goes back to 29 December and becomes "2004-12-29".
        const QString shifted = day.addDays(i % 7 - 3).toString(QStringLiteral("-MM-dd"));
        // Odd i takes 1990 and even i 2000 as the year of birth. 29 February has i = 59 and so
        // becomes "1990-02-29", a date that doesn't exist.
        rows.push_back(contact({{Lastname, QStringLiteral("L%1").arg(i)},
                                {Firstname, i % 5 ? QStringLiteral("F%1").arg(i) : QString()},
                                {EMailPrivate, i % 3 ? QStringLiteral("p%1@example.org").arg(i) : QString()},
                                {Birthday, QString::number(i % 2 ? 1990 : 2000) + md},
                                {BirthdayOff, i % 11 ? QString() : QStringLiteral("x")},
                                {Anniversary, i % 4 ? QString() : QStringLiteral("2004") + shifted},
                                {AnniversaryOff, i % 13 ? QString() : QStringLiteral("X")},
                                {DayOfDeath, i % 9 ? QString() : QStringLiteral("2019") + md}}));
    }
    // Brings in the valid 29 February for all three events, which the walk above doesn't give.
    rows.push_back(contact(
        {{Lastname, "Leap"}, {Birthday, "1996-02-29"}, {Anniversary, "2000-02-29"}, {DayOfDeath, "2020-02-29"}}));
    for (const char *text : kOddDateTexts)
        rows.push_back(contact({{Lastname, "Odd"}, {Birthday, text}, {Anniversary, text}, {DayOfDeath, text}}));
    return rows;
}

// Due dates on every day from 400 days before to 400 days after today, then the odd texts.
std::vector<ListRow> generatedDates(QDate today)
{
    std::vector<ListRow> rows;
    // More than a year to each side, so the same month and day occurs in different years and only
    // the right year may count.
    for (int d = -400; d <= 400; ++d) {
        // For days back d % 2 is 0 or -1, and -1 also counts as true, so odd days have a time on
        // both sides of today. d % 17 is 5 only for days ahead, the first being day 5.
        rows.push_back(date({{Topic, QStringLiteral("T%1").arg(d)},
                             {DueDate, today.addDays(d).toString(Qt::ISODate)},
                             {DueTime, d % 2 ? QStringLiteral("9:15") : QString()},
                             {CheckOff, d % 17 == 5 ? QStringLiteral("x") : QString()}}));
    }
    for (const char *text : kOddDateTexts)
        rows.push_back(date({{Topic, "Odd"}, {DueDate, text}}));
    return rows;
}

} // namespace

void TestEventCheck::monthDayTableKeepsEveryRow_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("ahead");
    QTest::addColumn<int>("back");

    // Today lies beside or on 29 February in common and leap years, and on both sides of the new
    // year, where a window of days crosses a break in the calendar.
    const QDate todays[] = {kMonday,           QDate(2027, 2, 28),  QDate(2027, 3, 1), QDate(2028, 2, 29),
                            QDate(2028, 3, 1), QDate(2026, 12, 30), QDate(2027, 1, 2)};
    // Besides usual limits there are 0, negative ones, and some longer than a year, where the
    // window covers each month and day. With seven days this makes 42 data rows.
    const std::pair<int, int> limits[] = {{10, 4}, {0, 0}, {-3, 5}, {45, 60}, {400, 400}, {500, -1}};
    for (const QDate &today : todays) {
        for (const auto &[ahead, back] : limits)
            QTest::addRow("%s, %d ahead, %d back", qPrintable(today.toString(Qt::ISODate)), ahead, back)
                << today << ahead << back;
    }
}

// The check passes over a row on its month and day alone before parsing; the rows, texts and
// their order are those of the full arithmetic on every row.
void TestEventCheck::monthDayTableKeepsEveryRow()
{
    QFETCH(QDate, today);
    QFETCH(int, ahead);
    QFETCH(int, back);

    Check check;
    check.settings.LimitContactsDaysBefore = ahead;
    check.settings.LimitContactsDaysAfter = back;
    check.settings.LimitDatesDaysBefore = back; // other limits than the contacts'
    check.settings.LimitDatesDaysAfter = ahead;
    fill(check.contacts, generatedContacts());
    fill(check.dates, generatedDates(today));
    const Result withTable = check.run(today);

    // A grid of its own with the same measures, so that the two runs can be compared cell by cell.
    TSortGrid full(kGridColumns, 5, 1);
    const Result withoutTable = Testing::runWithoutMonthDayTable(full, check.contacts, check.dates, check.settings,
                                                                 check.captions, check.messages, TSortOptions{}, today);

    // Keeps the comparison from passing on two empty grids. Even limits of 0 leave something to
    // find, as the generated due dates include today.
    QVERIFY(withTable.found);
    QCOMPARE(check.grid.RowCount(), full.RowCount());
    for (int r = 0; r < full.RowCount(); ++r)
        QCOMPARE(check.grid.rowCells(r), full.rowCells(r));
    QCOMPARE(withTable.items.size(), withoutTable.items.size());
    for (size_t k = 0; k < withoutTable.items.size(); ++k) {
        QCOMPARE(withTable.items[k].text, withoutTable.items[k].text);
        QCOMPARE(withTable.items[k].colour, withoutTable.items[k].colour);
        QCOMPARE(withTable.items[k].enabled, withoutTable.items[k].enabled);
    }
}

// A big list is checked in parts side by side; the rows come out as from one walk over it.
void TestEventCheck::checkInPartsKeepsTheOrder()
{
    const QDate today(2027, 3, 1);
    std::vector<ListRow> contacts, dates;
    // One call gives 366 + 1 + 13 = 380 contacts, so 50 copies make 19000. The copies differ only
    // in their index in column 8, which shows whether equal events from different parts were
    // swapped.
    for (int copy = 0; copy < 50; ++copy) {
        for (ListRow &row : generatedContacts())
            contacts.push_back(std::move(row));
    }
    for (int copy = 0; copy < 12; ++copy) {
        // The rows are moved out of a temporary list that lives until the loop ends. Each copy
        // therefore needs a call of its own.
        for (ListRow &row : generatedDates(today))
            dates.push_back(std::move(row));
    }
    const auto runOn = [&](int processors) {
        // This setting lies outside the Check and would go on acting in later tests, so it is put
        // back to 0 before the lambda returns.
        Parallel::Testing::setProcessors(processors);
        // Held by pointer because a Check can't be copied or moved out of the lambda: its tables
        // are QObjects.
        auto check = std::make_unique<Check>();
        check->settings.LimitContactsDaysBefore = 20;
        check->settings.LimitContactsDaysAfter = 5;
        fill(check->contacts, contacts);
        fill(check->dates, dates);
        check->run(today);
        Parallel::Testing::setProcessors(0);
        return check;
    };
    const auto alone = runOn(1);
    const auto inParts = runOn(4);
    QVERIFY(alone->result.found);
    // Makes sure that the comparison covers a long result and not just a few rows that would come
    // out in order anyway.
    QVERIFY(alone->grid.RowCount() > 1000);
    QCOMPARE(inParts->grid.RowCount(), alone->grid.RowCount());
    for (int r = 0; r < alone->grid.RowCount(); ++r)
        QCOMPARE(inParts->grid.rowCells(r), alone->grid.rowCells(r));
}

// No widgets are used, the grid included, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestEventCheck)
#include "tst_eventcheck.moc"
