/*
 * Drives the shown main window the way a user does, with clicks, keys and commands, and checks
 * which contact or date each command acts on. For every data row, init() writes fresh data files
 * and starts a new window, and cleanup() takes it down again. Most tests run for both lists: a
 * "list" string picks the table, view and edit field through small helpers. A test clicks a row,
 * runs a command by its object name, and often queues a callback that changes the selection while
 * a question or file dialog is open. Afterwards it compares rows, panel, messages and modified
 * flags.
 */
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "dates/alarmengine.h"
#include "dates/daterecord.h"
#include "dates/widgets/alarmswitch.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "dates/widgets/recordselector.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"
#include "support/testjpeg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

using C = ContactRecord;
using D = DateRecord;
using RecordRows::contactLine;

namespace {

// A line of the dates data file ("|").
QByteArray dateLine(const QByteArray &topic, const QByteArray &dueDate, const QByteArray &dueTime)
{
    // All fields start empty, so the join gives FieldCount - 1 separators whatever is filled in.
    // Only the three fields set here carry text.
    QList<QByteArray> parts(D::FieldCount);
    parts[D::Topic] = topic;
    parts[D::DueDate] = dueDate;
    parts[D::DueTime] = dueTime;
    return parts.join('|') + "\r\n";
}

// The lists as the user sees them: the second row is the one asked about, the third the one
// an alarm window opens. Nothing falls due around the test's clock.
const QStringList kContacts = {QStringLiteral("Anna"), QStringLiteral("Berta"), QStringLiteral("Carl")};
// In the order shown, which is not the order in which init() writes the lines. The topics sort the
// same way by name and by due date.
const QStringList kDates = {QStringLiteral("Arzt"), QStringLiteral("Steuer"), QStringLiteral("Zahnarzt")};

} // namespace

// The records the commands of both lists act on, in the shown main window: what is highlighted
// in the list, and, for a command that asks first, the record it asked about, whatever another
// window selects while the question waits.
class TestListSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after each data row, not just once per test
    // function, so no row sees the records or selection another one left.
    void init();
    void cleanup();

    void deleteTakesTheRecordAskedAbout_data();
    void deleteTakesTheRecordAskedAbout();
    void deleteOfARecordGoneMeanwhileChangesNothing_data();
    void deleteOfARecordGoneMeanwhileChangesNothing();
    void commandsNeedAHighlightedRow_data();
    void commandsNeedAHighlightedRow();
    void phoneBookOpensEmptyWithoutAHighlightedRow_data();
    void phoneBookOpensEmptyWithoutAHighlightedRow();
    void fileChosenGoesToTheContactItWasChosenFor_data();
    void fileChosenGoesToTheContactItWasChosenFor();
    void homeAndEndSelectTheFirstAndLastRecord_data();
    void homeAndEndSelectTheFirstAndLastRecord();
    void tabLeavesTheList_data();
    void tabLeavesTheList();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();

private:
    // Dereferences m_window, so it and the helpers built on it work only between init() and
    // cleanup().
    TForm1 *form() { return m_window->form; }
    bool isContacts(const QString &list) const { return list == QLatin1String("contacts"); }
    // Any string other than "contacts" means the dates list, here and in the other helpers that
    // take `list`.
    ListTable &table(const QString &list)
    {
        return isContacts(list) ? form()->contactsView()->table() : form()->datesView()->table();
    }
    QTableView *view(const QString &list)
    {
        return form()->findChild<QTableView *>(isContacts(list) ? QStringLiteral("JvListViewKontakte")
                                                                : QStringLiteral("JvListViewTermine"));
    }
    // Shows the list's view, as its tool button does.
    void show(const QString &list);
    QStringList captions(const QString &list);
    // A click on row `row` of the list, and one below its last row.
    void clickRow(const QString &list, int row, Qt::KeyboardModifiers modifiers = {});
    void clickBelowTheRows(const QString &list);
    // Clicks the button or triggers the menu item named `name`.
    void runCommand(const char *name);
    // Opens an alarm window for the third row of the list.
    TOKBottomDlgAlarmAnzeige *alarmWindowForTheThirdRow(const QString &list);
    QString shownCaption(const QString &list);

    // Null outside a running test: init() fills it and cleanup() moves it out.
    std::unique_ptr<StartedWindow> m_window;
};

