/*
 * Checks the conversions between the text a record stores and what an edit form shows for it:
 * dates and times in pickers, x flags, lines and category names parted by tildes, and items of a
 * drop-down list. A slot ending in _data fills a table, and Qt Test runs the slot of the same name
 * once per row, so the column names and types must match the QFETCH lines there. Several
 * conversions are checked in both directions, because some stored texts do not survive the way
 * through a picker. For those the on-leaving functions get the stored text together with the shown
 * value and decide which of the two is written.
 */
#include "app/fieldtext.h"

#include <QTest>

using namespace FieldText;

class TestFieldText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickerDate_data();
    void pickerDate();
    void dateText_data();
    void dateText();
    void pickerTime_data();
    void pickerTime();
    void leavingAPickerKeepsWhatItCouldNotRead_data();
    void leavingAPickerKeepsWhatItCouldNotRead();
    void flags_data();
    void flags();
    void tildeLines_data();
    void tildeLines();
    void tildeTextWritesTheLinesJoined_data();
    void tildeTextWritesTheLinesJoined();
    void categories();
    void upgradedCategories_data();
    void upgradedCategories();
    void itemIndex_data();
    void itemIndex();
};

// The rows fit a reading by position: four characters of year, two of month, then up to two of
// day. In "2024-3-5" the month's place holds "3-", which is no number, while in "2024-03-5" the
// month is whole and the short day still reads as 5.
void TestFieldText::pickerDate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("shown");

    // This date stands for "unreadable" as well as for a stored "no date". The result alone
    // therefore cannot tell the two apart.
    const QDate none(1900, 1, 1);
    QTest::newRow("two-digit month and day") << "1985-07-04" << QDate(1985, 7, 4);
    QTest::newRow("one-digit month is unreadable") << "1985-7-4" << none;
    QTest::newRow("2024-3-5 is unreadable") << "2024-3-5" << none;
    QTest::newRow("short day read as far as it goes") << "2024-03-5" << QDate(2024, 3, 5);
    QTest::newRow("empty") << "" << none;
    QTest::newRow("no date") << "1900-01-01" << none;
    QTest::newRow("impossible day") << "2023-02-29" << none;
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("letters") << "abcd-ef-gh" << none;
    // A blank before the digit is accepted and one after it is not: " 3" reads as March, "3 " in
    // the next row as nothing.
    QTest::newRow("leading blank in a part") << "2024- 3-05" << QDate(2024, 3, 5);
    QTest::newRow("trailing blank in a part") << "2024-3 -05" << none;
    QTest::newRow("year zero") << "0000-01-01" << none;
    // Together with the next row this brackets the lower end of the accepted range: it lies after
    // June 1500 and no later than June 1850.
    QTest::newRow("before the picker's range") << "1500-06-01" << none;
    QTest::newRow("old but in range") << "1850-06-01" << QDate(1850, 6, 1);
    QTest::newRow("time after the date is ignored") << "2024-03-05 10:00" << QDate(2024, 3, 5);
}

void TestFieldText::pickerDate()
{
    QFETCH(QString, stored);
    QFETCH(QDate, shown);
    // The qualifier is needed. Inside the class the bare name finds the test slot first, which
    // takes no argument, and not the function under test.
    QCOMPARE(FieldText::pickerDate(stored), shown);
}

void TestFieldText::dateText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    // What leaving a picker stores for what it shows.
    QTest::newRow("empty becomes no date") << ""
                                           << "1900-01-01";
    // Writing the picker's date straight back loses a text it could not read. dateOnLeaving is the
    // function that keeps it.
    QTest::newRow("unreadable birthday") << "1985-7-4"
                                         << "1900-01-01";
    QTest::newRow("padded month and day") << "2024-03-5"
                                          << "2024-03-05";
    QTest::newRow("unchanged") << "1985-12-24"
                               << "1985-12-24";
    QTest::newRow("year unpadded") << "1850-06-01"
                                   << "1850-06-01";
}

void TestFieldText::dateText()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QCOMPARE(FieldText::dateText(FieldText::pickerDate(stored)), written);
}

