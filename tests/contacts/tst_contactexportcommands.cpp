/*
 * Drives the main window's contact commands as a user would and compares what comes out: files on
 * disk, printed lines, status text, message boxes and opened paths. Before a test row, init()
 * writes three contacts, starts a window on them and installs a recording shell, a recording
 * printer and an answerer for the birthday options dialog. A test then queues its answers, sets
 * ticks or faults, triggers a command by its object name and checks the results. The order
 * matters: answers and faults must be in place before the trigger, because the questions are
 * answered while the command runs. cleanup() takes the helpers down before the window.
 */
#include "app/appstate.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/widgets/qtprinter.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"
#include "support/testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>

#include <unistd.h>

using F = ContactRecord::Field;

namespace {

// Keeps every job instead of printing; `fail` makes the next jobs fail as without a printer.
class TestPrinter final : public Printer
{
public:
    // Registers itself as the process-wide printer. The destructor clears that registration
    // whatever printer is set by then, so two of these must not overlap.
    TestPrinter() { Printing::setPrinter(this); }
    ~TestPrinter() override { Printing::setPrinter(nullptr); }
    void print(const QString &documentName, const QStringList &lines) override
    {
        // Throws before the job is stored, so a failed print leaves no entry in jobs.
        if (fail)
            throw PendrelError(QStringLiteral("no printer"));
        jobs.append({documentName, lines});
    }
    // Document name and printed lines, in the order the jobs arrived.
    QList<std::pair<QString, QStringList>> jobs;
    bool fail = false;
};

// Builds one line of the contacts file: FieldCount fields joined by '|', with the last name at
// position 0 and unnamed fields left empty. Values go in unescaped, so a '|' inside one would
// shift the fields after it.
QByteArray line(const QString &lastName, std::initializer_list<std::pair<F, QString>> fields = {})
{
    QStringList parts(ContactRecord::FieldCount);
    parts[0] = lastName;
    for (const auto &[field, value] : fields)
        parts[field] = value;
    return AnsiText::encode(parts.join(u'|')) + "\r\n";
}

// Three contacts, listed as Adam, Berg, Müller; Berg is hidden from exports.
QByteArray fixture()
{
    // The file order is the reverse of the listed order, so output that starts with Adam shows
    // that the commands follow the list and not the file. Dates are stored as year-month-day, and
    // a '~' in the notes stands for a line break: "Preis 5 €~zweite" is exported as two lines. Of
    // the three categories the export names two, as "Privat, Verwandtschaft". Berg and Müller
    // share 5 March, which tests the order within one day.
    return line("Müller",
                {{F::Firstname, "Jörg"},
                 {F::Street, "Hauptstraße 1"},
                 {F::PostalCode, "70173"},
                 {F::City, "Stuttgart"},
                 {F::PhonePrivate, "0711 1"},
                 {F::Birthday, "1976-03-05"},
                 {F::Notes, "Preis 5 €~zweite"},
                 {F::Categories, "~Verwandtschaft~~Fremd~~Privat~"}})
        + line("Berg",
               {{F::Firstname, "Eva"},
                {F::Salutation, "Frau"},
                {F::HideInExports, "x"},
                {F::Birthday, "2001-03-05"},
                {F::Anniversary, "2016-06-10"},
                {F::DayOfDeath, "2020-01-01"}})
        + line("Adam", {{F::Birthday, "1977-01-02"}, {F::MobilePrivate, "0170"}, {F::Notes, "<b>&"}});
}

// Expected file content from plain lines. It goes through the program's own encoder, so tests that
// care about the code page also compare literal bytes.
QByteArray lines(const QStringList &lines)
{
    return AnsiText::encodeLines(lines);
}

} // namespace

// The print, export and list commands in the main window: the questions and their order, the
// files on disk byte for byte, the printer's jobs, the status texts, the busy bracket, the
// focus and the shell's opening.
class TestContactExportCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row, so a row starts with a fresh window,
    // fresh files and empty recorders.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the test of the same name. It runs
    // before init(), while s is still null, so rows can't hold paths or messages taken from the
    // window.
    void exportOneWritesThePanelsBlock();
    void exportOneTakesTheNotesBeingTyped();
    void exportAll_data();
    void exportAll();
    void htmlPage_data();
    void htmlPage();
    void htmlPageFaultKeepsTheOldPage_data();
    void htmlPageFaultKeepsTheOldPage();
    void birthdayList_data();
    void birthdayList();
    void birthdayListOptionsStay();
    void anniversaryList();
    void printOneAndAll();
    void withoutSelection_data();
    void withoutSelection();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void failedOpeningKeepsTheSuccess_data();
    void failedOpeningKeepsTheSuccess();
    void failedPrinting();
    void exportInASharedFolder_data();
    void exportInASharedFolder();
    void desktopPrinterWithoutServer();
    void busyPointerWhileTheCommandWorks_data();
    void busyPointerWhileTheCommandWorks();

