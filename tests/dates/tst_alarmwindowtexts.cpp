/*
 * Starts the program on a prepared install, switches the alarm on and reads the texts of the one
 * window that comes up. The data rows vary whether English is set before the start or chosen in
 * the settings afterwards, and whether the signal repeats. Language file, dates and configuration
 * are written before the start, and the language change comes before the alarm is switched on. The
 * checks go from the file's texts to a built-in one, then to the alarm's own values and the button
 * widths.
 */
#include "dates/widgets/alarmswitch.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "support/startedwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// The alarm windows, made one per alarm long after the start, speak the language file's words as
// every other window does.
class TestAlarmWindowTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alarmWindowTakesTheLanguageFile_data();
    void alarmWindowTakesTheLanguageFile();
};

namespace {

// A date due at 10:08 on the test clock's day: the first alarm run at 10:00 with ten minutes'
// lead shows it.
const QByteArray kDates = "Zahnarzt|2024-06-15|10:08||||||\r\n";

// A key is a child's object name plus .Caption, in a section named after the window; the window's
// title goes under the section name itself. CheckBoxAlarmAnzeigeTermin has no entry, which lets
// the test see a built-in text next to the replaced ones.
const QByteArray kEnglish = "[OKBottomDlgAlarmAnzeige]\r\n"
                            "OKBottomDlgAlarmAnzeige.Caption=Alarm (English)\r\n"
                            "LabelAlarmAnzeigeDatum.Caption=On:\r\n"
                            "LabelAlarmAnzeigeZeit.Caption=At:\r\n"
                            "ButtonAlarmAnzeigeOK.Caption=Done, put the alarm away\r\n"
                            "ButtonAlarmAnzeigeOeffnen.Caption=Open the record of the alarm\r\n"
                            "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten.Caption=Switch the repeated alarm "
                            "signal off for good\r\n";

// Searches by type and object name together, so a child of another type under that name counts as
// missing too. qFatal ends the whole test program; QVERIFY does not fit here, since it returns
// without a value.
template<class T> T *part(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

void TestAlarmWindowTexts::alarmWindowTakesTheLanguageFile_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("chooseEnglishInTheSettings");
    QTest::addColumn<bool>("repeatSignal");
    QTest::newRow("English from the start") << QByteArray("English") << false << false;
    QTest::newRow("English from the start, sound repeated") << QByteArray("English") << false << true;
    // The program comes up in German here, so the English words can reach the alarm window only
    // through the later choice in the settings.
    QTest::newRow("German at the start, then English chosen") << QByteArray("German") << true << false;
}

void TestAlarmWindowTexts::alarmWindowTakesTheLanguageFile()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, chooseEnglishInTheSettings);
    QFETCH(bool, repeatSignal);
    StartedWindow program;
    writeFile(program.install.programDir + QStringLiteral("language-english.ini"), kEnglish);
    writeFile(program.install.dataDir + QStringLiteral("dates.dtb"), kDates);
    // Ten minutes before 10:08 is 09:58, which has passed at 10:00, so the date is due at the
    // first run. Autostart is off, and the test itself switches the alarm on.
    program.install.writeConfig("[General]\r\nLanguage=" + language
                                + "\r\n[Files]\r\nContactsFile1=contacts.dtb\r\nDatesFile1=dates.dtb\r\n"
                                  "[Alarm]\r\nAutostartAlarm=0\r\nDatesAlarmActivated=1\r\nAlarmAudioSignal=1\r\n"
                                  "AlarmMinutesBefore=10\r\nAlarmAudioSignalRepeat="
                                + QByteArray(repeatSignal ? "1" : "0") + "\r\n");
    QVERIFY(program.start());
    TForm1 *form = program.form;
    if (chooseEnglishInTheSettings) {
        appWindows()
            .dialog<TOKBottomDlgKonfiguration>()
            ->findChild<QRadioButton *>(QStringLiteral("RadioButtonKonfigurationAllgemeinesSpracheEnglisch"))
            ->click();
        form->settingsController().ButtonGlobalWriteKonfigClick();
    }

    form->alarmSwitch().ButtonGlobalAlarmEinClick();
    const auto &windows = form->alarmSwitch().alarmWindows().windows();
    // Checked before front(), which is undefined on an empty list. The list keeps owning the
    // window; alarm only borrows it.
    QCOMPARE(windows.size(), size_t(1));
    TOKBottomDlgAlarmAnzeige *alarm = windows.front().get();
    // Widths and visibility are read further down and are settled only once the window is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(alarm));

    QCOMPARE(alarm->windowTitle(), QStringLiteral("Alarm (English)"));
    QCOMPARE(part<QLabel>(alarm, "LabelAlarmAnzeigeDatum")->text(), QStringLiteral("On:"));
    QCOMPARE(part<QLabel>(alarm, "LabelAlarmAnzeigeZeit")->text(), QStringLiteral("At:"));
    QCOMPARE(part<QPushButton>(alarm, "ButtonAlarmAnzeigeOK")->text(), QStringLiteral("Done, put the alarm away"));
    QCOMPARE(part<QPushButton>(alarm, "ButtonAlarmAnzeigeOeffnen")->text(),
             QStringLiteral("Open the record of the alarm"));
    QCOMPARE(part<QPushButton>(alarm, "ButtonAlarmAnzeigeAudioSignalRepeatAbschalten")->text(),
             QStringLiteral("Switch the repeated alarm signal off for good"));
    // A text the file does not hold stays built in.
    QCOMPARE(part<QCheckBox>(alarm, "CheckBoxAlarmAnzeigeTermin")->text(), QStringLiteral("Termin"));
    // The alarm's own values are not the file's: they come after its texts.
    QCOMPARE(part<QLabel>(alarm, "LabelAlarmAnzeigeDatumWert")->text(), QStringLiteral("15.06.2024"));
    QCOMPARE(part<QLabel>(alarm, "LabelAlarmAnzeigeZeitWert")->text(), QStringLiteral("10:08"));
    QCOMPARE(part<QPlainTextEdit>(alarm, "MemoAlarmAnzeigeThema")->toPlainText(),
             form->messages()[Msg::DateLabel] + QStringLiteral(": Zahnarzt"));
    // The window grows for the longer words.
    for (QPushButton *button : alarm->findChildren<QPushButton *>()) {
        // A layout does not size hidden buttons, so their width says nothing about the text.
        if (button->isVisible())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }
    // The button's text is compared above in all rows, but the button itself shows only where the
    // signal repeats, as in the second row.
    QCOMPARE(alarm->findChild<QPushButton *>("ButtonAlarmAnzeigeAudioSignalRepeatAbschalten")->isVisible(),
             repeatSignal);
    QCOMPARE(program.boxes->shown.size(), 0);

    form->alarmSwitch().ButtonGlobalAlarmAusClick();
}

QTEST_MAIN(TestAlarmWindowTexts)
#include "tst_alarmwindowtexts.moc"
