/*
 * Runs a complete main window over a test installation and works it as a user would: it clicks
 * buttons, triggers menu actions and moves the focus, then compares the contact table, the list
 * view, the edit panel, the status text and the files on disk. A fresh window for each test comes
 * from init(), and cleanup() takes it away again. The installation has to be prepared before the
 * window starts, so start() writes the contacts file first and failedCreationClosesTheWindow
 * writes its own configuration. Answers to message boxes and file dialogs are queued before the
 * action that opens them, because the handler asks while the click or trigger is still running.
 */
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using F = ContactRecord::Field;

namespace {

using RecordRows::contactLine;

} // namespace

// The contacts view's handlers around the core's list commands and data file (ListCommands and
// DataFile are tested in the core): what reaches them from buttons, menu items and the header,
// and what the handlers add: the busy bracket, the focus, the save button, the panel and the
// texts shown in the status bar and the count label.
class TestContactCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadShowsTheFileAndSelectsTheFirstRow();
    void newContactsStandAtTheEnd();
    void copyLeavesThePhotoAndFollowsItsSource();
    void copyWithoutSelection();
    void deleteSelectsTheRowBefore_data();
    void deleteSelectsTheRowBefore();
    void deleteAsksAndKeepsTheLastRow();
    void columnClicksFlipTheDirection();
    void columnClickWritesTheFieldBeingTypedFirst();
    void editAndSaveRoundTrip();
    void failingSaveKeepsTheProgramRunning();
    void listThatFailedToLoadIsNeverSaved();
    void backupCopiesTheFileOnDisk();
    void restoreClearsOnlyTheContactsAndCloses();
    void failedCreationClosesTheWindow();

private:
    // An empty argument writes no file, so the window starts with whatever stands at
    // contactsPath(). listThatFailedToLoadIsNeverSaved uses this to start over a folder it has put
    // there.
    bool start(const QByteArray &contactsFile = QByteArray());
    TForm1 *form() { return s->form; }
    // The core's table behind the view. Tests compare its selectedIndex() with viewRow(), because
    // the model's selection and the row the view shows are kept separately and have to agree.
    ListTable &table() { return s->form->contactsView()->table(); }
    // Finds a widget or action by its object name. findChild() returns null when the name or the
    // type does not match, and callers use the result at once, so both must be exactly those of
    // the form.
    template<class T> T *control(const char *name) { return s->form->findChild<T *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    QTableView *list() { return control<QTableView>("JvListViewKontakte"); }
    // The row the list view shows as current: the selection as the user sees it.
    int viewRow() { return list()->currentIndex().row(); }
    QString count() { return control<QLabel>("LabelKontakteAnzahl")->text(); }
    QString message(Msg n) { return s->form->messages()[n]; }
    QStringList captions();
    QString dataDir() { return s->install.dataDir; }
    QString contactsPath() { return dataDir() + QStringLiteral("contacts.dtb"); }

    // Holds the window, its installation and the recorded boxes and dialogs for one test. The
    // helpers above go through it, so they work only between init() and cleanup().
    std::unique_ptr<StartedWindow> s;
};

// Qt Test calls this before each test function and before each data row, so no list, file or flag
// carries over from one to the next.
void TestContactCommands::init()
{
    s = std::make_unique<StartedWindow>();
}