private:
    // This and the next three accessors reach through s and its form, so they may be used just
    // between init() and the point where cleanup() moves the window out.
    ListTable &table() { return s->form->contactsView()->table(); }
    QString message(Msg n) { return s->form->messages()[n]; }
    QString status() { return s->form->statusText(); }
    Settings &settings() { return s->form->settings(); }
    // Runs a menu command by its object name. The action is enabled first because QAction ignores
    // trigger() while it is disabled. If the name is unknown, QVERIFY2 records the failure and
    // leaves this helper before the null pointer is used; the calling test carries on with its
    // next line.
    void trigger(const QString &name)
    {
        auto *item = s->form->findChild<QAction *>(name);
        QVERIFY2(item, qPrintable(name));
        item->setEnabled(true);
        item->trigger();
    }
    // Selects by the caption shown in the list. Without a match the selection stays as it was;
    // with several matches the last one wins.
    void select(const QString &lastName)
    {
        for (int i = 0; i < table().rowCount(); ++i) {
            if (table().row(i).caption() == lastName)
                table().setSelectedIndex(i);
        }
    }
    // The window's focus widget, also while a dialog that just closed still holds the activation.
    bool listHasFocus() { return s->form->focusWidget() == s->form->contactsView()->list(); }
    // Queues answers in the order the questions will come: {true, false} says yes to the first and
    // no to the second. Tests that take their answers from a QList column run the same loop
    // themselves.
    void answer(std::initializer_list<bool> answers)
    {
        for (bool yes : answers)
            s->boxes->setNextAnswer(yes);
    }
    // Texts of the confirmation questions in the order shown. Notices and boxes with another title
    // are left out, and init() has already dropped those from the start of the window.
    QStringList questions()
    {
        QStringList texts;
        for (const auto &shown : s->boxes->shown) {
            if (shown.kind == u"question" && shown.title == message(Msg::Confirmation))
                texts << shown.text;
        }
        return texts;
    }

    // Created first and released last, because the helpers below serve commands that run inside
    // this window.
    std::unique_ptr<StartedWindow> s;
    std::unique_ptr<TestShell> shell;
    std::unique_ptr<TestPrinter> printer;
    // Answers the birthday options dialog, which it knows by the object name given in init(), and
    // records in answered the names it dealt with.
    std::unique_ptr<TestDialogAnswerer> options;
    // Ticks for the options dialog: option1 adds the age reached in the year, option2 the phone
    // number. They are read when the dialog appears, so a test may set them any time before the
    // trigger.
    bool option1 = false;
    bool option2 = false;
};

