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
    QTest::newRow("a leap year back") << QDate(2023, 6, 15) << 366;
    QTest::newRow("before 30 December 1899, plain difference") << QDate(1899, 12, 29) << 45459;
    QTest::newRow("30 December 1899") << QDate(1899, 12, 30) << 45458;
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
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("lived");
    QTest::addColumn<QString>("toBirthday");

    const QDate none(1900, 1, 1);
    QTest::newRow("no birthday") << none << none << "" << "" << "";
    QTest::newRow("no birthday, deceased") << none << QDate(2000, 1, 1) << "" << "" << "";
    QTest::newRow("born today") << kToday << none << "0" << "0" << "0";
    QTest::newRow("born tomorrow") << kToday.addDays(1) << none << "-1" << "-1" << "1";
    QTest::newRow("40 today, deceased") << QDate(1984, 6, 15) << QDate(2020, 3, 1) << "(40)"
                                        << "(14610)" << "(0)";
    QTest::newRow("birthday next day") << QDate(1990, 6, 16) << none << "33"
                                       << "12418" << "1";
}

void TestContactFields::ageDisplay()
{
    QFETCH(QDate, birthday);
    QFETCH(QDate, dayOfDeath);
    QFETCH(QString, age);
    QFETCH(QString, lived);
    QFETCH(QString, toBirthday);
    const AgeDisplay shown = ContactFields::ageDisplay(birthday, dayOfDeath, kToday);
    QCOMPARE(shown.age, age);
    QCOMPARE(shown.daysLived, lived);
    QCOMPARE(shown.daysToBirthday, toBirthday);
}

void TestContactFields::notesDropTrailingEmptyLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two trailing empty lines") << QStringList{"text", "", ""} << "text";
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
    QCOMPARE(items, (QStringList{"", "Doktor", "Familie", "Firma", "Frau", "Herr", "Professor"}));
    // A salutation stored in lower case selects its item and is stored as the item on leaving.
    QCOMPARE(FieldText::itemText(items, FieldText::itemIndex(items, QStringLiteral("herr"))), QStringLiteral("Herr"));
    QCOMPARE(FieldText::itemText(items, FieldText::itemIndex(items, QStringLiteral("Sir"))), QString());
}

QTEST_GUILESS_MAIN(TestContactFields)
#include "tst_contactfields.moc"