// The data files have to be in place before start(), which loads them. The values matter to the
// tests: Carl's first name and birthday and Zahnarzt's date and time are what the alarm targets
// name, and Berta, often the clicked row, has a city and a link, so a command wrongly acting on
// her would have something to work with.
void TestListSelection::init()
{
    m_window = std::make_unique<StartedWindow>();
    const QString data = m_window->install.dataDir;
    writeFile(data + QStringLiteral("contacts.dtb"),
              contactLine("Carl", {{C::Firstname, "Clara"}, {C::Birthday, "1970-05-06"}, {C::City, "Celle"}})
                  + contactLine("Anna", {{C::Firstname, "Alma"}, {C::City, "Aachen"}})
                  + contactLine("Berta", {{C::Firstname, "Bea"}, {C::City, "Bonn"}, {C::Link, "/tmp"}}));
    writeFile(data + QStringLiteral("dates.dtb"),
              dateLine("Zahnarzt", "2030-01-03", "09:30") + dateLine("Arzt", "2030-01-01", "08:00")
                  + dateLine("Steuer", "2030-01-02", "09:00"));
    QVERIFY(m_window->start());
    // The tests address records by row number, so the shown order is settled before any of them
    // runs.
    QCOMPARE(captions(QStringLiteral("contacts")), kContacts);
    QCOMPARE(captions(QStringLiteral("dates")), kDates);
    // Drops the boxes shown during the start, so that a test can count its own from zero.
    m_window->boxes->shown.clear();
}

// The window moves into a local variable, so it is destroyed when this function ends, even if the
// check below fails and returns early. From here on form() must not be used, as m_window is null.
void TestListSelection::cleanup()
{
    const std::unique_ptr<StartedWindow> window = std::move(m_window);
    for (const auto &alarm : window->form->alarmSwitch().alarmWindows().windows())
        alarm->hide();
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

void TestListSelection::show(const QString &list)
{
    if (isContacts(list))
        form()->ToolButtonKontakteClick();
    else
        form()->ToolButtonTermineClick();
}

// Reads the table and not the view, in row order. The caption is the last name of a contact or the
// topic of a date.
QStringList TestListSelection::captions(const QString &list)
{
    QStringList result;
    for (int i = 0; i < table(list).rowCount(); ++i)
        result << table(list).row(i).caption();
    return result;
}

// Sends a real mouse click to the viewport, so the view's own selection rules apply, including
// what Ctrl does. A failed check in this helper marks the test as failed but returns only from the
// helper, and the caller goes on.
void TestListSelection::clickRow(const QString &list, int row, Qt::KeyboardModifiers modifiers)
{
    QTableView *v = view(list);
    // Five pixels in from the left and halfway down the row: a row starting at 24 with a height of
    // 24 is clicked at y = 36. The next line makes sure that this point hits the wanted row.
    const QPoint at(5, v->rowViewportPosition(row) + v->rowHeight(row) / 2);
    QCOMPARE(v->indexAt(at).row(), row);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, modifiers, at);
}

// Aims three pixels above the lower edge of the viewport. This needs a list short enough to leave
// free space there, which the check for an invalid index confirms: with many more rows the click
// would hit a record.
void TestListSelection::clickBelowTheRows(const QString &list)
{
    QTableView *v = view(list);
    const QPoint at(5, v->viewport()->height() - 3);
    QVERIFY(!v->indexAt(at).isValid());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
}

// Looks for a button first and for a menu action only if there is none of that name. Both calls
// run the command's slots before they return, so callbacks queued for its question or dialog have
// to be set up beforehand.
void TestListSelection::runCommand(const char *name)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto *button = form()->findChild<QAbstractButton *>(objectName)) {
        button->click();
        return;
    }
    auto *action = form()->findChild<QAction *>(objectName);
    QVERIFY2(action, name);
    action->trigger();
}

