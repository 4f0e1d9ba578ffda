#include "app/appstate.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/daterecord.h"
#include "dates/widgets/datesview.h"
#include "platform/files.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>

using CF = ContactRecord::Field;
using DF = DateRecord::Field;

// The export and import commands as the user reaches them: menu items and buttons, the busy
// bracket, the status bar, the focus and the opening of the written file.
class TestExportCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest calls this before each test function and again before each data row, so both
    // single-date rows get their own window.
    void init();
    void cleanup();
    void mailCsvIsOpenedAfterTheBracket();
    void unopenedCsvShowsItsMessage();
    void importAddsContactsAndEnablesTheSave();
    void contactsWorkbookFocusesTheActiveView();
    void datesTextFilesAndTaskList();
    void singleDateCommandsNeedASelection_data();
    void singleDateCommandsNeedASelection();
    void clipboardHoldsPlainTextAndHtml();
    void datesWorkbook();

private:
    // findChild gives null for an unknown name and the callers trigger the result at once, so the
    // names must match the object names of the actions exactly.
    QAction *menuItem(const char *name) { return form()->findChild<QAction *>(QString::fromLatin1(name)); }
    TForm1 *form() { return s->form; }
    QString status() { return form()->statusText(); }
    QString message(Msg n) { return form()->messages()[n]; }
    void setContacts(const std::vector<ListRow> &rows);
    void setDates(const std::vector<ListRow> &rows);

    // Members are destroyed in reverse order: the shell goes before the window, as in cleanup(),
    // and the temporary folder goes last.
    QTemporaryDir m_tmp;
    std::unique_ptr<StartedWindow> s;
    std::unique_ptr<TestShell> m_shell;
};

void TestExportCommands::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // Qt takes its temporary path from TMPDIR on Unix, so temporary files land in this folder and
    // vanish with it. The validity check comes first because an invalid folder has no usable path.
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
}

void TestExportCommands::init()
{
    s = std::make_unique<StartedWindow>();
    QVERIFY(s->start());
    m_shell = std::make_unique<TestShell>();
}