void TestContactExportCommands::init()
{
    option1 = option2 = false;
    // The ages in the expected lists count up to the year given here: born 1977 gives 2026 - 1977
    // = 49.
    s = std::make_unique<StartedWindow>(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // Has to be on disk before start(), since the window reads its contacts from the data folder;
    // the row count below confirms that it did.
    writeFile(s->install.dataDir + QStringLiteral("contacts.dtb"), fixture());
    QVERIFY(s->start());
    shell = std::make_unique<TestShell>();
    printer = std::make_unique<TestPrinter>();
    options = std::make_unique<TestDialogAnswerer>(QStringList{"OKBottomDlgGeburtstagslisteOption"});
    // Runs while the dialog is open. Both boxes are set whether ticked or not, so a tick left from
    // an earlier showing can't leak into this one, and the click then closes the dialog so that
    // the waiting command goes on.
    options->onShown = [this](QDialog *dialog) {
        dialog->findChild<QCheckBox *>("CheckBoxGeburtstagslisteOption1")->setChecked(option1);
        dialog->findChild<QCheckBox *>("CheckBoxGeburtstagslisteOption2")->setChecked(option2);
        dialog->findChild<QPushButton *>("ButtonGeburtstagslisteOption")->click();
    };
    QCOMPARE(table().rowCount(), 3);
    // Boxes from the start are dropped, so tests can compare the whole list with what their own
    // command showed.
    s->boxes->shown.clear();
}

void TestContactExportCommands::cleanup()
{
    // Switches the write fault off even when a failed check ended the test before it could do so
    // itself.
    Files::Testing::failWritesAfter(-1);
    options.reset();
    printer.reset();
    shell.reset();
    // Moving the window into a local destroys it at the end of this function even if the check
    // below returns early, and leaves s empty, so the next init() doesn't build a second window
    // beside the old one.
    const std::unique_ptr<StartedWindow> window = std::move(s);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

// A single contact is exported without a question and without a blank line after the block. The
// stored 1976-03-05 becomes 05.03.1976. Notes of several lines start below "Sonstiges:", while a
// single line stays beside it, as the next test shows.
void TestContactExportCommands::exportOneWritesThePanelsBlock()
{
    select("Müller");
    trigger("MenuKontaktExportTXT");
    const QString path = settings().SingleContactTxtPath;
    QCOMPARE(path, s->install.dataDir + "export-contact.txt");
    QCOMPARE(
        readFile(path),
        lines({"Jörg Müller", "Hauptstraße 1", "70173 Stuttgart", "Telefon (privat): 0711 1", "Geburtstag: 05.03.1976",
               "Sonstiges:", "Preis 5 €", "zweite", "Kategorie: Privat, Verwandtschaft"}));
    // Literal Windows-1252 bytes, FC for ü and 80 for €. The comparison above can't catch a wrong
    // code page, because both of its sides would go through the same encoder.
    QVERIFY(readFile(path).contains("M\xFCller"));
    QVERIFY(readFile(path).contains("5 \x80\r\n"));
    QCOMPARE(status(), "Kontakt erfolgreich nach " + path + " gespeichert!");
    QCOMPARE(shell->opened, QStringList{path});
    QVERIFY(s->form->state().ButtonsEnabled);
    QVERIFY(listHasFocus());
    QVERIFY(s->boxes->shown.isEmpty());
}

void TestContactExportCommands::exportOneTakesTheNotesBeingTyped()
{
    select("Adam");
    auto *memo = s->form->findChild<QTextEdit *>("MemoKontakteSonstiges");
    // Typing is imitated with the focus really in the memo. Focus arrives through the event loop,
    // so the next line waits for it instead of checking once.
    memo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(memo->hasFocus());
    memo->setPlainText(QStringLiteral("Neue Notiz"));
    // The handler itself, without the command table's commit: it writes the memo back first.
    s->form->contactsView()->ButtonKontakteKontaktExportTXTClick();
    QCOMPARE(readFile(settings().SingleContactTxtPath),
             lines({"Adam", "Mobil (privat): 0170", "Geburtstag: 02.01.1977", "Sonstiges: Neue Notiz"}));
    // The record in the table must have the new text too, not just the exported file.
    QCOMPARE(table().row(table().selectedIndex()).field(F::Notes), QStringLiteral("Neue Notiz"));
}

// whole is the answer to the first question, filter the answer to the second. With whole set, a
// block has the contact's details; without it, name and address remain, so Adam, who has no
// address, shrinks to his name. A blank line ends each block, the last one included, and the
// filter drops Berg.
void TestContactExportCommands::exportAll_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QStringList>("expected");
    const QStringList adam = {"Adam", "Mobil (privat): 0170", "Geburtstag: 02.01.1977", "Sonstiges: <b>&", ""};
    const QStringList berg = {
        "Frau", "Eva Berg", "Geburtstag: 05.03.2001", "Jahrestag: 10.06.2016", "Todestag: 01.01.2020", ""};
    const QStringList mueller = {"Jörg Müller",
                                 "Hauptstraße 1",
                                 "70173 Stuttgart",
                                 "Telefon (privat): 0711 1",
                                 "Geburtstag: 05.03.1976",
                                 "Sonstiges:",
                                 "Preis 5 €",
                                 "zweite",
                                 "Kategorie: Privat, Verwandtschaft",
                                 ""};
    QTest::newRow("whole, everyone") << true << false << QStringList{adam + berg + mueller};
    QTest::newRow("whole, filtered") << true << true << QStringList{adam + mueller};
    QTest::newRow("addresses, everyone")
        << false << false
        << QStringList{"Adam", "", "Frau", "Eva Berg", "", "Jörg Müller", "Hauptstraße 1", "70173 Stuttgart", ""};
    QTest::newRow("addresses, filtered") << false << true
                                         << QStringList{"Adam", "", "Jörg Müller", "Hauptstraße 1", "70173 Stuttgart",
                                                        ""};
}

void TestContactExportCommands::exportAll()
{
    QFETCH(bool, whole);
    QFETCH(bool, filter);
    QFETCH(QStringList, expected);
    answer({whole, filter});
    // Goes through the button on the contacts page; the menu item for the same export is used by
    // the tests for failures.
    s->form->findChild<QPushButton *>("ButtonKontakteExportTXT")->click();
    const QString path = settings().AllContactsTxtPath;
    QCOMPARE(readFile(path), lines(expected));
    QCOMPARE(questions(),
             (QStringList{message(Msg::ExportAllInformationQuestion), message(Msg::ExportFilterQuestion)}));
    QCOMPARE(status(), "Kontakte erfolgreich nach " + path + " gespeichert!");
    QCOMPARE(shell->opened, QStringList{path});
    QVERIFY(listHasFocus());
}

// expected names a reference page among the test data; filter is the answer to the one question
// asked.
void TestContactExportCommands::htmlPage_data()
{
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hidden left out") << true << "export-contacts-filtered.htm";
    QTest::newRow("everyone") << false << "export-contacts-all.htm";
}

// The page byte for byte as the export has always written it.
void TestContactExportCommands::htmlPage()
{
    QFETCH(bool, filter);
    QFETCH(QString, expected);
    answer({filter});
    trigger("MenuKontaktListeExportHTM");
    const QString path = settings().AllContactsHtmPath;
    const QByteArray page = readFile(path);
    QCOMPARE(page, readFile(testDataPath(expected)));
    // From here on the checks repeat single rules of the page, so that a mismatch is easier to
    // place: CRLF line ends, Windows-1252 bytes, a note's line break as <br>, and markup in a note
    // escaped.
    QVERIFY(page.startsWith("<html>\r\n<head>\r\n<title>Pendrel</title>\r\n"));
    QVERIFY(page.endsWith("</table>\r\n</center></div>\r\n<p>&nbsp;</p>\r\n</body>\r\n</html>\r\n"));
    QVERIFY(page.contains("size=\"2\">M\xFCller</font></td>\r\n"));
    QVERIFY(page.contains("size=\"2\">Preis 5 \x80<br>zweite</font></td>\r\n"));
    QVERIFY(page.contains("size=\"2\">&lt;b&gt;&amp;</font></td>\r\n"));
    QCOMPARE(page.contains("Berg"), !filter);
    // The grey blank cells come in fours, with one group more than there are contacts: two
    // contacts give 4 * 3 = 12, three give 4 * 4 = 16.
    QCOMPARE(page.count("<td bgcolor=\"#C0C0C0\">&nbsp;</td>"), 4 * (filter ? 3 : 4));
    QCOMPARE(questions(), QStringList{message(Msg::ExportFilterQuestion)});
    QCOMPARE(status(), QStringLiteral("Datensätze erfolgreich in Webdatei exportiert!"));
    QCOMPARE(shell->opened, QStringList{path});
    QVERIFY(listHasFocus());
}

// Months without an entry get no heading. Berg is listed although hidden from exports, and has no
// phone number to show. For 2026 the ages are Adam 49, Berg 25 and Müller 50; with all set to
// false, 49 is dropped and the January heading goes with it. Without the year option the question
// isn't asked, so all has no effect in those rows.
void TestContactExportCommands::birthdayList_data()
{
    QTest::addColumn<bool>("withYear");
    QTest::addColumn<bool>("withPhones");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no options") << false << false << true
                                << QStringList{"Geburtstagsliste",
                                               "",
                                               "Januar",
                                               "",
                                               "02.01. Adam (1977)",
                                               "",
                                               "März",
                                               "",
                                               "05.03. Eva Berg (2001) (verstorben)",
                                               "05.03. Jörg Müller (1976)"};
    QTest::newRow("phones") << false << true << true
                            << QStringList{"Geburtstagsliste",
                                           "",
                                           "Januar",
                                           "",
                                           "02.01. Adam (1977) (Tel. 0170)",
                                           "",
                                           "März",
                                           "",
                                           "05.03. Eva Berg (2001) (verstorben)",
                                           "05.03. Jörg Müller (1976) (Tel. 0711 1)"};
    QTest::newRow("year, all") << true << false << true
                               << QStringList{"Geburtstagsliste",
                                              "",
                                              "Januar",
                                              "",
                                              "02.01. Adam (1977) (49. in 2026)",
                                              "",
                                              "März",
                                              "",
                                              "05.03. Eva Berg (2001) (25. in 2026) (verstorben)",
                                              "05.03. Jörg Müller (1976) (50. in 2026)"};
    QTest::newRow("year, round only") << true << true << false
                                      << QStringList{"Geburtstagsliste",
                                                     "",
                                                     "März",
                                                     "",
                                                     "05.03. Eva Berg (2001) (25. in 2026) (verstorben)",
                                                     "05.03. Jörg Müller (1976) (50. in 2026) (Tel. 0711 1)"};
}

// The options dialog comes first and the question about all birthdays follows, if the year was
// ticked. The grid checked at the end has its four rows in the round-only case as well, where the
// file lists two people.
void TestContactExportCommands::birthdayList()
{
    QFETCH(bool, withYear);
    QFETCH(bool, withPhones);
    QFETCH(bool, all);
    QFETCH(QStringList, expected);
    option1 = withYear;
    option2 = withPhones;
    // Queued just when the question will come; the check of questions() below covers both cases.
    if (withYear)
        answer({all});
    s->form->findChild<QPushButton *>("ButtonKontakteGeburtstagsliste")->click();
    const QString path = settings().BirthdayListPath;
    QCOMPARE(readFile(path), lines(expected));
    QCOMPARE(options->answered, QStringList{"OKBottomDlgGeburtstagslisteOption"});
    QCOMPARE(questions(), withYear ? QStringList{message(Msg::AllBirthdaysQuestion)} : QStringList());
    QCOMPARE(status(), "Geburtstagsliste wurde erfolgreich erstellt und nach " + path + " gespeichert!");
    QCOMPARE(shell->opened, QStringList{path});
    QVERIFY(s->form->state().ButtonsEnabled);
    QVERIFY(listHasFocus());
    // The grid keeps the list: a header row and the three contacts.
    QCOMPARE(s->form->contactsView()->birthdayGrid().RowCount(), 4);
}

void TestContactExportCommands::birthdayListOptionsStay()
{
    // The year option stays off, so neither run asks a question and no answer has to be queued.
    option2 = true;
    trigger("MenuKontaktListeGeburtstagslisteErstellen");
    // Closed by its close box the next time: the ticks still count.
    options->onShown = [](QDialog *dialog) { dialog->reject(); };
    trigger("MenuKontaktListeGeburtstagslisteErstellen");
    QVERIFY(readFile(settings().BirthdayListPath).contains("(Tel. 0170)"));
}

// Berg has the one anniversary in the fixture: 2026 - 2016 = 10. Ten years count as round, so both
// answers give the same file. The shown boxes aren't cleared between the two runs, which is why
// the question is expected twice, and this list opens no options dialog.
void TestContactExportCommands::anniversaryList()
{
    for (const bool all : {true, false}) {
        answer({all});
        trigger("MenuKontaktListeJahrestagslisteErstellen");
        const QString path = settings().AnniversaryListPath;
        QCOMPARE(readFile(path),
                 lines({"Jahrestagsliste", "", "Juni", "", "10.06. Eva Berg (2016) (10. in 2026) (verstorben)"}));
        QCOMPARE(status(), "Jahrestagsliste wurde erfolgreich erstellt und nach " + path + " gespeichert!");
    }
    QCOMPARE(questions(), QStringList(2, message(Msg::AllAnniversariesQuestion)));
    QVERIFY(options->answered.isEmpty());
}

// Berg prints on request although hidden from exports, and is in the second job because the filter
// question is answered with no. The single print writes dates as 05.03.2001, the print of all
// contacts keeps the stored form 2001-03-05.
void TestContactExportCommands::printOneAndAll()
{
    select("Berg");
    trigger("MenuKontaktDrucken");
    QCOMPARE(status(), QStringLiteral("Kontakt erfolgreich ausgedruckt!"));
    answer({false});
    trigger("MenuKontaktListeDrucken");
    QCOMPARE(status(), QStringLiteral("Kontakte erfolgreich ausgedruckt!"));
    // Checked before the jobs are indexed below; on a mismatch QCOMPARE leaves the test.
    QCOMPARE(printer->jobs.size(), 2);
    QCOMPARE(printer->jobs[0].first, QStringLiteral("Contact"));
    QCOMPARE(
        printer->jobs[0].second,
        (QStringList{"Frau", "Eva Berg", "Geburtstag: 05.03.2001", "Jahrestag: 10.06.2016", "Todestag: 01.01.2020"}));
    QCOMPARE(printer->jobs[1].first, QStringLiteral("Contacts"));
    // The first ten lines cover Adam's four, the blank line after them and Berg's five.
    QCOMPARE(printer->jobs[1].second.mid(0, 10),
             (QStringList{"Adam", "Mobil (privat): 0170", "Geburtstag: 1977-01-02", "Sonstiges: <b>&", "", "Frau",
                          "Eva Berg", "Geburtstag: 2001-03-05", "Jahrestag: 2016-06-10", "Todestag: 2020-01-01"}));
    QCOMPARE(questions(), QStringList{message(Msg::ExportFilterQuestion)});
    QVERIFY(listHasFocus());
}

void TestContactExportCommands::withoutSelection_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("print one") << "MenuKontaktDrucken";
    QTest::newRow("export one") << "MenuKontaktExportTXT";
}