// Describes the third record by its contents, not by its row: a contact by names, birthday and
// kind of day, a date by topic, day and time. These must match what init() writes. The returned
// window stays owned by the alarm windows' list, and the result is null if the window isn't
// exposed in time.
TOKBottomDlgAlarmAnzeige *TestListSelection::alarmWindowForTheThirdRow(const QString &list)
{
    Alarm alarm;
    if (isContacts(list)) {
        alarm.target.kind = AlarmKind::Contact;
        alarm.target.lastname = QStringLiteral("Carl");
        alarm.target.firstname = QStringLiteral("Clara");
        alarm.target.date = QStringLiteral("1970-05-06");
        alarm.target.dayKind = form()->messages()[Msg::BirthdayKind];
        alarm.text = QStringLiteral("Geburtstag: Clara Carl");
    } else {
        alarm.target.kind = AlarmKind::Date;
        alarm.target.topic = QStringLiteral("Zahnarzt");
        alarm.target.date = QStringLiteral("2030-01-03");
        alarm.target.dueTime = QStringLiteral("09:30");
        alarm.time = QStringLiteral("09:30");
        alarm.text = QStringLiteral("Termin: Zahnarzt");
    }
    alarm.dayKey = QStringLiteral("03.01.2030");
    AlarmWindows &windows = form()->alarmSwitch().alarmWindows();
    windows.openAlarmWindow(alarm);
    // Relies on the newest window standing last in the list.
    TOKBottomDlgAlarmAnzeige *window = windows.windows().back().get();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Reads the edit field in the panel, which can differ from the highlight: after the highlight is
// cleared, it still holds the record shown before.
QString TestListSelection::shownCaption(const QString &list)
{
    const char *name = isContacts(list) ? "EditKontakteNachnameFirma" : "EditTermineThema";
    return form()->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

// The texts in "meanwhile" are switches as well as descriptions: the test compares them, or their
// start or end, to choose what happens while the question waits. Changing one here means changing
// it there too.
void TestListSelection::deleteTakesTheRecordAskedAbout_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("meanwhile");
    for (const char *list : {"contacts", "dates"}) {
        const QString l = QString::fromLatin1(list);
        QTest::addRow("%s, Öffnen in an alarm window", list) << l << "Öffnen";
        QTest::addRow("%s, Öffnen for the other list", list) << l << "Öffnen, other list";
        QTest::addRow("%s, the event-check result's way", list) << l << "record selector";
        QTest::addRow("%s, a click in the list", list) << l << "click";
        QTest::addRow("%s, the highlight cleared", list) << l << "click below";
    }
}

// Row 1 is clicked and its deletion asked for. While the question is open, the callback moves or
// clears the selection, then the answer is yes. The record of row 1 has to go, not the one
// selected by then.
void TestListSelection::deleteTakesTheRecordAskedAbout()
{
    QFETCH(QString, list);
    QFETCH(QString, meanwhile);
    const QString other = isContacts(list) ? QStringLiteral("dates") : QStringLiteral("contacts");
    // The list whose selection the callback changes. For "contacts" with "Öffnen, other list" it
    // is "dates", and for the other cases it is the list under test.
    const QString opened = meanwhile.endsWith(QLatin1String("other list")) ? other : list;
    // Opened before the row is clicked, so that row 1 is the selection when the command starts. It
    // stays null for the cases without an alarm window, and the callback branches on that.
    TOKBottomDlgAlarmAnzeige *alarm =
        meanwhile.startsWith(QStringLiteral("Öffnen")) ? alarmWindowForTheThirdRow(opened) : nullptr;
    show(list);
    clickRow(list, 1);
    const QString asked = table(list).row(1).caption();
    QCOMPARE(shownCaption(list), asked);

    QString selectedWhileAsked;
    // Queued before the command runs, since the question comes up inside runCommand(). The
    // callback captures locals by reference, which is fine as they outlive that call.
    m_window->boxes->setNextAnswer(true, [&] {
        if (alarm)
            QTest::mouseClick(alarm->findChild<QPushButton *>(QStringLiteral("ButtonAlarmAnzeigeOeffnen")),
                              Qt::LeftButton);
        else if (meanwhile == QLatin1String("record selector"))
            form()->records().select(isContacts(list) ? MainView::Contacts : MainView::Dates, 2);
        else if (meanwhile == QLatin1String("click"))
            clickRow(list, 2);
        else
            clickBelowTheRows(list);
        // The caption is copied at once, because the deletion that follows the answer changes the
        // rows. No selection gives a null pointer and so an empty string.
        const ListRow *selected = table(opened).selectedRow();
        selectedWhileAsked = selected ? selected->caption() : QString();
    });
    runCommand(isContacts(list) ? "ButtonKontakteKontaktLoeschen" : "ButtonTermineTerminLoeschen");

    // Another record was selected (or none) while the question waited; the one asked about went.
    QCOMPARE(selectedWhileAsked, meanwhile == QLatin1String("click below") ? QString() : captions(opened).last());
    // "Berta" or "Steuer" is gone, while the third record, selected during most of these
    // questions, remains.
    const QStringList expected = isContacts(list) ? QStringList{"Anna", "Carl"} : QStringList{"Arzt", "Zahnarzt"};
    QCOMPARE(captions(list), expected);
    QCOMPARE(captions(other), isContacts(other) ? kContacts : kDates);
    // Just the question was shown: a second box would mean that the command reported a problem.
    QCOMPARE(m_window->boxes->shown.size(), 1);
    const Msg question = isContacts(list) ? Msg::DeleteContactQuestion : Msg::DeleteDateQuestion;
    QCOMPARE(m_window->boxes->shown[0].text, form()->messages()[question]);
    // As after any delete, the row before the deleted one is selected and shown.
    QCOMPARE(table(list).selectedIndex(), 0);
    // The table's own index and the highlight in the view are two separate states, so both are
    // checked.
    QVERIFY(view(list)->selectionModel()->isRowSelected(0, {}));
    QCOMPARE(shownCaption(list), expected.first());
    QVERIFY(isContacts(list) ? form()->state().ContactsModified : form()->state().DatesModified);
}

void TestListSelection::deleteOfARecordGoneMeanwhileChangesNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("contacts") << "contacts";
    QTest::newRow("dates") << "dates";
}