// QVERIFY2 returns from the function when it fails. Moving the window into a local first means it
// is destroyed on that path too, and the next test does not inherit it.
void TestExportCommands::cleanup()
{
    m_shell.reset();
    const std::unique_ptr<StartedWindow> window = std::move(s);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

// Selects row 0 without looking at the size, so callers pass at least one contact. setDates()
// below also takes an empty list and then selects nothing (-1).
void TestExportCommands::setContacts(const std::vector<ListRow> &rows)
{
    ListTable &table = form()->contactsView()->table();
    table.setRows(rows);
    table.setSelectedIndex(0);
}

void TestExportCommands::setDates(const std::vector<ListRow> &rows)
{
    ListTable &table = form()->datesView()->table();
    table.setRows(rows);
    table.setSelectedIndex(rows.empty() ? -1 : 0);
}

void TestExportCommands::mailCsvIsOpenedAfterTheBracket()
{
    setContacts(
        {RecordRows::record(ContactRecord::FieldCount,
                            {{CF::LastnameOrCompany, "Weiß"}, {CF::Firstname, "Eva"}, {CF::EMailPrivate, "e@x.de"}})});
    const QString path = form()->settings().ContactsCsvPath;
    // Set from inside open(), at the moment the file is handed over. Reading ButtonsEnabled after
    // the command would show just the end state and say nothing about the order.
    bool bracketClosedWhenOpened = false;
    struct OpeningShell final : Shell
    {
        std::function<void()> onOpen;
        bool open(const QString &) override
        {
            onOpen();
            return true;
        }
    } shell;
    shell.onOpen = [&] { bracketClosedWhenOpened = form()->state().ButtonsEnabled; };
    Services::setShell(&shell);
    s->boxes->setNextAnswer(false);
    menuItem("MenuKontaktListeExportCSVMail")->trigger();
    // The shell above lives on this stack frame, so the fixture's shell is put back before the
    // first check: a failing check returns at once and would leave Services pointing at a dead
    // object.
    Services::setShell(m_shell.get());
    QVERIFY(bracketClosedWhenOpened);
    // The umlauts and ß are expected as single Latin-1 bytes, here ß as 0xDF, not as two UTF-8
    // bytes. The first name comes before the last name.
    QCOMPARE(Files::readAll(path), QByteArray("Vorname;Nachname;E-Mail-Adresse\r\nEva;Wei\xdf;e@x.de\r\n"));
    QCOMPARE(status(), "Mail-Datensätze erfolgreich nach " + path + " gespeichert!");
    QCOMPARE(QApplication::focusWidget(), form()->contactsView()->list());
}

void TestExportCommands::unopenedCsvShowsItsMessage()
{
    setContacts({RecordRows::record(ContactRecord::FieldCount, {{CF::LastnameOrCompany, "Abel"}})});
    // The shell still records the path but reports failure. The command must then show its
    // message, and the path recorded must be the one from the settings.
    m_shell->result = false;
    s->boxes->setNextAnswer(false);
    menuItem("MenuKontaktListeExportCSVMyPhoneExplorer")->trigger();
    QCOMPARE(s->boxes->texts().last(), message(Msg::FileShowFailed));
    QCOMPARE(m_shell->opened, QStringList{form()->settings().ContactsCsvPath});
}

// One contact is there and two come in. The rows end up in name order, Abel, Meier, Zander, so the
// contact imported last, Ben Abel, is found at index 0 and not at the end.
void TestExportCommands::importAddsContactsAndEnablesTheSave()
{
    setContacts({RecordRows::record(ContactRecord::FieldCount, {{CF::LastnameOrCompany, "Meier"}})});
    const QString path = m_tmp.filePath("adressen.csv");
    Files::writeAtomically(path, "Vorname;Nachname;E-Mail\r\nAnna;Zander;a@x.de\r\nBen;Abel;b@x.de\r\n");
    s->boxes->setNextAnswer(true);
    s->dialogs->answers << path;
    menuItem("MenuKontaktListeImportCSVMail")->trigger();
    const ListTable &table = form()->contactsView()->table();
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.field(0, CF::EMailPrivate), QStringLiteral("b@x.de"));
    // The last one imported stays selected, and the panel shows it.
    QCOMPARE(table.selectedIndex(), 0);
    QCOMPARE(form()->findChild<QLineEdit *>("EditKontakteVorname")->text(), QStringLiteral("Ben"));
    QCOMPARE(form()->findChild<QLineEdit *>("EditKontakteNachnameFirma")->text(), QStringLiteral("Abel"));
    QCOMPARE(form()->findChild<QLineEdit *>("EditKontaktePrivatEMail")->text(), QStringLiteral("b@x.de"));
    // The table model and the visible list each have a selection, so both are checked: a list left
    // on the old row would disagree with the panel.
    const auto *list = static_cast<QTableView *>(form()->contactsView()->list());
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(form()->findChild<QLabel *>("LabelKontakteAnzahl")->text(), message(Msg::Count) + " 3");
    QVERIFY(form()->state().ContactsModified);
    QVERIFY(form()->findChild<QPushButton *>("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(status(), QStringLiteral("Import wurde durchgeführt."));
    QCOMPARE(s->boxes->texts().last(), message(Msg::ImportDone));
    QCOMPARE(s->dialogs->titles.size(), 1);
}

void TestExportCommands::contactsWorkbookFocusesTheActiveView()
{
    setContacts({RecordRows::record(ContactRecord::FieldCount, {{CF::LastnameOrCompany, "Abel"}})});
    // Contacts are exported while the dates view is up. The focus must return to the list of the
    // view on screen, not to the list that was exported.
    form()->ToolButtonTermineClick();
    s->boxes->setNextAnswer(false);
    form()->contactsView()->ButtonKontakteExportXLSClick();
    QCOMPARE(status(), QStringLiteral("Kontakte erfolgreich nach Excel exportiert!"));
    QCOMPARE(m_shell->opened.size(), 1);
    QVERIFY(QFileInfo(m_shell->opened.first()).fileName().startsWith("Kontakte-"));
    QCOMPARE(QApplication::focusWidget(), form()->datesView()->list());
    QVERIFY(form()->state().ButtonsEnabled);
}

void TestExportCommands::datesTextFilesAndTaskList()
{
    setDates({RecordRows::record(DateRecord::FieldCount, {{DF::Topic, "Arzt"}, {DF::DueDate, "2026-02-03"}})});
    const QString path = form()->settings().AllDatesTxtPath;
    menuItem("MenuTerminListeExportTXT")->trigger();
    // The due date 2026-02-03 is written as 03.02.2026 followed by a blank, and the record ends
    // with empty lines. The comparison covers the whole file, so a missing blank fails.
    QCOMPARE(Files::readAll(path), QByteArray("Thema: Arzt\r\nF\xe4lligkeitsdatum: 03.02.2026 \r\n\r\n\r\n"));
    QCOMPARE(status(), "Termine erfolgreich nach " + path + " gespeichert!");
    menuItem("MenuTerminListeAufgabenlisteErstellen")->trigger();
    // The task list goes to the same path as the text export. Matching the whole content shows
    // that the earlier text was replaced and not added to.
    QCOMPARE(Files::readAll(path), QByteArray("- Arzt (03.02.2026)\r\n"));
    QCOMPARE(status(), "Aufgaben erfolgreich nach " + path + " gespeichert!");
    QCOMPARE(m_shell->opened, QStringList({path, path}));

    // A folder in place of the file makes the write fail. The file has to go first, since mkpath
    // cannot make a folder where a file stands. After the failure nothing more is opened, so the
    // count stays at 2, and the buttons are usable again.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    menuItem("MenuTerminListeAufgabenlisteErstellen")->trigger();
    QCOMPARE(status(), QStringLiteral("Abbruch beim Export der Aufgaben!"));
    QCOMPARE(m_shell->opened.size(), 2);
    QVERIFY(form()->state().ButtonsEnabled);
}

void TestExportCommands::singleDateCommandsNeedASelection_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("text file") << "MenuTerminExportTXT";
    QTest::newRow("clipboard") << "MenuTerminZwischenablage";
}

void TestExportCommands::singleDateCommandsNeedASelection()
{
    QFETCH(QString, menu);
    setDates({RecordRows::record(DateRecord::FieldCount, {{DF::Topic, "Arzt"}})});
    // setDates() has selected row 0, so the selection is taken away again. The table still holds a
    // date: what is tested is the missing selection, not an empty list.
    form()->datesView()->table().setSelectedIndex(-1);
    const QString before = status();
    menuItem(qPrintable(menu))->trigger();
    // Comparing the whole list means exactly one box was shown.
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::NoDateSelected)});
    QVERIFY(!QFileInfo::exists(form()->settings().SingleDateTxtPath));
    QCOMPARE(status(), before);
}

