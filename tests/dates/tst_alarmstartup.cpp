/*
 * Runs the program's start-up against a prepared data folder and a clock the test controls, moves
 * that clock on while the event check is still on screen, and compares the alarm windows that
 * exist afterwards with an expected list. A data row supplies the start time, the time the check
 * is closed and the windows to expect. The data files and the dialog hook have to be in place
 * before start() is called, since the start-up uses both.
 */
#include "contacts/contactrecord.h"
#include "dates/alarmcontroller.h"
#include "dates/widgets/alarmswitch.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

// The alarm the start-up switches on, with the default settings (lead 10 minutes), after the
// start-up's event check.
class TestAlarmStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunCoversTheTimeTheCheckStayedOpen_data();
    void firstRunCoversTheTimeTheCheckStayedOpen();
};

void TestAlarmStartup::firstRunCoversTheTimeTheCheckStayedOpen_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("checkClosed");
    QTest::addColumn<QStringList>("windows"); // "Am:", "Um:" and the text of each alarm window

    const QDate day(2024, 6, 15);
    // The first run covers the start up to the closing time plus the lead, here 12:00 to 12:15. So
    // 12:00 itself counts, while 11:59 and 12:16 stay out.
    QTest::newRow("check open five minutes")
        << QDateTime(day, QTime(12, 0)) << QDateTime(day, QTime(12, 5))
        << QStringList{"15.06.2024 12:00 Termin: Mittag", "15.06.2024 12:03 Termin: Zahnarzt"};
    // Here the range is 23:58 to 00:13 of the next day, so both days contribute. An entry without
    // a time leaves two blanks after its date, and the age is 2024 - 1980 = 44.
    QTest::newRow("check open across midnight")
        << QDateTime(day, QTime(23, 58)) << QDateTime(day.addDays(1), QTime(0, 3))
        << QStringList{"16.06.2024  Geburtstag: Hans Meier (44.)", "15.06.2024 23:59 Termin: Spätzug",
                       "16.06.2024  Termin: Sonntag", "16.06.2024 00:10 Termin: Frühzug"};
}

void TestAlarmStartup::firstRunCoversTheTimeTheCheckStayedOpen()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, checkClosed);
    QFETCH(QStringList, windows);

    StartedWindow w(start);
    // Both data rows share these dates; toLatin1 stores an umlaut as a single byte.
    writeFile(w.install.dataDir + QStringLiteral("dates.dtb"),
              QStringLiteral("Vorher|2024-06-15|11:59||||||\r\n"
                             "Mittag|2024-06-15|12:00||||||\r\n"
                             "Zahnarzt|2024-06-15|12:03||||||\r\n"
                             "Später|2024-06-15|12:16||||||\r\n"
                             "Spätzug|2024-06-15|23:59||||||\r\n"
                             "Sonntag|2024-06-16|||||||\r\n"
                             "Frühzug|2024-06-16|00:10||||||\r\n"
                             "Mittags|2024-06-16|12:00||||||\r\n")
                  .toLatin1());
    writeFile(w.install.dataDir + QStringLiteral("contacts.dtb"),
              RecordRows::contactLine("Meier",
                                      {{ContactRecord::Firstname, "Hans"}, {ContactRecord::Birthday, "1980-06-16"}}));
    // The user leaves the start-up's check on screen for a while.
    w.eventCheckDialogs.onShown = [&](QDialog *dialog) {
        // The clock has to move before reject(), because closing the dialog lets the start-up go
        // on to the alarm's first run.
        w.clock.set(checkClosed);
        dialog->reject();
    };
    QVERIFY(w.start());
    QCOMPARE(w.eventCheckDialogs.answered, QStringList{"OKBottomDlgEreignisCheck"});
    QVERIFY(w.form->alarmSwitch().alarm().isOn());

    QStringList shown;
    // The texts are collected in the order the windows were opened, so the comparison below checks
    // that order too.
    for (const auto &window : w.form->alarmSwitch().alarmWindows().windows()) {
        shown << window->findChild<QLabel *>(QStringLiteral("LabelAlarmAnzeigeDatumWert"))->text() + QLatin1Char(' ')
                + window->findChild<QLabel *>(QStringLiteral("LabelAlarmAnzeigeZeitWert"))->text() + QLatin1Char(' ')
                + window->findChild<QPlainTextEdit *>(QStringLiteral("MemoAlarmAnzeigeThema"))->toPlainText();
    }
    QCOMPARE(shown, windows);
    QVERIFY2(w.unexpectedQuestions().isEmpty(), qPrintable(w.unexpectedQuestions()));
}

QTEST_MAIN(TestAlarmStartup)
#include "tst_alarmstartup.moc"