// The expected value is text, so each row runs pickerTime and timeText together. Midnight plays
// the part that 1900-01-01 plays for dates: it is the result for whatever cannot be read, here a
// one-digit hour, an empty text, hour 24 and minute 60.
void TestFieldText::pickerTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("two digits") << "09:30"
                                << "09:30";
    QTest::newRow("one-digit hour is unreadable") << "9:30"
                                                  << "00:00";
    QTest::newRow("empty") << ""
                           << "00:00";
    QTest::newRow("hour 24") << "24:00"
                             << "00:00";
    QTest::newRow("minute 60") << "10:60"
                               << "00:00";
    QTest::newRow("late") << "23:59"
                          << "23:59";
}

void TestFieldText::pickerTime()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QCOMPARE(timeText(FieldText::pickerTime(stored)), written);
}

// The rule behind the rows: the stored text stays if it is not empty, could not be read and the
// picker still shows its fallback, 1900-01-01 or 00:00. Otherwise the shown value is written. So
// "1985-7-4" with 1900-01-01 shown stays "1985-7-4", while "morgen" with 2024-05-06 shown becomes
// "2024-05-06".
void TestFieldText::leavingAPickerKeepsWhatItCouldNotRead_data()
{
    QTest::addColumn<bool>("isTime");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // the picker's value as the user left it
    QTest::addColumn<QString>("written");

    QTest::newRow("date untouched") << false << "1985-12-24"
                                    << "1985-12-24"
                                    << "1985-12-24";
    QTest::newRow("date changed") << false << "1985-12-24"
                                  << "1986-01-02"
                                  << "1986-01-02";
    // The same fallback is shown as in the rows for kept dates, but this stored date was readable,
    // so 1900-01-01 is the user's choice and is written.
    QTest::newRow("date cleared") << false << "1985-12-24"
                                  << "1900-01-01"
                                  << "1900-01-01";
    // Empty text is the exception among the unreadable ones: there is nothing to keep, so the
    // fallback is stored.
    QTest::newRow("empty date becomes no date") << false << ""
                                                << "1900-01-01"
                                                << "1900-01-01";
    QTest::newRow("one-digit month kept") << false << "1985-7-4"
                                          << "1900-01-01"
                                          << "1985-7-4";
    QTest::newRow("impossible date kept") << false << "2023-02-29"
                                          << "1900-01-01"
                                          << "2023-02-29";
    QTest::newRow("date before the picker's range kept") << false << "1500-06-01"
                                                         << "1900-01-01"
                                                         << "1500-06-01";
    QTest::newRow("unreadable date replaced by the user") << false << "morgen"
                                                          << "2024-05-06"
                                                          << "2024-05-06";
    QTest::newRow("readable date padded") << false << "2024-03-5"
                                          << "2024-03-05"
                                          << "2024-03-05";
    QTest::newRow("time untouched") << true << "09:30"
                                    << "09:30"
                                    << "09:30";
    QTest::newRow("empty time becomes 00:00") << true << ""
                                              << "00:00"
                                              << "00:00";
    QTest::newRow("one-digit hour kept") << true << "9:30"
                                         << "00:00"
                                         << "9:30";
    QTest::newRow("hour 24 kept") << true << "24:00"
                                  << "00:00"
                                  << "24:00";
    QTest::newRow("unreadable time replaced by the user") << true << "abends"
                                                          << "20:15"
                                                          << "20:15";
    // The counterpart of "hour 24 kept": 00:00 is written here because "09:30" could be read, so
    // midnight must have been set by hand.
    QTest::newRow("time set to midnight") << true << "09:30"
                                          << "00:00"
                                          << "00:00";
}

void TestFieldText::leavingAPickerKeepsWhatItCouldNotRead()
{
    QFETCH(bool, isTime);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    // The shown column is text so that one table serves both pickers; it is turned into a QTime or
    // a QDate here. A shown text that does not parse would pass on an invalid value, so new rows
    // need full "HH:mm" or ISO form.
    if (isTime)
        QCOMPARE(timeOnLeaving(stored, QTime::fromString(shown, QStringLiteral("HH:mm"))), written);
    else
        QCOMPARE(dateOnLeaving(stored, QDate::fromString(shown, Qt::ISODate)), written);
}

void TestFieldText::flags_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("set");
    QTest::newRow("x") << "x" << true;
    QTest::newRow("X") << "X" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("x with blank") << "x " << false;
    QTest::newRow("1") << "1" << false;
}

void TestFieldText::flags()
{
    QFETCH(QString, stored);
    QFETCH(bool, set);
    QCOMPARE(isFlagSet(stored), set);
    // Writing a flag back brings it to one form: "X" becomes "x", and a text that does not count
    // as set, such as "1", becomes empty.
    QCOMPARE(flagText(isFlagSet(stored)), set ? QStringLiteral("x") : QString());
}