// The record asked about disappears while the question is open, and another one is selected. A yes
// must then delete nothing, and the user is told that the record is gone.
void TestListSelection::deleteOfARecordGoneMeanwhileChangesNothing()
{
    QFETCH(QString, list);
    show(list);
    clickRow(list, 1);
    const QString asked = table(list).row(1).caption();
    m_window->boxes->setNextAnswer(true, [&] {
        // Removes the row straight from the table, past the delete command, so this brings up no
        // question. Row 0 is selected next, so the command does find a selected record, only not
        // the one it asked about.
        table(list).removeRow(1);
        form()->records().select(isContacts(list) ? MainView::Contacts : MainView::Dates, 0);
    });
    runCommand(isContacts(list) ? "ButtonKontakteKontaktLoeschen" : "ButtonTermineTerminLoeschen");

    // Three records less the one removed in the callback. Had the command deleted the selected
    // record as well, one would be left.
    QCOMPARE(table(list).rowCount(), 2);
    QVERIFY(!captions(list).contains(asked));
    QCOMPARE(table(list).selectedIndex(), 0);
    const ProgramTexts &texts = form()->programTexts();
    const QString listName = texts[isContacts(list) ? ProgramText::ContactsListName : ProgramText::DatesListName];
    // The first box is the question, the second the notice, whose text has the list's name filled
    // in.
    QCOMPARE(m_window->boxes->shown.size(), 2);
    QCOMPARE(m_window->boxes->shown[1].kind, QStringLiteral("notice"));
    QCOMPARE(m_window->boxes->shown[1].text, texts[ProgramText::RecordGone].arg(listName));
    QCOMPARE(form()->statusText(),
             isContacts(list) ? QStringLiteral("Kontakt-Löschung abgebrochen!")
                              : QStringLiteral("Termin-Löschung abgebrochen!"));
    QVERIFY(!(isContacts(list) ? form()->state().ContactsModified : form()->state().DatesModified));
}

