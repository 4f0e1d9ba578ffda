/*
 * Checks how contact dates, notes and salutations are turned into shown or stored values. Qt Test
 * calls each function ending in _data first, then runs its partner once per row, and QFETCH picks
 * the row's values by column name. The functions share only constants, so none depends on another
 * having run. The current day is passed in as an argument, which keeps the expected ages and day
 * counts valid whenever the tests run.
 */
#include "app/fieldtext.h"
#include "contacts/contactfields.h"

#include <QTest>

using namespace ContactFields;

class TestContactFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void daysLived_data();
    void daysLived();
    void ageDisplay_data();
    void ageDisplay();
    void notesDropTrailingEmptyLines_data();
    void notesDropTrailingEmptyLines();
    void salutation();
};

namespace {
const QDate kToday(2024, 6, 15);
}

void TestContactFields::daysLived_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("days");
    QTest::newRow("today") << kToday << 0;
    QTest::newRow("yesterday") << kToday.addDays(-1) << 1;
    QTest::newRow("tomorrow") << kToday.addDays(1) << -1;
    // 29 February 2024 lies between the two dates, so the count is 366 and not 365.
    QTest::newRow("a leap year back") << QDate(2023, 6, 15) << 366;
    // The calendar's plain difference on both sides of 30 December 1899, which an older
    // reckoning counted days from.
    const QDate dayZero(1899, 12, 30);
    // One day before dayZero must give exactly one day more than dayZero itself, so the count has
    // no jump at that date.
    QTest::newRow("before 30 December 1899, plain difference")
        << dayZero.addDays(-1) << int(dayZero.daysTo(kToday)) + 1;
    QTest::newRow("30 December 1899") << dayZero << int(dayZero.daysTo(kToday));
}

void TestContactFields::daysLived()
{
    QFETCH(QDate, date);
    QFETCH(int, days);
    QCOMPARE(DaysLived(date, kToday), days);
}

void TestContactFields::ageDisplay_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<QDate>("dayOfDeath");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("lived");
    QTest::addColumn<QString>("toBirthday");

    // 1 January 1900 stands for an unset date, both as birthday and as day of death. With the
    // birthday unset all three texts stay empty, even if a day of death is given.
    const QDate none(1900, 1, 1);
    QTest::newRow("no birthday") << none << none << kToday << ""
                                 << ""
                                 << "";
    QTest::newRow("no birthday, deceased") << none << QDate(2000, 1, 1) << kToday << ""
                                           << ""
                                           << "";
    QTest::newRow("born today") << kToday << none << kToday << "0"
                                << "0"
                                << "0";
    // The years differ by 0 and the birthday is still ahead, so one is taken off and the age is
    // -1.
    QTest::newRow("born tomorrow") << kToday.addDays(1) << none << kToday << "-1"
                                   << "-1"
                                   << "1";
    const QDate born1984(1984, 6, 15);
    // A day of death only puts the values in parentheses; they still count up to today. Up to
    // March 2020 the age would be 35, but 40 is expected.
    QTest::newRow("40 today, deceased") << born1984 << QDate(2020, 3, 1) << kToday << "(40)"
                                        << "(" + QString::number(born1984.daysTo(kToday)) + ")"
                                        << "(0)";
    const QDate born1990(1990, 6, 16);
    // 2024 - 1990 gives 34, less one because 16 June is still to come.
    QTest::newRow("birthday next day") << born1990 << none << kToday << "33" << QString::number(born1990.daysTo(kToday))
                                       << "1";
    // 29 February in a common year: tomorrow on 28 February, a year away on 1 March, never today.
    const QDate leapDay(1988, 2, 29);
    const auto lived = [leapDay](QDate today) { return QString::number(leapDay.daysTo(today)); };
    const QDate feb28(2027, 2, 28), march1(2027, 3, 1), leapDay2028(2028, 2, 29);
    QTest::newRow("leap day on 28 February of a common year")
        << leapDay << none << feb28 << "38" << lived(feb28) << "1";
    // The next 29 February is in 2028, 365 days after 1 March 2027. The age has already risen to
    // 2027 - 1988 = 39.
    QTest::newRow("leap day on 1 March of a common year")
        << leapDay << none << march1 << "39" << lived(march1) << "365";
    QTest::newRow("leap day on itself") << leapDay << none << leapDay2028 << "40" << lived(leapDay2028) << "0";
}

void TestContactFields::ageDisplay()
{
    QFETCH(QDate, birthday);
    QFETCH(QDate, dayOfDeath);
    QFETCH(QDate, today);
    QFETCH(QString, age);
    QFETCH(QString, lived);
    QFETCH(QString, toBirthday);
    // The qualifier is needed because the test function of the same name hides the one from the
    // namespace.
    const AgeDisplay shown = ContactFields::ageDisplay(birthday, dayOfDeath, today);
    QCOMPARE(shown.age, age);
    QCOMPARE(shown.daysLived, lived);
    QCOMPARE(shown.daysToBirthday, toBirthday);
}

void TestContactFields::notesDropTrailingEmptyLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two trailing empty lines") << QStringList{"text", "", ""} << "text";
    // Lines are joined with a tilde, so an empty line in the middle shows as two tildes in a row.
    QTest::newRow("empty line inside kept") << QStringList{"a", "", "b"} << "a~~b";
    QTest::newRow("blank line is not empty") << QStringList{"a", " "} << "a~ ";
    QTest::newRow("only empty lines") << QStringList{"", ""} << "";
}

void TestContactFields::notesDropTrailingEmptyLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, stored);
    QCOMPARE(notesText(lines), stored);
    // What is stored reads back as the lines kept.
    QCOMPARE(notesText(FieldText::tildeLines(stored)), stored);
}

void TestContactFields::salutation()
{
    const QStringList &items = salutationItems();
    // The extra parentheses keep the macro from reading the commas in the braces as argument
    // separators.
    QCOMPARE(items, (QStringList{"", "Doktor", "Familie", "Firma", "Frau", "Herr", "Professor"}));
    // A salutation stored in lower case selects its item and is stored as the item on leaving.
    QCOMPARE(FieldText::itemText(items, FieldText::itemIndex(items, QStringLiteral("herr"))), QStringLiteral("Herr"));
    // A salutation outside the list finds no item, and its index gives an empty text.
    QCOMPARE(FieldText::itemText(items, FieldText::itemIndex(items, QStringLiteral("Sir"))), QString());
}

QTEST_GUILESS_MAIN(TestContactFields)
#include "tst_contactfields.moc"