void TestExportCommands::clipboardHoldsPlainTextAndHtml()
{
    form()->ToolButtonTermineClick();
    setDates({RecordRows::record(DateRecord::FieldCount, {{DF::Topic, "A & B"}, {DF::Contact, "Eva"}})});
    menuItem("MenuTerminZwischenablage")->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The same record in three forms: the plain text ends its lines with \n, the HTML uses <br>
    // and turns & into &amp;, and the file written further down has \r\n.
    QCOMPARE(data->text(), QStringLiteral("Thema: A & B\nKontakt: Eva\n\n"));
    QCOMPARE(data->html(), QStringLiteral("Thema: A &amp; B<br>Kontakt: Eva<br>"));
    QCOMPARE(status(), QStringLiteral("Termin erfolgreich in die Zwischenablage kopiert!"));

    menuItem("MenuTerminExportTXT")->trigger();
    const QString path = form()->settings().SingleDateTxtPath;
    QCOMPARE(Files::readAll(path), QByteArray("Thema: A & B\r\nKontakt: Eva\r\n\r\n"));
    QCOMPARE(status(), "Termin erfolgreich nach " + path + " gespeichert!");
}

void TestExportCommands::datesWorkbook()
{
    // Tildes separate the stored parts. "~Termin~~Aufgabe~" becomes "Termin, Aufgabe" without
    // empty entries, while in the description each tilde turns into a line break inside the cell.
    setDates({RecordRows::record(
        DateRecord::FieldCount,
        {{DF::Topic, "Arzt"}, {DF::Categories, "~Termin~~Aufgabe~"}, {DF::Description, "eins~zwei"}})});
    menuItem("MenuTerminListeExportXLS")->trigger();
    QCOMPARE(status(), QStringLiteral("Termine erfolgreich nach Excel exportiert!"));
    QCOMPARE(m_shell->opened.size(), 1);
    const QJsonObject book = readWorkbook(m_shell->opened.first());
    QCOMPARE(book["sheets"].toArray().first().toString(), message(Msg::DatesSheetTitle));
    QStringList row2;
    // Collects the cells of row 2, where the single date lands. The comparison takes in the full
    // list, so a cell written for an empty field would fail it as well.
    for (const QJsonValue &c : book["cells"].toArray()) {
        if (c["row"].toInt() == 2)
            row2 << c["ref"].toString() + "=" + c["value"].toString();
    }
    QCOMPARE(row2, QStringList({"A2=Arzt", "G2=Termin, Aufgabe", "I2=eins\r\nzwei\r"}));
}

QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