void TestListSelection::commandsNeedAHighlightedRow_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("command"); // an objectName, or "enter <control>"
    // The Msg value as a number, turned back with Msg(message) in the test.
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("ctrlClick"); // else a click below the rows

    struct Case
    {
        const char *list;
        const char *command;
        Msg message;
    };
    // clang-format off
    const Case cases[] = {
        {"contacts", "ButtonKontakteKontaktLoeschen",              Msg::SelectContactFirst},
        {"contacts", "ButtonKontakteKontaktKopieren",              Msg::SelectContactFirst},
        {"contacts", "JvImgBtnKontakteCache",                      Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteCacheAdresse",               Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteEMailSchreiben",             Msg::NoContactSelected},
        {"contacts", "MenuKontaktExportTXT",                       Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteKartenAnzeigeImInternet",    Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteWetterInternet",             Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteLinkStarten",                Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteLinkAuswahl",                Msg::NoContactSelected},
        {"contacts", "JvImgBtnKontakteFotoAuswahl",                Msg::NoContactSelected},
        {"contacts", "enter EditKontakteVorname",                  Msg::NoContactSelected},
        {"dates",    "ButtonTermineTerminLoeschen",                Msg::NoDateSelected},
        {"dates",    "ButtonTermineTerminKopieren",                Msg::NoDateSelected},
        {"dates",    "ButtonTermineTerminAlsSerieKopieren",        Msg::NoDateSelected},
        {"dates",    "MenuTerminExportTXT",                        Msg::NoDateSelected},
        {"dates",    "MenuTerminZwischenablage",                   Msg::NoDateSelected},
        {"dates",    "enter EditTermineThema",                     Msg::NoDateSelected},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Each command runs once for either way of clearing the highlight, so the 18 cases give 36
        // data rows.
        for (const bool ctrl : {false, true}) {
            QTest::addRow("%s, %s", c.command, ctrl ? "Ctrl+click" : "click below the rows")
                << QString::fromLatin1(c.list) << QString::fromLatin1(c.command) << int(c.message) << ctrl;
        }
    }
}

// With the highlight cleared by a click, the command says that nothing is selected and acts on
// no record: not on the one highlighted before, which the panel still shows.
void TestListSelection::commandsNeedAHighlightedRow()
{
    QFETCH(QString, list);
    QFETCH(QString, command);
    QFETCH(int, message);
    QFETCH(bool, ctrlClick);
    TestShell shell;
    // A marker text: if it is still there at the end, the command copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("unverändert"));
    const QString singleExport =
        isContacts(list) ? form()->settings().SingleContactTxtPath : form()->settings().SingleDateTxtPath;
    // Removed beforehand, so that the file's absence at the end shows that this command exported
    // nothing.
    QFile::remove(singleExport);
    show(list);
    // The row is selected first and then cleared, so that the panel holds a record which a command
    // could wrongly take. Ctrl+click on a selected row takes it out of the selection.
    clickRow(list, 1);
    QCOMPARE(table(list).selectedIndex(), 1);
    if (ctrlClick)
        clickRow(list, 1, Qt::ControlModifier);
    else
        clickBelowTheRows(list);
    QVERIFY(!view(list)->selectionModel()->hasSelection());
    // A snapshot of the whole record, compared again at the end. Its first field is the caption,
    // the text the panel shows.
    const QStringList shown = table(list).row(1).fields();
    QCOMPARE(shownCaption(list), shown.first());
    // Reset here so that the checks at the end see only what the command itself does.
    form()->state().ContactsModified = false;
    form()->state().DatesModified = false;

    if (command.startsWith(QLatin1String("enter "))) {
        // "enter " has six characters, so "enter EditTermineThema" gives "EditTermineThema".
        // Focusing the field is the command in this case. The program sends the focus back to the
        // list, and the check retries because that need not have happened yet when setFocus()
        // returns.
        auto *field = form()->findChild<QWidget *>(command.mid(6));
        QVERIFY(field);
        field->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), view(list));
    } else {
        runCommand(qPrintable(command));
    }

    QCOMPARE(m_window->boxes->texts(), QStringList{form()->messages()[Msg(message)]});
    QCOMPARE(captions(list), isContacts(list) ? kContacts : kDates);
    QVERIFY(!table(list).selectedRow());
    QVERIFY(!form()->state().ContactsModified);
    QVERIFY(!form()->state().DatesModified);
    QCOMPARE(shell.opened, QStringList());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("unverändert"));
    QVERIFY(!QFile::exists(singleExport));
    // The commands that choose a link or photo must stop before they open a file dialog.
    QCOMPARE(m_window->dialogs->titles, QStringList());
    QCOMPARE(table(list).row(1).fields(), shown);
}

