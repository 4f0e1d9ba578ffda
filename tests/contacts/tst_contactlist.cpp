/*
 * Runs the list commands for contacts against a table in memory, without a main window. Each test
 * builds its own Fixture, selects a row where one is needed, calls a command and then compares the
 * table, the modified flag, the message boxes and the status and count texts that the command
 * reported. Message box answers are set before the command, because the command asks during its
 * call.
 */
#include "app/listcommands.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "support/testsupport.h"

#include <QTest>

namespace {

// The last name becomes the caption and the other fields become sub-items, one fewer than
// FieldCount. All sub-items exist from the start, so any field can be set by its number.
ListRow contact(const QString &lastname, const QString &firstname = {}, const QString &postalCode = {})
{
    ListRow row{lastname, QStringList(ContactRecord::FieldCount - 1)};
    row.setField(ContactRecord::Firstname, firstname);
    row.setField(ContactRecord::PostalCode, postalCode);
    return row;
}

// Holds everything a command touches. The members are built in the order of their declaration, so
// commands has to stay below the table, state and messages it is given. Its callbacks capture
// this, so a Fixture must stay where it was built and not be copied or moved.
struct Fixture
{
    AppState state;
    MessageTable messages;
    ListTable table;
    QStringList statuses;
    QStringList counts;
    TestMessageBoxes boxes;
    ListCommands commands{ContactList::kind(), table, state, messages,
                          CommandFeedback{[this](const QString &s) { statuses << s; },
                                          [this](const QString &c) { counts << c; }}};

    explicit Fixture(const QStringList &lastnames)
    {
        ContactList::configure(table);
        std::vector<ListRow> rows;
        for (const QString &name : lastnames)
            rows.push_back(contact(name));
        // No row is selected after this; a test that needs a selection sets it itself.
        table.setRows(std::move(rows));
    }

    QStringList captions() const
    {
        QStringList c;
        for (int i = 0; i < table.rowCount(); ++i)
            c << table.row(i).caption();
        return c;
    }
};

} // namespace

class TestContactList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newContactsStandLastUntilNamed();
    void copyIsCompleteButForThePhoto();
    void copyWithoutSelection();
    void deleteSelectsThePreviousRow_data();
    void deleteSelectsThePreviousRow();
    void deleteRefusals();
    void headerClicksShareOneDirection();
};

void TestContactList::newContactsStandLastUntilNamed()
{
    // In descending order an empty caption comes after A, so both unnamed contacts stand at the
    // end and the newer one is selected at index 4.
    Fixture f({"C", "B", "A"});
    f.table.setSortAscending(false);
    QCOMPARE(f.commands.newRecord(), ListCommands::Result::Done);
    QCOMPARE(f.commands.newRecord(), ListCommands::Result::Done);
    QCOMPARE(f.captions(), (QStringList{"C", "B", "A", "", ""}));
    QCOMPARE(f.table.selectedIndex(), 4);
    QCOMPARE(f.table.row(4).fieldCount(), 45);
    QVERIFY(f.state.ContactsModified);
    QCOMPARE(f.statuses, (QStringList{"Neuer Kontakt wird eingefügt!", "Neuer Kontakt erfolgreich eingefügt!",
                                      "Neuer Kontakt wird eingefügt!", "Neuer Kontakt erfolgreich eingefügt!"}));
    // The count label is first emptied of its number and then set again: three rows and the first
    // new one make 4.
    QCOMPARE(f.counts.mid(0, 2), (QStringList{"Anzahl:", "Anzahl: 4"}));

    // Naming it sorts it in and keeps it selected.
    const ListRow *named = f.table.selectedRow();
    // In descending order Bb falls between C and B, so the row moves from index 4 to 1. The
    // pointer taken before must still match, which means sorting moves the row without changing
    // its address.
    f.table.setCaption(4, QStringLiteral("Bb"));
    QCOMPARE(f.captions(), (QStringList{"C", "Bb", "B", "A", ""}));
    QCOMPARE(f.table.selectedRow(), named);
    QCOMPARE(f.table.selectedIndex(), 1);
}

void TestContactList::copyIsCompleteButForThePhoto()
{
    Fixture f({"A", "B", "C"});
    ListRow source = contact(QStringLiteral("B"), QStringLiteral("Berta"), QStringLiteral("12345"));
    // Starts at 1 to leave the caption B alone. Each field gets a different text, so a field that
    // is left out or swapped in the copy shows up below.
    for (int field = 1; field < ContactRecord::FieldCount; ++field)
        source.setField(field, QStringLiteral("f%1").arg(field));
    source.setField(ContactRecord::Photo, QStringLiteral("img0001.jpg"));
    std::vector<ListRow> rows{contact("A"), source, contact("C"), contact("B")};
    f.table.setRows(std::move(rows));
    // Sorted by a sub-item column: the copy holds every field before its caption sorts the list.
    f.table.setSortColumn(ContactRecord::Firstname);
    // Setting the sort column has not reordered the rows, so index 1 is still the source. The copy
    // brings the new order into effect: A, C and the plain B have no first name and come first,
    // then the source and its copy.
    f.table.setSelectedIndex(1);

    QCOMPARE(f.commands.copyRecord(), ListCommands::Result::Done);
    // Sorted in by its first name, right after its source.
    QCOMPARE(f.captions(), (QStringList{"A", "C", "B", "B", "B"}));
    QCOMPARE(f.table.selectedIndex(), 4);
    const ListRow &kept = f.table.row(3);
    const ListRow &copy = f.table.row(4);
    QCOMPARE(ContactRecord(kept)[ContactRecord::Photo], QStringLiteral("img0001.jpg"));
    QCOMPARE(ContactRecord(copy)[ContactRecord::Photo], QString());
    QCOMPARE(copy.fieldCount(), ContactRecord::FieldCount);
    for (int field = 0; field < ContactRecord::FieldCount; ++field) {
        // The photo is the one field that must differ: the source keeps its file name and the copy
        // has none.
        if (field != ContactRecord::Photo)
            QCOMPARE(copy.field(field), kept.field(field));
    }
    QVERIFY(f.state.ContactsModified);
    QCOMPARE(f.statuses.last(), QStringLiteral("Kontakt erfolgreich kopiert!"));
}