void TestContactExportCommands::withoutSelection()
{
    QFETCH(QString, item);
    // An index of -1 means that no row is selected.
    table().setSelectedIndex(-1);
    // A marker text: if it is still there afterwards, the command set no status of its own.
    s->form->setStatusText(QStringLiteral("vorher"));
    trigger(item);
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::NoContactSelected)});
    QCOMPARE(status(), QStringLiteral("vorher"));
    QVERIFY(printer->jobs.isEmpty());
    QVERIFY(!Files::exists(settings().SingleContactTxtPath));
    QVERIFY(shell->opened.isEmpty());
    QVERIFY(listHasFocus());
}

// pathKey stands for a path that can be looked up only once the window exists, which is after this
// function has run. answers must match the questions the command asks, in their order; an empty
// list means it asks none. failure is compared letter for letter with the status line.
void TestContactExportCommands::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("pathKey");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("failure");
    QTest::newRow("export one") << "MenuKontaktExportTXT"
                                << "one" << QList<bool>{} << "Abbruch beim Export des Kontakts!";
    QTest::newRow("export all") << "MenuKontaktListeExportTXT"
                                << "all" << QList<bool>{true, false} << "Abbruch beim Export der Kontakte!";
    QTest::newRow("html") << "MenuKontaktListeExportHTM"
                          << "htm" << QList<bool>{false} << "Abbruch beim Export der Datensätze!";
    QTest::newRow("birthdays") << "MenuKontaktListeGeburtstagslisteErstellen"
                               << "birthdays" << QList<bool>{} << "Abbruch beim Erzeugen der Geburtsatgsliste!";
    QTest::newRow("anniversaries") << "MenuKontaktListeJahrestagslisteErstellen"
                                   << "anniversaries" << QList<bool>{true}
                                   << "Abbruch beim Erzeugen der Jahrestagsliste!";
}