void TestContactCommands::cleanup()
{
    // Moving the window into a local ends its life when this function returns, also when the check
    // below fails and returns early. By then s is already empty for the next init().
    const std::unique_ptr<StartedWindow> window = std::move(s);
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

bool TestContactCommands::start(const QByteArray &contactsFile)
{
    // The file has to be on disk before s->start(), since the window reads it while starting.
    if (!contactsFile.isEmpty())
        writeFile(contactsPath(), contactsFile);
    return s->start();
}

// The captions in the table's own order, top to bottom. One comparison with a list therefore
// checks the sorting and the number of rows together.
QStringList TestContactCommands::captions()
{
    QStringList result;
    for (int i = 0; i < table().rowCount(); ++i)
        result << table().row(i).caption();
    return result;
}

void TestContactCommands::loadShowsTheFileAndSelectsTheFirstRow()
{
    // The file holds Meier before Adam and ends with an empty line. The load sorts by last name,
    // so Adam becomes row 0, and the empty line adds no row: two contacts are shown.
    QVERIFY(
        start(contactLine("Meier", {{F::Firstname, "Eva"}}) + contactLine("Adam", {{F::Firstname, "Bert"}}) + "\r\n"));
    QAbstractItemModel *shown = list()->model();
    QCOMPARE(shown->rowCount(), 2);
    // The view's model has one column for each field number, so the Field constants serve as
    // column indexes.
    QCOMPARE(shown->index(0, F::LastnameOrCompany).data().toString(), QStringLiteral("Adam"));
    QCOMPARE(shown->index(1, F::Firstname).data().toString(), QStringLiteral("Eva"));
    QCOMPARE(viewRow(), 0);
    QCOMPARE(control<QLineEdit>("EditKontakteVorname")->text(), QStringLiteral("Bert"));
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 2"));
    QVERIFY(form()->state().ButtonsEnabled);
    QVERIFY(button("ButtonKontakteNeuerKontakt")->isEnabled());
    // Loading counts as no change: the save button stays off until something is edited.
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
    QVERIFY(s->boxes->shown.isEmpty());
}

void TestContactCommands::newContactsStandAtTheEnd()
{
    QVERIFY(start(contactLine("Adam") + contactLine("Berg") + contactLine("Cramer")));
    // Saving is off here, so the check after the two insertions shows that they switched it on.
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
    // Descending, so that the empty captions stay last when a name sorts the list.
    table().setSortAscending(false);
    // The order is now Cramer, Berg, Adam. Two new contacts follow as rows 3 and 4, which gives
    // the five rows and the current row 4 expected below.
    table().sort();

    // The button and the menu item both reach the command.
    button("ButtonKontakteNeuerKontakt")->click();
    control<QAction>("MenuKontaktListeNeuerKontakt")->trigger();
    QCOMPARE(table().rowCount(), 5);
    QCOMPARE(viewRow(), 4);
    QCOMPARE(control<QLineEdit>("EditKontakteNachnameFirma")->text(), QString());
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 5"));
    QCOMPARE(form()->statusText(), QStringLiteral("Neuer Kontakt erfolgreich eingefügt!"));
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    QVERIFY(form()->state().ButtonsEnabled);
    // The focus goes to the first name, not to the last name, although the last name is the one
    // that sorts the row.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EditKontakteVorname"));

    // Its last name, typed into the panel, sorts it in; the selection moves with it.
    auto *lastName = control<QLineEdit>("EditKontakteNachnameFirma");
    // The field needs the focus before its text is set, so that giving the focus to the list
    // afterwards is a real leaving of the field. The result is checked only after that.
    lastName->setFocus(Qt::TabFocusReason);
    lastName->setText(QStringLiteral("Bode"));
    list()->setFocus(Qt::MouseFocusReason);
    // The second new contact was row 4. Named Bode, it moves between Cramer and Berg in the
    // descending order, to row 1, while the first new contact keeps its empty caption at the end.
    QCOMPARE(captions(), (QStringList{"Cramer", "Bode", "Berg", "Adam", ""}));
    QCOMPARE(table().selectedIndex(), 1);
    QCOMPARE(viewRow(), 1);
}

void TestContactCommands::copyLeavesThePhotoAndFollowsItsSource()
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // The picture has to exist before the window starts and Berg is selected. Otherwise the photo
    // widget could be hidden for lack of a file, and the later check would not show that the copy
    // dropped the photo.
    QVERIFY(QDir().mkpath(dataDir() + QStringLiteral("images")));
    QVERIFY(photo.save(dataDir() + QStringLiteral("images/berg.jpg")));
    QVERIFY(start(contactLine("Adam") + contactLine("Berg", {{F::Firstname, "Ute"}, {F::Photo, "berg.jpg"}})
                  + contactLine("Cramer")));
    table().setSelectedIndex(1);
    // isHidden() looks at the widget's own state, so the check does not depend on whether its
    // parents are on screen.
    QVERIFY(!control<QWidget>("ImageKontakteFoto")->isHidden());
    auto *firstName = control<QLineEdit>("EditKontakteVorname");
    // A value typed for the source before the copy is in the copy.
    firstName->setFocus(Qt::TabFocusReason);
    firstName->setText(QStringLiteral("Uta"));
    button("ButtonKontakteKontaktKopieren")->click();

    QCOMPARE(table().rowCount(), 4);
    const int copy = table().selectedIndex();
    // Source and copy share the caption Berg. The copy stands behind its source: Adam, Berg, Berg,
    // Cramer makes it row 2, and row copy - 1 is the source.
    QCOMPARE(copy, captions().lastIndexOf(QStringLiteral("Berg")));
    QCOMPARE(viewRow(), copy);
    // Both rows hold Uta. The typed name was written to the source first and the copy taken
    // afterwards, so neither still has Ute.
    QCOMPARE(table().row(copy - 1).field(F::Firstname), QStringLiteral("Uta"));
    QCOMPARE(table().row(copy).field(F::Firstname), QStringLiteral("Uta"));
    // The panel shows the copy, which has no photo.
    QCOMPARE(firstName->text(), QStringLiteral("Uta"));
    QVERIFY(!control<QWidget>("ImageKontakteFotoLeer")->isHidden());
    QVERIFY(control<QWidget>("ImageKontakteFoto")->isHidden());
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt erfolgreich kopiert!"));
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 4"));
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), firstName);
}