void TestContactList::copyWithoutSelection()
{
    Fixture f({"A"});
    QCOMPARE(f.commands.copyRecord(), ListCommands::Result::NoSelection);
    QCOMPARE(f.boxes.texts(), QStringList{f.messages[Msg::SelectContactFirst]});
    // The command announces the copy before it looks for a selection, so the refusal is the second
    // status text.
    QCOMPARE(f.statuses, (QStringList{"Kontakt wird kopiert!", "Bitte wählen Sie zuerst einen Kontakt aus!"}));
    QCOMPARE(f.table.rowCount(), 1);
    QVERIFY(!f.state.ContactsModified);
}

// The selection moves to the row above the deleted one. For the first row it stays at index 0,
// where B now stands: deleting 5 gives 4, deleting 0 gives 0.
void TestContactList::deleteSelectsThePreviousRow_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    QTest::newRow("first row") << 0 << 0;
    QTest::newRow("sixth row") << 5 << 4;
    QTest::newRow("last row") << 6 << 5;
}

void TestContactList::deleteSelectsThePreviousRow()
{
    QFETCH(int, deleted);
    QFETCH(int, selected);
    Fixture f({"A", "B", "C", "D", "E", "F", "G"});
    // The name is read before the delete, as the index refers to another row afterwards.
    const QString name = f.table.row(deleted).caption();
    f.table.setSelectedIndex(deleted);
    f.boxes.setNextAnswer(true);
    QCOMPARE(f.commands.deleteRecord(), ListCommands::Result::Done);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].title, f.messages[Msg::Confirmation]);
    QCOMPARE(f.boxes.shown[0].text, f.messages[Msg::DeleteContactQuestion]);
    QCOMPARE(f.table.rowCount(), 6);
    QVERIFY(!f.captions().contains(name));
    QCOMPARE(f.table.selectedIndex(), selected);
    QVERIFY(f.state.ContactsModified);
    QCOMPARE(f.statuses, (QStringList{"Kontakt wird gelöscht!", "Kontakt erfolgreich gelöscht!"}));
    QCOMPARE(f.counts, (QStringList{"Anzahl:", "Anzahl: 6"}));
}

void TestContactList::deleteRefusals()
{
    // The only row is selected, so the refusal comes from its being the last one and not from a
    // lacking selection. No question is asked; the refusal is the single box shown.
    Fixture one({"A"});
    one.table.setSelectedIndex(0);
    QCOMPARE(one.commands.deleteRecord(), ListCommands::Result::LastRecord);
    QCOMPARE(one.boxes.texts(), QStringList{one.messages[Msg::LastContactNotDeletable]});
    QCOMPARE(one.statuses.last(),
             QStringLiteral("Der letzte verbleibende Kontakt kann nicht gelöscht werden! Sie können ihn aber abändern!"));
    QCOMPARE(one.table.rowCount(), 1);

    // Two rows rule out the last-record refusal, which leaves the lacking selection as the reason.
    Fixture none({"A", "B"});
    QCOMPARE(none.commands.deleteRecord(), ListCommands::Result::NoSelection);
    QCOMPARE(none.boxes.texts(), QStringList{none.messages[Msg::SelectContactFirst]});
    QCOMPARE(none.statuses.last(), QStringLiteral("Bitte wählen Sie zuerst einen Kontakt aus!"));

    Fixture no({"A", "B"});
    no.table.setSelectedIndex(1);
    no.boxes.setNextAnswer(false);
    QCOMPARE(no.commands.deleteRecord(), ListCommands::Result::Cancelled);
    QCOMPARE(no.statuses.last(), QStringLiteral("Kontakt-Löschung abgebrochen!"));
    QCOMPARE(no.table.rowCount(), 2);

    // None of the three refusals may mark the contacts as modified.
    for (const Fixture *f : {&one, &none, &no})
        QVERIFY(!f->state.ContactsModified);
}

void TestContactList::headerClicksShareOneDirection()
{
    Fixture f({});
    f.table.setRows({contact("A", "Zoe", "30000"), contact("B", "Anna", "10000"), contact("C", "Max", "20000")});
    // The direction starts as ascending and every click turns it round, so the first one gives C,
    // B, A.
    f.commands.columnClick(0);
    QVERIFY(!f.state.ContactsSortAscending);
    QCOMPARE(f.captions(), (QStringList{"C", "B", "A"}));
    f.commands.columnClick(0);
    QCOMPARE(f.captions(), (QStringList{"A", "B", "C"}));

    // A click on another column does not start again at ascending. The third click turns the
    // shared direction to descending: Zoe, Max, Anna, which are A, C, B.
    f.commands.columnClick(ContactRecord::Firstname); // descending by first name
    QCOMPARE(f.captions(), (QStringList{"A", "C", "B"}));
    f.commands.columnClick(ContactRecord::PostalCode); // ascending by postal code
    QCOMPARE(f.captions(), (QStringList{"B", "C", "A"}));
    QCOMPARE(f.table.sortColumn(), int(ContactRecord::PostalCode));
    QVERIFY(f.state.ContactsSortAscending);
}

QTEST_GUILESS_MAIN(TestContactList)
#include "tst_contactlist.moc"