void TestListSelection::phoneBookOpensEmptyWithoutAHighlightedRow_data()
{
    QTest::addColumn<bool>("ctrlClick");
    QTest::newRow("click below the rows") << false;
    QTest::newRow("Ctrl+click") << true;
}

// Unlike the commands above, this one shows no message without a highlighted row. Its dialog
// opens, but must not be filled from the contact highlighted before, here Berta in Bonn.
void TestListSelection::phoneBookOpensEmptyWithoutAHighlightedRow()
{
    QFETCH(bool, ctrlClick);
    const QString list = QStringLiteral("contacts");
    show(list);
    clickRow(list, 1);
    if (ctrlClick)
        clickRow(list, 1, Qt::ControlModifier);
    else
        clickBelowTheRows(list);
    QStringList prefilled;
    // Has to exist before the command runs, as the dialog is handled while runCommand() is still
    // busy. The callback reads the three fields and then rejects the dialog.
    TestDialogAnswerer answerer({QStringLiteral("OKBottomDlgTelefonbuchSuche")});
    answerer.onShown = [&](QDialog *dialog) {
        for (const char *name : {"LabeledEditTelefonbuchSucheStandardName", "LabeledEditTelefonbuchSucheStandardOrt",
                                 "LabeledEditTelefonbuchSucheRueckwaertsNummer"})
            prefilled << dialog->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
        dialog->reject();
    };
    runCommand("JvImgBtnKontakteTelefonbuchSucheImInternet");
    QCOMPARE(answerer.answered, QStringList{QStringLiteral("OKBottomDlgTelefonbuchSuche")});
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE(prefilled, (QStringList{QString(), QString(), QString()}));
    QVERIFY(m_window->boxes->shown.isEmpty());
}

void TestListSelection::fileChosenGoesToTheContactItWasChosenFor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("gone"); // else an alarm window selects another contact
    for (const char *command : {"JvImgBtnKontakteLinkAuswahl", "JvImgBtnKontakteFotoAuswahl"}) {
        QTest::addRow("%s, another contact opened meanwhile", command) << QString::fromLatin1(command) << false;
        QTest::addRow("%s, the contact deleted meanwhile", command) << QString::fromLatin1(command) << true;
    }
}