void TestContactCommands::copyWithoutSelection()
{
    QVERIFY(start(contactLine("Adam")));
    // An index of -1 means that no row is selected. The load selects the first row, so the
    // selection has to be removed explicitly.
    table().setSelectedIndex(-1);
    button("ButtonKontakteKontaktKopieren")->click();
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::SelectContactFirst)});
    QCOMPARE(form()->statusText(), QStringLiteral("Bitte wählen Sie zuerst einen Kontakt aus!"));
    // The bracket is closed again and the save button untouched.
    QVERIFY(form()->state().ButtonsEnabled);
    QVERIFY(button("ButtonKontakteNeuerKontakt")->isEnabled());
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
}

void TestContactCommands::deleteSelectsTheRowBefore_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    // Row 0 has no row before it, so the selection stays at 0 and falls on the contact that moves
    // up.
    QTest::newRow("first row") << 0 << 0;
    QTest::newRow("sixth row") << 5 << 4;
}

void TestContactCommands::deleteSelectsTheRowBefore()
{
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);
    QByteArray file;
    // The names are already in ascending order, so the position in this list is also the row
    // number after the load.
    for (const char *name : {"A", "B", "C", "D", "E", "F", "G"})
        file += contactLine(name, {{F::Firstname, QByteArray("Vorname ") + name}});
    QVERIFY(start(file));
    table().setSelectedIndex(selected);
    s->boxes->setNextAnswer(true);
    button("ButtonKontakteKontaktLoeschen")->click();

    QCOMPARE(s->boxes->shown.size(), 1);
    QCOMPARE(table().rowCount(), 6);
    // Deleting row 5, "F", leaves six rows and selects row 4, "E". Deleting row 0, "A", selects
    // row 0 again, which is now "B".
    QCOMPARE(table().selectedIndex(), selectedAfter);
    QCOMPARE(viewRow(), selectedAfter);
    // The panel shows the row selected now.
    QCOMPARE(control<QLineEdit>("EditKontakteVorname")->text(), table().row(selectedAfter).field(F::Firstname));
    QCOMPARE(count(), message(Msg::Count) + QStringLiteral(" 6"));
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt erfolgreich gelöscht!"));
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    QVERIFY(form()->state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
}