// A write that breaks off must leave the previous export as it was, open nothing and give the
// window back ready for use.
void TestContactExportCommands::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, item);
    QFETCH(QString, pathKey);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, failure);
    const QMap<QString, QString> paths = {
        {"one", settings().SingleContactTxtPath},
        {"all", settings().AllContactsTxtPath},
        {"htm", settings().AllContactsHtmPath},
        {"birthdays", settings().BirthdayListPath},
        {"anniversaries", settings().AnniversaryListPath},
    };
    const QString path = paths.value(pathKey);
    writeFile(path, "earlier export\r\n");
    select("Adam");
    for (bool yes : answers)
        s->boxes->setNextAnswer(yes);
    // Set after the test's own writeFile(), which must succeed, and switched off straight after
    // the command.
    Files::Testing::failWritesAfter(10);
    trigger(item);
    Files::Testing::failWritesAfter(-1);
    QCOMPARE(status(), failure);
    QCOMPARE(readFile(path), QByteArray("earlier export\r\n"));
    QVERIFY(s->form->state().ButtonsEnabled);
    // Looks at a real button as well as the flag, so a flag that was reset without the widgets
    // following would show.
    QVERIFY(s->form->findChild<QPushButton *>("ButtonKontakteNeuerKontakt")->isEnabled());
    QVERIFY(shell->opened.isEmpty());
    QVERIFY(listHasFocus());
}