// While the file dialog is open, an alarm window's "Öffnen" may select another contact: the link
// or the photo still goes to the contact it was chosen for, and the panel, which shows the other
// contact by then, keeps showing that one's own.
void TestListSelection::fileChosenGoesToTheContactItWasChosenFor()
{
    QFETCH(QString, command);
    QFETCH(bool, gone);
    // The command's name decides which field is checked and what the stored value should look
    // like.
    const bool photo = command.contains(QLatin1String("Foto"));
    const QString list = QStringLiteral("contacts");
    const int field = photo ? C::Photo : C::Link;
    const QString chosen = m_window->install.root.filePath(QStringLiteral("chosen.jpg"));
    // A real JPEG image, since the photo command has to be able to use it. The link command takes
    // any file.
    writeFile(chosen, TestJpeg::make(QSize(60, 80)));
    TOKBottomDlgAlarmAnzeige *alarm = alarmWindowForTheThirdRow(list);
    QVERIFY(alarm);
    show(list);
    clickRow(list, 0);
    // Anna starts with neither link nor photo, so this is empty and the stored value must differ
    // from it.
    const QString before = table(list).row(0).field(field);
    m_window->dialogs->answers << chosen;
    // Runs while the file dialog is open. With `gone`, Anna's row is removed first, and the alarm
    // window then selects Carl, who has moved from row 2 to row 1.
    m_window->dialogs->whileOpen = [&] {
        if (gone)
            table(list).removeRow(0);
        QTest::mouseClick(alarm->findChild<QPushButton *>(QStringLiteral("ButtonAlarmAnzeigeOeffnen")), Qt::LeftButton);
    };
    form()->state().ContactsModified = false;
    runCommand(qPrintable(command));

    QCOMPARE(m_window->dialogs->titles.size(), 1);
    QCOMPARE(table(list).selectedRow()->caption(), QStringLiteral("Carl"));
    // Carl must not receive the file, neither in his record nor in the panel that now shows him.
    QCOMPARE(table(list).selectedRow()->field(field), QString());
    QCOMPARE(form()->findChild<QLineEdit *>(QStringLiteral("EditKontakteFeldLink"))->text(), QString());
    QCOMPARE(form()->findChild<QWidget *>(QStringLiteral("ImageKontakteFoto"))->isHidden(), true);
    if (gone) {
        // With the contact gone, the chosen file goes nowhere: a notice appears and nothing counts
        // as modified.
        QCOMPARE(captions(list), (QStringList{"Berta", "Carl"}));
        const ProgramTexts &texts = form()->programTexts();
        QCOMPARE(m_window->boxes->texts(),
                 QStringList{texts[ProgramText::RecordGone].arg(texts[ProgramText::ContactsListName])});
        QVERIFY(!form()->state().ContactsModified);
        return;
    }
    QCOMPARE(captions(list), kContacts);
    const QString stored = table(list).row(0).field(field);
    QVERIFY(stored != before);
    // A photo is stored under a name of the program's own, "img0001.jpg", a link as the full path
    // that was chosen.
    QCOMPARE(stored, photo ? QStringLiteral("img0001.jpg") : chosen);
    QVERIFY(form()->state().ContactsModified);
    QVERIFY(m_window->boxes->shown.isEmpty());
}

void TestListSelection::homeAndEndSelectTheFirstAndLastRecord_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("contacts") << "contacts";
    QTest::newRow("dates") << "dates";
}

// Home and End in a list select its first and last record, and the panel shows it.
void TestListSelection::homeAndEndSelectTheFirstAndLastRecord()
{
    QFETCH(QString, list);
    const QStringList records = isContacts(list) ? kContacts : kDates;
    show(list);
    clickRow(list, 1);
    QCOMPARE(shownCaption(list), records[1]);
    // The click must have put the focus into the list, where the keys are sent next.
    QCOMPARE(QApplication::focusWidget(), view(list));

    QTest::keyClick(view(list), Qt::Key_Home);
    QCOMPARE(table(list).selectedIndex(), 0);
    QCOMPARE(shownCaption(list), records.first());
    QTest::keyClick(view(list), Qt::Key_End);
    QCOMPARE(table(list).selectedIndex(), 2);
    QCOMPARE(shownCaption(list), records.last());
    QVERIFY(view(list)->selectionModel()->isRowSelected(2, {}));
    QCOMPARE(captions(list), records);
}