void TestContactCommands::deleteAsksAndKeepsTheLastRow()
{
    QVERIFY(start(contactLine("Adam") + contactLine("Berg")));
    table().setSelectedIndex(1);
    // With No, the row stays, saving stays off and only the status text tells of the attempt. The
    // focus returns to the list as it does after a deletion.
    s->boxes->setNextAnswer(false);
    button("ButtonKontakteKontaktLoeschen")->click();
    QCOMPARE(table().rowCount(), 2);
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt-Löschung abgebrochen!"));
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), list());

    s->boxes->setNextAnswer(true);
    button("ButtonKontakteKontaktLoeschen")->click();
    QCOMPARE(table().rowCount(), 1);
    // Clearing the recorded boxes leaves just the next click's message to compare. No answer is
    // queued for that click: the last contact is refused with a notice, without the question.
    s->boxes->shown.clear();
    button("ButtonKontakteKontaktLoeschen")->click();
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::LastContactNotDeletable)});
    QCOMPARE(table().rowCount(), 1);
    QCOMPARE(
        form()->statusText(),
        QStringLiteral("Der letzte verbleibende Kontakt kann nicht gelöscht werden! Sie können ihn aber abändern!"));
    QVERIFY(form()->state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
}

void TestContactCommands::columnClicksFlipTheDirection()
{
    QVERIFY(start(contactLine("Adam", {{F::Firstname, "Zoe"}, {F::PostalCode, "20000"}})
                  + contactLine("Berg", {{F::Firstname, "Anna"}, {F::PostalCode, "30000"}})
                  + contactLine("Cramer", {{F::Firstname, "Max"}, {F::PostalCode, "10000"}})));
    QHeaderView *header = list()->horizontalHeader();
    // Sends a real mouse click to the header's viewport, which is the widget that receives its
    // mouse events. The point lies ten pixels inside the section and at half its height, clear of
    // the section's left border, where a click could count as resizing.
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    table().setSelectedIndex(1);

    // Each click on a column's header sorts by that column, the direction flipping each time;
    // the selection stays on Berg wherever the sort puts it.
    click(F::LastnameOrCompany);
    // The list starts ascending, so even the first click on the column it is already sorted by
    // turns it to descending.
    QCOMPARE(captions(), (QStringList{"Cramer", "Berg", "Adam"}));
    click(F::Firstname);
    // Ascending by first name: Anna, Max, Zoe. The direction belongs to the list and not to a
    // column, so changing the column flips it too.
    QCOMPARE(captions(), (QStringList{"Berg", "Cramer", "Adam"}));
    QCOMPARE(table().selectedIndex(), 0);
    QCOMPARE(viewRow(), 0);
    click(F::PostalCode);
    // Descending by postal code: 30000, 20000, 10000. The next click on the same column turns this
    // round and takes Berg from row 0 to row 2.
    QCOMPARE(captions(), (QStringList{"Berg", "Adam", "Cramer"}));
    QCOMPARE(table().selectedIndex(), 0);
    QCOMPARE(viewRow(), 0);
    click(F::PostalCode);
    QCOMPARE(captions(), (QStringList{"Cramer", "Adam", "Berg"}));
    QCOMPARE(table().selectedIndex(), 2);
    QCOMPARE(viewRow(), 2);
    QCOMPARE(control<QLineEdit>("EditKontakteNachnameFirma")->text(), QStringLiteral("Berg"));
    // Sorting marks nothing modified.
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
}

void TestContactCommands::columnClickWritesTheFieldBeingTypedFirst()
{
    QVERIFY(start(contactLine("Adam", {{F::City, "Bonn"}}) + contactLine("Berg", {{F::City, "Celle"}})));
    table().setSelectedIndex(0);
    auto *city = control<QLineEdit>("EditKontakteWohnort");
    city->setFocus(Qt::TabFocusReason);
    city->setText(QStringLiteral("Essen"));
    // The handler is called directly, so no click can take the focus from the city field first.
    // Writing the pending text is left to the handler.
    form()->contactsView()->JvListViewKontakteColumnClick(F::City);
    // The first call sorts descending. With the typed Essen, Adam stands before Berg's Celle; with
    // the old Bonn, Adam would come second. The order therefore shows that the text was written
    // before the sort.
    QCOMPARE(captions(), (QStringList{"Adam", "Berg"}));
    form()->contactsView()->JvListViewKontakteColumnClick(F::City);
    QCOMPARE(captions(), (QStringList{"Berg", "Adam"}));
    QCOMPARE(table().row(1).field(F::City), QStringLiteral("Essen"));
}