// A tilde ends a line, and what follows the last tilde is a further line unless it is empty. "a~"
// therefore gives one line, "a~ " gives two, and "~" gives a single empty one.
void TestFieldText::tildeLines_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two tildes give an empty middle line") << "a~~b" << QStringList{"a", "", "b"};
    QTest::newRow("trailing tilde adds no line") << "a~" << QStringList{"a"};
    QTest::newRow("lone tilde is one empty line") << "~" << QStringList{""};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one line") << "abc" << QStringList{"abc"};
    QTest::newRow("blank rest is a line") << "a~ " << QStringList{"a", " "};
}

void TestFieldText::tildeLines()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QCOMPARE(FieldText::tildeLines(stored), lines);
}

// Joining puts tildes between lines and is no exact inverse of tildeLines. {"a", ""} is written as
// "a~", which reads back as {"a"}, and both {""} and {} are written as an empty text.
void TestFieldText::tildeTextWritesTheLinesJoined_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("stored");
    QTest::newRow("three lines") << QStringList{"a", "", "b"} << "a~~b";
    QTest::newRow("one empty line") << QStringList{""} << "";
    QTest::newRow("no lines") << QStringList{} << "";
    QTest::newRow("trailing empty line kept") << QStringList{"a", ""} << "a~";
}

void TestFieldText::tildeTextWritesTheLinesJoined()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, stored);
    QCOMPARE(tildeText(lines), stored);
}

void TestFieldText::categories()
{
    const QString stored = QStringLiteral("~Privat~~Verein~");
    QVERIFY(hasCategory(stored, QStringLiteral("Privat")));
    QVERIFY(hasCategory(stored, QStringLiteral("Verein")));
    QVERIFY(!hasCategory(stored, QStringLiteral("privat")));
    // The tildes on both sides of a name make the match a whole one: "~Priv~" does not occur in
    // "~Privat~".
    QVERIFY(!hasCategory(stored, QStringLiteral("Priv")));
    QCOMPARE(categoryList({QStringLiteral("Privat"), QStringLiteral("Geschäftlich")}),
             QStringLiteral("~Privat~~Geschäftlich~"));
    // No names give an empty text, not a pair of tildes around nothing.
    QCOMPARE(categoryList({}), QString());
}

void TestFieldText::upgradedCategories_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("upgraded");
    QTest::newRow("bare name") << "Privat"
                               << "~Privat~";
    QTest::newRow("list form") << "~Privat~"
                               << "~Privat~";
    // One tilde anywhere is enough to count as list form, so this text stays as it is although it
    // has no outer tildes.
    QTest::newRow("any tilde") << "a~b"
                               << "a~b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFieldText::upgradedCategories()
{
    QFETCH(QString, stored);
    QFETCH(QString, upgraded);
    QCOMPARE(FieldText::upgradedCategories(stored), upgraded);
}

void TestFieldText::itemIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("lower case") << "herr" << 5;
    QTest::newRow("exact") << "Frau" << 4;
    QTest::newRow("empty is the empty item") << "" << 0;
    QTest::newRow("no match") << "Dr." << -1;
    QTest::newRow("umlaut case not folded") << "äRZTIN" << -1;
    // Only the letters A to Z match in either case. The capital umlaut here equals the item's own,
    // so the rest folds to item 7; in the row above the small one differs and nothing matches.
    QTest::newRow("letters a to z folded") << "ÄrZTIN" << 7;
}

void TestFieldText::itemIndex()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    // The expected indexes are positions in this list, so an item put in or moved shifts them. The
    // empty first item is what gives an empty text index 0 instead of -1.
    const QStringList items{"", "Doktor", "Familie", "Firma", "Frau", "Herr", "Professor", "Ärztin"};
    QCOMPARE(FieldText::itemIndex(items, text), index);
    QCOMPARE(itemText(items, index), index < 0 ? QString() : items.at(index));
    // Left as the fill set it, a list that shows no item keeps the text it matched none of.
    QCOMPARE(itemOnLeaving(items, index, text), index < 0 ? text : items.at(index));
}

// A core application without a GUI is enough for these conversions. The moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file, and it has to follow the class.
QTEST_GUILESS_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