void TestContactExportCommands::htmlPageFaultKeepsTheOldPage_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("the disk fills while the page is written") << false;
    QTest::newRow("a folder where the page goes") << true;
}

// Real faults of a page larger than what a write gathers before it goes to disk: the old page
// stays whole, nothing is left beside it, and the log names the file and the reason.
void TestContactExportCommands::htmlPageFaultKeepsTheOldPage()
{
    QFETCH(bool, folderInItsPlace);
    const QString path = settings().AllContactsHtmPath;
    // In the folder case the export path is itself a directory, so the content to be kept lies in
    // a file inside it.
    const QString kept = folderInItsPlace ? path + "/kept.htm" : path;
    if (folderInItsPlace)
        QVERIFY(QDir().mkpath(path));
    writeFile(kept, "earlier page\r\n");
    // The notes alone make 1000 * 2000 = 2,000,000 characters, well above the limit of 1 << 20 =
    // 1,048,576 set below, so the fault strikes in the middle of the page.
    for (int i = 0; i < 1000; ++i)
        table().appendRow(RecordRows::record(ContactRecord::FieldCount,
                                             {{F::LastnameOrCompany, "Zeile"}, {F::Notes, QString(2000, u'n')}}));
    // The system's texts for the two errors, a directory in the way and a file beyond the size
    // limit.
    const QString reason = folderInItsPlace ? "Is a directory" : "File too large";
    // Has to be announced before the command runs; if no matching warning comes, the test fails.
    // The path is escaped because its dots would otherwise match any character, and the final $
    // demands that the reason ends the message.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Abbruch beim Export der Datensätze! .*"
                                                + QRegularExpression::escape(path + ": " + reason) + "$",
                                            QRegularExpression::DotMatchesEverythingOption));
    answer({false});
    {
        // Limited to this block, so the checks after it run without the limit. Both rows run under
        // it, and the folder row must still report the directory as the reason.
        FileSizeLimit fullDisk(1 << 20);
        trigger("MenuKontaktListeExportHTM");
    }
    QCOMPARE(status(), "Abbruch beim Export der Datensätze!");
    QCOMPARE(readFile(kept), QByteArray("earlier page\r\n"));
    // Looks for temporary files left beside the page, hidden ones included.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.pendrel-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    QVERIFY(s->form->state().ButtonsEnabled);
    QVERIFY(shell->opened.isEmpty());
    QVERIFY(listHasFocus());
}

