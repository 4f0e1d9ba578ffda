/*
 * Checks the texts made from dates: the block of captioned lines, the one-line task form, and the
 * texts for files and clipboard. The first two are driven by data rows on bare field lists. The
 * file tests mostly fill a list table through addDate and compare bytes, so line ends and encoding
 * count as well. Writing is judged by its return value and by the status texts it reports. The
 * table is new for every test, while the temporary directory is shared.
 */
#include "dates/dateexports.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "platform/files.h"
#include "support/recordrows.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using F = DateRecord::Field;

// The date block, the task lines, the files and the clipboard text of the dates.
class TestDateExports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void blockLines_data();
    void blockLines();
    void taskLine_data();
    void taskLine();
    void allDatesFileTakesEachRowsCategoriesInListOrder();
    void taskListFile();
    void singleDateFileAndClipboard();
    void failedWriteSaysSo();

private:
    void addDate(const RecordRows::Fields &fields);
    ListTable *m_dates = nullptr;
    QTemporaryDir m_dir;
};

void TestDateExports::init()
{
    m_dates = new ListTable(this);
    DateList::configure(*m_dates);
}

// Runs after each data row as well, so no date reaches the next row or test.
void TestDateExports::cleanup()
{
    delete m_dates;
}

// setRows is given the whole list, so the present rows are taken out first and go back with the
// new one at the end. Dates keep the order in which they were added.
void TestDateExports::addDate(const RecordRows::Fields &fields)
{
    std::vector<ListRow> rows = m_dates->takeRows();
    rows.push_back(RecordRows::record(DateRecord::FieldCount, fields));
    m_dates->setRows(std::move(rows));
}

void TestDateExports::blockLines_data()
{
    QTest::addColumn<QStringList>(
        "fields"); // topic, due date, time, prio, status, check-off, categories, contact, description
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("lines");
    // The check-off "x" gets no line, and the category line comes from the separate list, not from
    // the row's own "~Termin~".
    QTest::newRow("all fields") << QStringList{"Zahnarzt", "2026-03-04", "09:30",         "1", "offen", "x",
                                               "~Termin~", "Dr. Weiß",   "Zimmer 3~Karte"}
                                << QStringList{"Termin", "Aufgabe"}
                                << QStringList{"Thema: Zahnarzt",
                                               "Fälligkeitsdatum: 04.03.2026 09:30",
                                               "Prio: 1",
                                               "Status: offen",
                                               "Kategorie: Termin, Aufgabe",
                                               "Kontakt: Dr. Weiß",
                                               "Beschreibung:",
                                               "Zimmer 3",
                                               "Karte"};
    // Fields missing at the end of the list count as empty. The blank between date and time is
    // written even when no time follows.
    QTest::newRow("no time ends in a blank")
        << QStringList{"A", "2026-12-24"} << QStringList() << QStringList{"Thema: A", "Fälligkeitsdatum: 24.12.2026 "};
    QTest::newRow("midnight stays") << QStringList{"A", "2026-12-24", "00:00"} << QStringList()
                                    << QStringList{"Thema: A", "Fälligkeitsdatum: 24.12.2026 00:00"};
    // 1900-01-01 marks a date that is not set, and the time of 10:00 is dropped along with it.
    QTest::newRow("no date") << QStringList{"A", "1900-01-01", "10:00"} << QStringList() << QStringList{"Thema: A"};
    // The date is cut at fixed places: characters 1 to 4 give "987-", 6 and 7 give "6-", and 9
    // gives "5". Turned round and joined with dots, this is "5.6-.987-".
    QTest::newRow("unpadded year by position")
        << QStringList{"", "987-06-05"} << QStringList() << QStringList{"Fälligkeitsdatum: 5.6-.987- "};
    // A tilde closes a piece, so the last one adds no empty line, while the two in a row in the
    // next case keep an empty piece between them.
    QTest::newRow("description pieces end in tildes") << QStringList{"", "", "", "", "", "", "", "", "eins~zwei~"}
                                                      << QStringList() << QStringList{"Beschreibung:", "eins", "zwei"};
    QTest::newRow("empty piece between") << QStringList{"", "", "", "", "", "", "", "", "a~~b"} << QStringList()
                                         << QStringList{"Beschreibung:", "a", "", "b"};
}

void TestDateExports::blockLines()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, lines);
    QCOMPARE(DateExports::blockLines(ListRow::fromFields(fields), DateExports::captionsOf(*m_dates), categories),
             lines);
}

