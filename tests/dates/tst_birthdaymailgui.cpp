/*
 * Runs the birthday mail command from the event-check result to the finished mail, on two fixed
 * contacts and a fixed day. The handler on the dialog answerer plays the user: runWithTicked deals
 * with the result dialog itself and hands the others to m_answer, which a test sets before the
 * run. The outcome is read from the opened mailto address, the fields of the internal mail window
 * or the message boxes. Windows, clock, shell and answerer are new for every test and are taken
 * down in a set order.
 */
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/eventcheckcommand.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgkontaktegeburtstagsmailvorlage.h"
#include "support/recordrows.h"
#include "support/testwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Monday, 16 March 2026: Anna's anniversary was yesterday (10th), her birthday is in two days
// (36th); Karl, deceased, has his birthday today and cannot be ticked.
const QDateTime kNow(QDate(2026, 3, 16), QTime(9, 0));

// Karl's two days, 16 and 17 March, lie between Anna's, 15 and 18 March. This fits the tests,
// where items 0 and 3 of the result list are both Anna's, the anniversary first and the birthday
// last.
void fillContacts(TForm1 *form)
{
    using C = ContactRecord;
    using RecordRows::record;
    form->contactsView()->table().setRows({
        record(C::FieldCount,
               {{C::LastnameOrCompany, "Muster"},
                {C::Firstname, "Anna"},
                {C::EMailPrivate, "anna@example.org"},
                {C::EMailBusiness, "a.muster@firma.example"},
                {C::Birthday, "1990-03-18"},
                {C::Anniversary, "2016-03-15"}}),
        record(C::FieldCount,
               {{C::LastnameOrCompany, "Muster"},
                {C::Firstname, "Karl"},
                {C::Birthday, "1940-03-16"},
                {C::DayOfDeath, "2001-03-17"}}),
    });
    form->settings().ContactsActivated = true;
}

// Does not return null: a missing child ends the test program, so callers use the result
// unchecked.
template<class T> T *part(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

// The birthday mail run from the event-check result: the template dialog per ticked person, then
// the desktop's mail program or the program's own mail window.
class TestBirthdayMailGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void twoTickedFirstCancelled();
    void internalMailWindowIsPrepared();
    void noneTicked();

private:
    TForm1 *form() const { return m_windows->form; }
    KonfigurationControls &settings() const { return form()->konfigurationControls(); }
    // Runs the check; in its result dialog ticks `items` and clicks "Geburtstags-Mail schreiben".
    void runWithTicked(const QList<int> &items);

    std::unique_ptr<TestWindows> m_windows;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<TestShell> m_shell;
    std::unique_ptr<TestDialogAnswerer> m_dialogs;
    // Answers the other dialogs of the run.
    std::function<void(QDialog *)> m_answer;
};

void TestBirthdayMailGui::init()
{
    m_windows = std::make_unique<TestWindows>(PortableInstall::WithDataDir);
    m_windows->create();
    m_clock = std::make_unique<TestClock>(kNow);
    m_shell = std::make_unique<TestShell>();
    m_dialogs = std::make_unique<TestDialogAnswerer>();
    fillContacts(form());
    // A bar stands for a line break, and placeholders are filled in whatever their upper and lower
    // case. For Anna's birthday the first template becomes "Hallo Anna,", an empty line and "zum
    // 36. alles Gute!", as 2026 - 1990 = 36.
    settings().BodyTemplates = {"Hallo [Firstname],||zum [AGE]. alles Gute!|", "Liebe [firstname] [LASTNAME]|#2", "",
                                "", ""};
    // The blanks and the ampersand have to be escaped in a mailto address, yet must appear
    // unchanged in the mail window.
    settings().Subject = "Happy Birthday & more";
    settings().MailAddressesCC = "cc@x.de";
    settings().MailAddressesBCC = "";
}

void TestBirthdayMailGui::cleanup()
{
    m_dialogs.reset();
    // Held by a local, the windows are freed on leaving the function, even when the check below
    // returns early. On the normal way out they go after the shell and the clock.
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
    m_shell.reset();
    m_clock.reset();
}

void TestBirthdayMailGui::runWithTicked(const QList<int> &items)
{
    // The handler is stored and outlives this call's arguments, so it keeps its own copy of items.
    // m_answer is looked up only when another dialog appears and must be set by then, as calling
    // an empty std::function throws.
    m_dialogs->onShown = [this, items](QDialog *dialog) {
        if (dialog->objectName() != QLatin1String("OKBottomDlgEreignisCheck")) {
            m_answer(dialog);
            return;
        }
        auto *list = part<QListWidget>(dialog, "CheckListBoxEreignisCheck");
        for (int item : items)
            list->item(item)->setCheckState(Qt::Checked);
        part<QPushButton>(dialog, "ButtonEreignisCheckEMail")->click();
        // click() calls directly connected slots before it returns, so the result dialog is closed
        // only after they have run.
        dialog->reject();
    };
    form()->eventCheck().ButtonGlobalEreignisCheckClick();
}