void TestContactCommands::editAndSaveRoundTrip()
{
    const QByteArray original = contactLine("Adam", {{F::Street, "Weg 1"}}) + contactLine("Berg");
    QVERIFY(start(original));
    table().setSelectedIndex(1);
    auto *street = control<QLineEdit>("EditKontakteStrasse");
    street->setFocus(Qt::TabFocusReason);
    // Entering a field marks the list modified.
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    // The value holds the file's own delimiter and a letter outside ASCII, so the save has to both
    // quote and encode it.
    street->setText(QStringLiteral("Straße 2|3"));

    // The button takes no focus: the street still being typed is saved with the rest.
    button("ButtonKontakteAbspeichern")->click();
    QCOMPARE(form()->statusText(), QStringLiteral("Kontakt-Liste erfolgreich gespeichert!"));
    QVERIFY(!button("ButtonKontakteAbspeichern")->isEnabled());
    QVERIFY(form()->state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
    const QByteArray saved = readFile(contactsPath());
    // The street is enclosed in quotes because of its |, the ß is the single byte DF, and Adam's
    // line is unchanged. The literal is split after \xDF because a hex escape would take the
    // following e as another digit.
    QCOMPARE(saved,
             contactLine("Adam", {{F::Street, "Weg 1"}})
                 + contactLine("Berg",
                               {{F::Street,
                                 "\"Stra\xDF"
                                 "e 2|3\""}}));
}

void TestContactCommands::failingSaveKeepsTheProgramRunning()
{
    QVERIFY(start(contactLine("Adam")));
    auto *city = control<QLineEdit>("EditKontakteWohnort");
    city->setFocus(Qt::TabFocusReason);
    city->setText(QStringLiteral("Köln"));
    // The file now lies under a file, where nothing can be written.
    const QString unwritable = dataDir() + QStringLiteral("config.ini/contacts.dtb");
    // The path is changed after the load, so the list was read normally and saving alone fails.
    form()->settings().ContactsFilePath = unwritable;

    control<QAction>("MenuKontaktListeKontakteSpeichern")->trigger();
    QCOMPARE(s->boxes->shown.size(), 1);
    QVERIFY2(s->boxes->shown[0].text.contains(unwritable), qPrintable(s->boxes->shown[0].text));
    QCOMPARE(form()->statusText(), QStringLiteral("Abbruch beim Speichern der Kontakt-Liste!"));
    QVERIFY(form()->state().ButtonsEnabled);
    // The list stays marked as changed and keeps the typed city, so a later save can still write
    // it.
    QVERIFY(button("ButtonKontakteAbspeichern")->isEnabled());
    QCOMPARE(table().row(0).field(F::City), QStringLiteral("Köln"));

    // Closing with Yes tries again and stays open.
    s->boxes->shown.clear();
    s->boxes->setNextAnswer(true);
    // close() returns false when the window refuses the close event. The failed save therefore has
    // to keep the window open and must not leave it marked as closing.
    QVERIFY(!form()->close());
    QVERIFY(form()->isVisible());
    QVERIFY(!form()->isClosing());
    // The save question is the first box. Just that one is compared, since the failing save may
    // show its own message after it.
    QCOMPARE(s->boxes->shown.first().text, message(Msg::SaveListQuestion));
    QVERIFY(form()->state().ContactsModified);
}

void TestContactCommands::listThatFailedToLoadIsNeverSaved()
{
    // A folder where the file should be: the load fails.
    QDir().mkpath(contactsPath());
    // start() succeeds although the list could not be read: a failed load is reported in a box and
    // does not end the program.
    QVERIFY(start());
    QCOMPARE(s->boxes->texts(), QStringList{message(Msg::ContactsFileReadFailed)});
    // The load leaves its bracket open; the dates load after it closes its own, which does not nest.
    QVERIFY(form()->state().ButtonsEnabled);

    s->boxes->shown.clear();
    // The flag is set by hand so that there is something to save. The handler must still refuse,
    // because the list in memory does not stand for what is on disk.
    form()->state().ContactsModified = true;
    form()->contactsView()->ButtonKontakteAbspeichernClick();
    QCOMPARE(s->boxes->shown.size(), 1);
    QCOMPARE(form()->statusText(), QStringLiteral("Abbruch beim Speichern der Kontakt-Liste!"));
    QVERIFY(form()->state().ButtonsEnabled);
    QVERIFY(QFileInfo(contactsPath()).isDir());
}

void TestContactCommands::backupCopiesTheFileOnDisk()
{
    QVERIFY(start(contactLine("Adam")));
    const QString target = s->install.root.path() + QStringLiteral("/sicherung.dtb");
    // The chosen path is queued before the trigger, because the file dialog is answered while the
    // action runs.
    s->dialogs->answers << target;
    control<QAction>("MenuDateiDasiKontakte")->trigger();
    QCOMPARE(readFile(target), contactLine("Adam"));
    QCOMPARE(s->boxes->shown.size(), 1);
    QCOMPARE(form()->statusText(), QStringLiteral("Datenbankdatei gesichert."));
    QVERIFY(form()->state().ButtonsEnabled);
    QCOMPARE(QApplication::focusWidget(), list());
}

void TestContactCommands::restoreClearsOnlyTheContactsAndCloses()
{
    QVERIFY(start(contactLine("Adam")));
    const QString backup = s->install.root.path() + QStringLiteral("/sicherung.dtb");
    writeFile(backup, contactLine("Gesichert"));
    // Both lists start as changed. This lets the test tell apart the contacts, whose changes the
    // restore gives up, and the dates, whose changes remain.
    form()->state().ContactsModified = true;
    form()->state().DatesModified = true;
    s->dialogs->answers << backup;
    // The answers are used in the order they are queued: first for the restore, then for the
    // question during closing.
    s->boxes->setNextAnswer(true); // restore?
    s->boxes->setNextAnswer(false); // save the dates at closing?

    control<QAction>("MenuDateiDawiKontakte")->trigger();
    QCOMPARE(readFile(contactsPath()), contactLine("Gesichert"));
    // The restore closes the main window; the closing still asks about the dates.
    QVERIFY(form()->isClosing());
    const QStringList texts = s->boxes->texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[2], message(Msg::SaveListQuestion));
    // Answering No leaves the dates flag set, so the restore has not cleared it along with that of
    // the contacts.
    QVERIFY(form()->state().DatesModified);
    // Nothing writes the list in memory over the restored file any more.
    form()->contactsView()->ButtonKontakteAbspeichernClick();
    QCOMPARE(readFile(contactsPath()), contactLine("Gesichert"));
}

void TestContactCommands::failedCreationClosesTheWindow()
{
    // A file under a file: it cannot be created.
    const QString path = dataDir() + QStringLiteral("config.ini/contacts.dtb");
    // The configuration names the unreachable path before the window is created, so the program
    // meets it at its first attempt to create the file.
    s->install.writeConfig("[Files]\r\nContactsFile1=" + path.toUtf8() + "\r\nDatesFile1=dates.dtb\r\n");
    s->create()->show();
    // The window closes some time after show(), so the check runs the event loop and repeats until
    // the flag is set or the time is up.
    QTRY_VERIFY(s->form->isClosing());
    QCOMPARE(
        s->boxes->texts(),
        (QStringList{message(Msg::ContactsFileCreateFailed) + QLatin1Char(' ') + path + message(Msg::ProgramEndsSuffix),
                     message(Msg::ContactsFileReadFailed)}));
}

// Creates the QApplication that the widgets need. The included moc output belongs to the Q_OBJECT
// class, which is defined in this source and not in a header.
QTEST_MAIN(TestContactCommands)
#include "tst_contactcommands.moc"