void TestContactExportCommands::exportInASharedFolder_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("a new file") << "none";
    QTest::newRow("the user's own link") << "own";
    QTest::newRow("another user's link") << "other";
}

// An export path in a folder every user may write to, as /tmp: a new export is for the user's
// eyes only, the user's own link is written through, and another user's link is not followed.
void TestContactExportCommands::exportInASharedFolder()
{
    QFETCH(QString, link);
    const QString shared = s->install.root.filePath("tmp");
    QVERIFY(makeSharedFolder(shared));
    const QString path = shared + "/export-contacts.txt";
    const QString target = s->install.root.filePath("ziel.txt");
    writeFile(target, "earlier\r\n");
    // Mode 0644 tells the two successful cases apart later: a file written through the link keeps
    // it, a new export gets 0600.
    QVERIFY(QFile::setPermissions(
        target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Both links lead to the same target and differ just in who owns the link.
    if (link != "none")
        QVERIFY(makeLink(target, path, link == "own" ? ::geteuid() : kOtherUser));
    settings().AllContactsTxtPath = path;
    answer({true, false});
    {
        // With this umask an ordinary new file would get 0666 & ~022 = 0644, so the 0600 expected
        // below has to come from the export itself.
        const Umask umask(022);
        trigger("MenuKontaktListeExportTXT");
    }
    // The refused link must still be there and its target unchanged; a replaced link would also be
    // a way of writing there. The checks after this block are for a successful export.
    if (link == "other") {
        QCOMPARE(status(), "Abbruch beim Export der Kontakte!");
        QCOMPARE(readFile(target), QByteArray("earlier\r\n"));
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(shell->opened.isEmpty());
        return;
    }
    // The content lands in the link's target, but status and shell name the path from the
    // settings.
    const QString written = link == "own" ? target : path;
    QVERIFY(readFile(written).contains("Adam"));
    QCOMPARE(fileMode(written), link == "own" ? 0644 : 0600);
    QCOMPARE(status(), "Kontakte erfolgreich nach " + path + " gespeichert!");
    QCOMPARE(shell->opened, QStringList{path});
}

// success is just the start of the status text, because in most rows the path follows and is not
// known here. notice holds a Msg as an int and is turned back when it is compared.
void TestContactExportCommands::failedOpeningKeepsTheSuccess_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("notice");
    QTest::addColumn<QString>("success");
    QTest::newRow("export one") << "MenuKontaktExportTXT" << QList<bool>{} << int(Msg::FileShowFailed)
                                << "Kontakt erfolgreich nach";
    QTest::newRow("export all") << "MenuKontaktListeExportTXT" << QList<bool>{true, true} << int(Msg::FileShowFailed)
                                << "Kontakte erfolgreich nach";
    QTest::newRow("html") << "MenuKontaktListeExportHTM" << QList<bool>{true} << int(Msg::FileShowFailed)
                          << "Datensätze erfolgreich in Webdatei exportiert!";
    QTest::newRow("birthdays") << "MenuKontaktListeGeburtstagslisteErstellen" << QList<bool>{}
                               << int(Msg::BirthdayListShowFailed) << "Geburtstagsliste wurde erfolgreich";
    QTest::newRow("anniversaries") << "MenuKontaktListeJahrestagslisteErstellen" << QList<bool>{false}
                                   << int(Msg::AnniversaryListShowFailed) << "Jahrestagsliste wurde erfolgreich";
}

void TestContactExportCommands::failedOpeningKeepsTheSuccess()
{
    QFETCH(QString, item);
    QFETCH(QList<bool>, answers);
    QFETCH(int, notice);
    QFETCH(QString, success);
    select("Adam");
    for (bool yes : answers)
        s->boxes->setNextAnswer(yes);
    // The shell now reports failure but still records the path, so the test can see that opening
    // was tried once and that the file was there.
    shell->result = false;
    trigger(item);
    QCOMPARE(shell->opened.size(), 1);
    QVERIFY(Files::exists(shell->opened.first()));
    QVERIFY2(status().startsWith(success), qPrintable(status()));
    // The notice about the failed opening comes after any questions, so it is the last box; the
    // status keeps reporting the successful write.
    QCOMPARE(s->boxes->shown.last().kind, QStringLiteral("notice"));
    QCOMPARE(s->boxes->shown.last().text, message(Msg(notice)));
}

// The fault stays on for both commands. The error thrown by the printer must end in a status text,
// with the buttons and the focus given back.
void TestContactExportCommands::failedPrinting()
{
    printer->fail = true;
    select("Adam");
    trigger("MenuKontaktDrucken");
    QCOMPARE(status(), QStringLiteral("Abbruch beim Drucken des Kontakts!"));
    answer({false});
    trigger("MenuKontaktListeDrucken");
    QCOMPARE(status(), QStringLiteral("Abbruch beim Drucken der Kontakte!"));
    QVERIFY(s->form->state().ButtonsEnabled);
    QVERIFY(listHasFocus());
}

void TestContactExportCommands::desktopPrinterWithoutServer()
{
    QtPrinter desktop;
    Printing::setPrinter(&desktop);
    select("Adam");
    trigger("MenuKontaktDrucken");
    // Put back before the first check, since a failing check returns at once and the registration
    // would then point to a printer that no longer exists.
    Printing::setPrinter(printer.get());
    QCOMPARE(status(), QStringLiteral("Abbruch beim Drucken des Kontakts!"));
    QVERIFY(s->form->state().ButtonsEnabled);
    QVERIFY(s->form->findChild<QPushButton *>("ButtonKontakteNeuerKontakt")->isEnabled());
    QVERIFY(listHasFocus());
}

void TestContactExportCommands::busyPointerWhileTheCommandWorks_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("written") << false;
    QTest::newRow("the write fails") << true;
}