// The first template dialog is cancelled and the second accepted. Exactly one mail is opened, so
// cancelling drops that one mail and the run goes on.
void TestBirthdayMailGui::twoTickedFirstCancelled()
{
    settings().ExternalStandardMailProgram = true;
    QStringList titles;
    m_answer = [&titles](QDialog *dialog) {
        titles << dialog->windowTitle();
        if (titles.size() == 1) {
            dialog->reject();
            return;
        }
        auto *program = part<QComboBox>(dialog, "ComboBoxKontakteGeburtstagsMailVorlageMailProgramm");
        QCOMPARE(program->currentIndex(), 0); // the first-show default: the desktop's program
        part<QComboBox>(dialog, "ComboBoxKontakteGeburtstagsMailVorlageMailVorlage")->setCurrentIndex(1);
        // The dialog still shows the placeholders; the names appear only in the mail itself.
        QCOMPARE(part<QPlainTextEdit>(dialog, "MemoKontakteGeburtstagsMailVorlageMailVorlage")->toPlainText(),
                 QStringLiteral("Liebe [firstname] [LASTNAME]\n#2"));
        dialog->accept();
    };
    runWithTicked({0, 3});
    QCOMPARE(m_dialogs->answered,
             QStringList({"OKBottomDlgEreignisCheck", "OKBottomDlgKontakteGeburtstagsMailVorlage",
                          "OKBottomDlgKontakteGeburtstagsMailVorlage"}));
    QCOMPARE(titles, QStringList({"Geburtstags-Mail an Anna Muster", "Geburtstags-Mail an Anna Muster"}));
    // The private address comes before the business one, joined by a comma, and the empty BCC
    // keeps its key. In the body the line break becomes %0A and the number sign %23.
    QCOMPARE(m_shell->opened,
             QStringList{"mailto:anna@example.org,a.muster@firma.example?cc=cc@x.de&bcc=&subject=Happy%20Birthday%20"
                         "%26%20more&body=Liebe%20Anna%20Muster%0A%232"});
}

void TestBirthdayMailGui::internalMailWindowIsPrepared()
{
    settings().ExternalStandardMailProgram = false;
    TFormGeburtstagsMailIntern *window = appWindows().dialog<TFormGeburtstagsMailIntern>();
    QTemporaryDir files;
    writeFile(files.filePath("alt.txt"), "alt");
    m_windows->dialogs->answers << files.filePath("alt.txt");
    window->ButtonGeburtstagsMailInternDateiHinzufuegenClick();
    // Stands for an attachment left from earlier use. The run has to empty the list before the
    // window is shown, which the handler below checks with a size of 0.
    QCOMPARE(window->attachments().size(), 1);

    QStringList shown;
    m_answer = [&](QDialog *dialog) {
        shown << dialog->objectName();
        if (dialog->objectName() == QLatin1String("OKBottomDlgKontakteGeburtstagsMailVorlage")) {
            // Index 1 follows from the setting turned off above; with it on,
            // twoTickedFirstCancelled finds index 0.
            QCOMPARE(part<QComboBox>(dialog, "ComboBoxKontakteGeburtstagsMailVorlageMailProgramm")->currentIndex(), 1);
            QCOMPARE(part<QComboBox>(dialog, "ComboBoxKontakteGeburtstagsMailVorlageMailVorlage")->currentIndex(), 0);
            dialog->accept();
            return;
        }
        QCOMPARE(dialog->windowTitle(), form()->messages()[Msg::BirthdayMailCaption]);
        QCOMPARE(part<QLabel>(dialog, "LabelGeburtstagsMailInternStatus")->text(),
                 QStringLiteral("Status: -----------------------------"));
        QCOMPARE(part<QPushButton>(dialog, "ButtonGeburtstagsMailInternAbbrechen")->text(),
                 form()->messages()[Msg::MailWindowCancel]);
        QCOMPARE(part<QLineEdit>(dialog, "LabeledEditGeburtstagsMailInternAn")->text(),
                 QStringLiteral("anna@example.org,a.muster@firma.example"));
        QCOMPARE(part<QLineEdit>(dialog, "LabeledEditGeburtstagsMailInternKopie")->text(), QStringLiteral("cc@x.de"));
        QCOMPARE(part<QLineEdit>(dialog, "LabeledEditGeburtstagsMailInternBlindkopie")->text(), QString());
        QCOMPARE(part<QLineEdit>(dialog, "LabeledEditGeburtstagsMailInternBetreff")->text(),
                 QStringLiteral("Happy Birthday & more"));
        QCOMPARE(part<QPlainTextEdit>(dialog, "MemoGeburtstagsMailInternBody")->toPlainText(),
                 QStringLiteral("Hallo Anna,\n\nzum 36. alles Gute!\n"));
        QCOMPARE(window->attachments().size(), 0);
        dialog->reject();
    };
    runWithTicked({3});
    QCOMPARE(shown, QStringList({"OKBottomDlgKontakteGeburtstagsMailVorlage", "FormGeburtstagsMailIntern"}));
    QVERIFY(m_shell->opened.isEmpty());
}

// Any dialog besides the result dialog fails this test. The message boxes are compared as a whole
// list, so a second box would fail it too.
void TestBirthdayMailGui::noneTicked()
{
    m_answer = [](QDialog *dialog) { QFAIL(qPrintable("unexpected " + dialog->objectName())); };
    runWithTicked({});
    QCOMPARE(m_windows->boxes->texts(), QStringList{form()->messages()[Msg::NoBirthdayPersonsTicked]});
}

QTEST_MAIN(TestBirthdayMailGui)
#include "tst_birthdaymailgui.moc"