void TestDateExports::taskLine_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");
    QTest::newRow("no topic") << QStringList{"", "2026-01-02", "10:00"} << "";
    QTest::newRow("no date") << QStringList{"Einkaufen"} << "- Einkaufen";
    QTest::newRow("no-date marker") << QStringList{"Einkaufen", "1900-01-01", "10:00"} << "- Einkaufen";
    QTest::newRow("date") << QStringList{"Steuer", "2026-05-31"} << "- Steuer (31.05.2026)";
    // Unlike the block, which keeps 00:00, a task line treats midnight as no time.
    QTest::newRow("midnight leaves") << QStringList{"Steuer", "2026-05-31", "00:00"} << "- Steuer (31.05.2026)";
    QTest::newRow("date and time") << QStringList{"Steuer", "2026-05-31", "18:15"} << "- Steuer (31.05.2026 18:15)";
}

void TestDateExports::taskLine()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QCOMPARE(DateExports::taskLine(ListRow::fromFields(fields)), line);
}

void TestDateExports::allDatesFileTakesEachRowsCategoriesInListOrder()
{
    addDate({{F::Topic, "Ä"}, {F::Categories, "~Aufgabe~~Gelöscht~~Termin~"}});
    addDate({{F::DueDate, "2026-01-02"}});
    const QByteArray bytes = DateExports::allDatesText(*m_dates, {"Termin", "Aufgabe"});
    // Categories follow the order of the given list, not that of the row, and "Gelöscht" is left
    // out because the list lacks it. Each date is followed by two empty lines, and an umlaut takes
    // one byte.
    QCOMPARE(bytes,
             QByteArray("Thema: \xc4\r\nKategorie: Termin, Aufgabe\r\n\r\n\r\n"
                        "F\xe4lligkeitsdatum: 02.01.2026 \r\n\r\n\r\n"));
}

void TestDateExports::taskListFile()
{
    addDate({{F::Topic, "Eins"}, {F::DueDate, "2026-01-02"}, {F::DueTime, "08:00"}, {F::CheckOff, "x"}});
    addDate({{F::Description, "ohne Thema"}});
    addDate({{F::Topic, "Zwei €"}});
    const QString path = m_dir.filePath("export-dates.txt");
    QStringList statuses;
    const CommandFeedback feedback{[&](const QString &t) { statuses << t; }, {}};
    QVERIFY(DateExports::writeFile(path, DateExports::taskListText(*m_dates), {"start", "done", "failed"}, feedback));
    // The date without a topic leaves no line, not even an empty one, and the check-off changes
    // nothing. The euro sign is 0x80 in Windows-1252; Latin-1 has no place for it.
    QCOMPARE(Files::readAll(path), QByteArray("- Eins (02.01.2026 08:00)\r\n- Zwei \x80\r\n"));
    QCOMPARE(statuses, QStringList({"start", "done"}));
}

void TestDateExports::singleDateFileAndClipboard()
{
    const ListRow row = RecordRows::record(DateRecord::FieldCount,
                                           {{F::Topic, "<b>&"}, {F::Categories, "~Termin~"}, {F::Description, "a~b"}});
    const QStringList captions = DateExports::captionsOf(*m_dates);
    // The panel's ticks, not the row's field.
    QCOMPARE(DateExports::singleDateText(row, captions, {"Aufgabe"}),
             QByteArray("Thema: <b>&\r\nKategorie: Aufgabe\r\nBeschreibung:\r\na\r\nb\r\n\r\n"));
    // No categories are passed, so their line is missing although the row holds "~Termin~". The
    // plain text breaks lines with \n where the file text uses \r\n; the HTML form escapes markup
    // characters and has no closing empty line.
    const DateExports::ClipboardText text = DateExports::clipboardText(row, captions, {});
    QCOMPARE(text.plain, QStringLiteral("Thema: <b>&\nBeschreibung:\na\nb\n\n"));
    QCOMPARE(text.html, QStringLiteral("Thema: &lt;b&gt;&amp;<br>Beschreibung:<br>a<br>b<br>"));
}

void TestDateExports::failedWriteSaysSo()
{
    const QString path = m_dir.filePath("blocked.txt");
    // A directory standing at the path makes opening it as a file fail, without relying on access
    // rights.
    QVERIFY(QDir().mkpath(path));
    QStringList statuses;
    const CommandFeedback feedback{[&](const QString &t) { statuses << t; }, {}};
    QVERIFY(!DateExports::writeFile(path, "x\r\n", {"start", "done", "Abbruch beim Export der Termine!"}, feedback));
    QCOMPARE(statuses, QStringList({"start", "Abbruch beim Export der Termine!"}));
}

// Runs on QCoreApplication alone, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestDateExports)
#include "tst_dateexports.moc"