// A long export shows the busy pointer from its start to its end, whichever way it ends; the
// options dialog it waits for shows the ordinary one.
void TestContactExportCommands::busyPointerWhileTheCommandWorks()
{
    QFETCH(bool, fails);
    QList<int> seen;
    // Called while a question or the dialog is open, the one moment when a test can look at the
    // pointer in the middle of a command. A value of -1 means that no override pointer is set.
    const auto seeWhileAsked = [&] { seen << overridePointer(); };
    // Set once for both commands below; cleanup() switches it off.
    if (fails)
        Files::Testing::failWritesAfter(10);

    s->boxes->setNextAnswer(false, seeWhileAsked);
    trigger("MenuKontaktListeExportHTM");
    QCOMPARE(status(),
             fails ? "Abbruch beim Export der Datensätze!" : "Datensätze erfolgreich in Webdatei exportiert!");
    QCOMPARE(overridePointer(), -1);

    // Ticking the year makes the birthday command ask its question after the dialog, which gives a
    // look at the pointer once work has resumed.
    option1 = true;
    // The capture copies the handler from init() before the assignment replaces it, so the dialog
    // is still ticked and closed after the pointer was noted.
    options->onShown = [&, answer = options->onShown](QDialog *dialog) {
        seeWhileAsked();
        answer(dialog);
    };
    s->boxes->setNextAnswer(true, seeWhileAsked);
    trigger("MenuKontaktListeGeburtstagslisteErstellen");
    QVERIFY2(status().startsWith(fails ? "Abbruch beim Erzeugen" : "Geburtstagsliste wurde erfolgreich"),
             qPrintable(status()));
    QCOMPARE(overridePointer(), -1);

    // In order: the question of the page export, the options dialog, and the question of the
    // birthday list. The busy pointer has to give way for the dialog and then come back.
    QCOMPARE(seen, (QList<int>{int(Qt::WaitCursor), -1, int(Qt::WaitCursor)}));
}

// Written out in place of QTEST_MAIN, so that the environment is set before the application object
// exists. The include after it is needed because the test class with its Q_OBJECT is declared in a
// .cpp file.
int main(int argc, char **argv)
{
    // Before the first printer query: no CUPS server listens there, so the desktop printer finds none.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/pendrel-cups.sock"));
    QApplication app(argc, argv);
    TestContactExportCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_contactexportcommands.moc"