// An empty "within" means that the key must leave the focus in the list. An empty "landsOn" with
// "within" set means that any control inside that panel will do.
void TestListSelection::tabLeavesTheList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("landsOn"); // objectName; empty: stays in the list
    QTest::addColumn<QString>("within"); // objectName of a panel holding it
    for (const char *list : {"contacts", "dates"}) {
        const bool contacts = QLatin1String(list) == QLatin1String("contacts");
        const QString firstButton =
            contacts ? QStringLiteral("ButtonKontakteNeuerKontakt") : QStringLiteral("ButtonTermineNeuerTermin");
        const QString buttons =
            contacts ? QStringLiteral("PanelKontakteButtons") : QStringLiteral("PanelTermineButtons");
        // The contact panel's last control depends on the page shown; the date panel has one.
        const QString lastOfPanel = contacts ? QString() : QStringLiteral("MemoTermineBeschreibung");
        const QString panel = contacts ? QStringLiteral("PageControlKontakte") : QStringLiteral("PageControlTermine");
        const QString l = QString::fromLatin1(list);
        QTest::addRow("%s, Tab", list) << l << int(Qt::Key_Tab) << int(Qt::NoModifier) << firstButton << buttons;
        // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so that is what has to
        // be sent.
        QTest::addRow("%s, Shift+Tab", list)
            << l << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << lastOfPanel << panel;
        QTest::addRow("%s, Ctrl+Tab", list)
            << l << int(Qt::Key_Tab) << int(Qt::ControlModifier) << QString() << QString();
        QTest::addRow("%s, Ctrl+Shift+Tab", list)
            << l << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << QString() << QString();
    }
}

// Tab and Shift+Tab leave a list for the next and the previous control, the list's buttons and
// its editing panel; no Tab key moves through the list's cells or changes the record.
void TestListSelection::tabLeavesTheList()
{
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, landsOn);
    QFETCH(QString, within);
    show(list);
    clickRow(list, 1);
    QTableView *v = view(list);
    QCOMPARE(QApplication::focusWidget(), v);
    // The index holds the column as well as the row, so comparing it later also catches a move to
    // the next cell of the same row, which leaves the selected record unchanged.
    const QModelIndex current = v->currentIndex();

    QTest::keyClick(v, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(table(list).selectedIndex(), 1);
    QCOMPARE(v->currentIndex(), current);
    if (within.isEmpty()) {
        QCOMPARE(focus, v);
        return;
    }
    QVERIFY2(focus != v, qPrintable(focus->objectName()));
    if (!landsOn.isEmpty())
        QCOMPARE(focus->objectName(), landsOn);
    auto *panel = form()->findChild<QWidget *>(within);
    QVERIFY(panel);
    // Holds for a control nested at any depth in the panel, not only for its direct children.
    QVERIFY2(panel->isAncestorOf(focus), qPrintable(focus->objectName()));
}

void TestListSelection::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char *list : {"contacts", "dates"}) {
        QTest::addRow("%s, Return", list) << QString::fromLatin1(list) << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Enter is the key on the number pad and comes with the keypad modifier, unlike Return.
        QTest::addRow("%s, Enter", list) << QString::fromLatin1(list) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

// From the list, Tab reaches the list's first button ("Neuer Kontakt", "Neuer Termin": nothing
// to save yet) and Return or Enter presses it.
void TestListSelection::returnPressesTheFocusedButton()
{
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    show(list);
    clickRow(list, 1);
    QTest::keyClick(view(list), Qt::Key_Tab);
    // Null if Tab landed on anything but a push button, which the next line reports.
    auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
    QVERIFY(button);
    QCOMPARE(button->objectName(),
             isContacts(list) ? QStringLiteral("ButtonKontakteNeuerKontakt")
                              : QStringLiteral("ButtonTermineNeuerTermin"));
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Pressing the button adds one record to the three loaded ones. It stands last, at index 3, is
    // selected, and the focus moves on to a field of the panel for typing.
    QCOMPARE(table(list).rowCount(), 4);
    QCOMPARE(table(list).selectedIndex(), 3);
    QCOMPARE(QApplication::focusWidget()->objectName(),
             isContacts(list) ? QStringLiteral("EditKontakteVorname") : QStringLiteral("EditTermineThema"));
}

QTEST_MAIN(TestListSelection)
#include "tst_listselection.moc"
