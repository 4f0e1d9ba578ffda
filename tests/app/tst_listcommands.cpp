/*
 * Runs the list commands (new, copy, delete, column click) against a real ListTable and checks
 * what they leave behind: result code, row order, selection, modified flags, status and count
 * texts, and message boxes. What differs between contacts and dates sits in a Kind, so one test
 * body serves both lists, chosen by the "kind" column. A Fixture wires a fresh table, state and
 * command object together for a case. Answers to message boxes are queued before the command runs,
 * and a queued answer can carry a callback that changes the table while the question is open.
 */
#include "app/listcommands.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "support/testsupport.h"

#include <QTest>

// New, copy, delete and the header click of both data lists, each case run for the contact list
// and the dates list.
class TestListCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newRecordsStandLastUntilNamed_data();
    void newRecordsStandLastUntilNamed();
    void copyIsCompleteButForTheFieldItClears_data();
    void copyIsCompleteButForTheFieldItClears();
    void copyWithoutSelection_data();
    void copyWithoutSelection();
    void deleteSelectsThePreviousRow_data();
    void deleteSelectsThePreviousRow();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteTakesTheRowAskedAbout_data();
    void deleteTakesTheRowAskedAbout();
    void deleteOfARowGoneMeanwhileChangesNothing_data();
    void deleteOfARowGoneMeanwhileChangesNothing();
    void headerClicksShareOneDirection_data();
    void headerClicksShareOneDirection();
};

namespace {

// One data list as the tests see it: its commands' kind and what they say, as the user reads it.
struct Kind
{
    // Held by reference because otherModified tells the lists apart by this object's address; a
    // copy would compare unequal to ContactList::kind().
    const ListKind &commands;
    void (*configure)(ListTable &);
    int fieldCount;
    int clearedInCopy; // -1: a copy keeps every field
    int secondSortColumn; // a sub-item column besides field 1
    QString record; // "Kontakt", "Termin"
    QString newRecordOf; // the record after "Neuer"
    QString ofTheRecord; // "des Kontakts", "des Termins"
    Msg lastRecordMessage;
    Msg noSelectionMessage;
    Msg deleteQuestion;
};

// The two kinds are built once, on the first call, so the returned reference stays valid for the
// whole run and a Fixture can hold on to it. The initializers follow the member order of Kind: a
// new member needs its value at the same place in both. A name other than "contacts" gives the
// dates list.
const Kind &kindOf(const QString &name)
{
    static const Kind contacts{ContactList::kind(),
                               ContactList::configure,
                               ContactRecord::FieldCount,
                               ContactRecord::Photo,
                               ContactRecord::PostalCode,
                               QStringLiteral("Kontakt"),
                               QStringLiteral("Neuer Kontakt"),
                               QStringLiteral("des Kontakts"),
                               Msg::LastContactNotDeletable,
                               Msg::SelectContactFirst,
                               Msg::DeleteContactQuestion};
    static const Kind dates{DateList::kind(),
                            DateList::configure,
                            DateRecord::FieldCount,
                            -1,
                            DateRecord::Priority,
                            QStringLiteral("Termin"),
                            QStringLiteral("Neuer Termin"),
                            QStringLiteral("des Termins"),
                            Msg::LastDateNotDeletable,
                            Msg::NoDateSelected,
                            Msg::DeleteDateQuestion};
    return name == QLatin1String("contacts") ? contacts : dates;
}

// Gives a slot one row per list. The tag text is also the value that kindOf compares, so the two
// have to stay in step.
void addKindRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("contacts") << QStringLiteral("contacts");
    QTest::newRow("dates") << QStringLiteral("dates");
}

// The list of one kind with the commands on it, the status texts and count labels they show and
// the message boxes they ask.
struct Fixture
{
    const Kind &kind;
    AppState state;
    MessageTable messages;
    ListTable table;
    QStringList statuses;
    QStringList counts;
    // It is not handed to commands, yet it records the boxes they open and gives the queued
    // answers.
    TestMessageBoxes boxes;
    ProgramTexts texts;
    // Has to stay below the members above it: they are constructed in declaration order, and this
    // one is built from kind, table, state, messages and texts.
    ListCommands commands;

    // The feedback lambdas capture this and append to statuses and counts. A copied fixture would
    // still write into the lists of the first one, so a Fixture is built in place and used there.
    Fixture(const QString &kindName, const QStringList &captions)
        : kind(kindOf(kindName)), commands(kind.commands, table, state, messages, texts,
                                           CommandFeedback{[this](const QString &s) { statuses << s; },
                                                           [this](const QString &c) { counts << c; }})
    {
        // The table learns its kind before it gets rows.
        kind.configure(table);
        std::vector<ListRow> rows;
        for (const QString &caption : captions)
            rows.push_back(record(caption));
        // No row is selected after this. copyWithoutSelection and the second case of
        // deleteRefusals depend on it.
        table.setRows(std::move(rows));
    }

    // A record with its caption and the given fields, the others empty.
    ListRow record(const QString &caption, const QMap<int, QString> &fields = {}) const
    {
        // The caption is field 0, so the string list holds one entry fewer than the record has
        // fields. With 10 fields it would be 9 empty strings, for fields 1 to 9.
        ListRow row{caption, QStringList(kind.fieldCount - 1)};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            row.setField(it.key(), it.value());
        return row;
    }

    // The kind holds a pointer to a member of AppState, and .* applies it to this fixture's state.
    // The same expression thus reads the contacts' flag or the dates' flag.
    bool modified() const { return state.*kind.commands.modified != 0; }
    bool otherModified() const
    {
        // Reads the flag of the list that is not under test, to show that a command marks its own
        // list alone.
        return (&kind.commands == &ContactList::kind() ? state.DatesModified : state.ContactsModified) != 0;
    }
    int sortAscending() const { return state.*kind.commands.sortAscending; }

    // Captions in present row order, so comparing them checks sorting as well as content.
    QStringList captions() const
    {
        QStringList c;
        for (int i = 0; i < table.rowCount(); ++i)
            c << table.row(i).caption();
        return c;
    }
};

} // namespace

void TestListCommands::newRecordsStandLastUntilNamed_data()
{
    addKindRows();
}

void TestListCommands::newRecordsStandLastUntilNamed()
{
    QFETCH(QString, kind);
    Fixture f(kind, {"C", "B", "A"});
    // In descending order empty captions belong at the end anyway, so the two unnamed rows can
    // stand last without breaking the sort.
    f.table.setSortAscending(false);
    QCOMPARE(f.commands.newRecord(), ListCommands::Result::Done);
    QCOMPARE(f.commands.newRecord(), ListCommands::Result::Done);
    QCOMPARE(f.captions(), (QStringList{"C", "B", "A", "", ""}));
    QCOMPARE(f.table.selectedIndex(), 4);
    // A new record has its full number of fields from the start, not just a caption.
    QCOMPARE(f.table.row(4).fieldCount(), f.kind.fieldCount);
    QVERIFY(f.modified());
    QVERIFY(!f.otherModified());
    const QString started = f.kind.newRecordOf + QStringLiteral(" wird eingefügt!");
    const QString done = f.kind.newRecordOf + QStringLiteral(" erfolgreich eingefügt!");
    QCOMPARE(f.statuses, (QStringList{started, done, started, done}));
    // The label is first shown without a number and then with the new count, here 3 + 1. The mid
    // call leaves out the entries of the second new record.
    QCOMPARE(f.counts.mid(0, 2), (QStringList{"Anzahl:", "Anzahl: 4"}));

    // Naming it sorts it in, and the selection goes with it to its new place.
    f.table.setCaption(4, QStringLiteral("Bb"));
    // "Bb" sorts between "C" and "B" in descending order, so the row moves from index 4 to 1 while
    // the other unnamed row stays last.
    QCOMPARE(f.captions(), (QStringList{"C", "Bb", "B", "A", ""}));
    QCOMPARE(f.table.selectedIndex(), 1);
}

void TestListCommands::copyIsCompleteButForTheFieldItClears_data()
{
    addKindRows();
}

void TestListCommands::copyIsCompleteButForTheFieldItClears()
{
    QFETCH(QString, kind);
    Fixture f(kind, {});
    QMap<int, QString> fields;
    // Every field gets a text of its own, so a field left out or put in the wrong place by the
    // copy shows up.
    for (int field = 1; field < f.kind.fieldCount; ++field)
        fields[field] = QStringLiteral("f%1").arg(field);
    // One "B" is filled and the other is empty, so the result shows which of them was copied.
    f.table.setRows({f.record(QStringLiteral("A")), f.record(QStringLiteral("B"), fields),
                     f.record(QStringLiteral("C")), f.record(QStringLiteral("B"))});
    // Sorted by a sub-item column: the copy holds every field before its caption sorts the list.
    f.table.setSortColumn(1);
    // Setting the sort column has not moved any row, so index 1 is still the filled "B". The new
    // order appears with the copy: by field 1 the three empty rows come first as A, C, B, then the
    // source at 3 and its copy at 4.
    f.table.setSelectedIndex(1);

    QCOMPARE(f.commands.copyRecord(), ListCommands::Result::Done);
    // Sorted in by its field 1, right after its source.
    QCOMPARE(f.captions(), (QStringList{"A", "C", "B", "B", "B"}));
    QCOMPARE(f.table.selectedIndex(), 4);
    const ListRow &kept = f.table.row(3);
    const ListRow &copy = f.table.row(4);
    QCOMPARE(kept.field(1), QStringLiteral("f1"));
    QCOMPARE(copy.fieldCount(), f.kind.fieldCount);
    // Starts at 0 so that the caption is compared too. For dates clearedInCopy is -1, which no
    // field index equals, so there every field must match. For contacts the photo must be empty in
    // the copy and still present in the source.
    for (int field = 0; field < f.kind.fieldCount; ++field) {
        if (field == f.kind.clearedInCopy) {
            QCOMPARE(kept.field(field), QStringLiteral("f%1").arg(field));
            QCOMPARE(copy.field(field), QString());
        } else {
            QCOMPARE(copy.field(field), kept.field(field));
        }
    }
    QVERIFY(f.modified());
    QCOMPARE(f.statuses,
             (QStringList{f.kind.record + QStringLiteral(" wird kopiert!"),
                          f.kind.record + QStringLiteral(" erfolgreich kopiert!")}));
    QCOMPARE(f.counts, (QStringList{"Anzahl:", "Anzahl: 5"}));
}

void TestListCommands::copyWithoutSelection_data()
{
    addKindRows();
}

void TestListCommands::copyWithoutSelection()
{
    QFETCH(QString, kind);
    Fixture f(kind, {"A"});
    QCOMPARE(f.commands.copyRecord(), ListCommands::Result::NoSelection);
    QCOMPARE(f.boxes.texts(), QStringList{f.messages[f.kind.noSelectionMessage]});
    // The starting status is shown before the selection is checked, so a refused copy leaves two
    // status texts.
    QCOMPARE(f.statuses,
             (QStringList{f.kind.record + QStringLiteral(" wird kopiert!"),
                          QStringLiteral("Bitte wählen Sie zuerst einen ") + f.kind.record + QStringLiteral(" aus!")}));
    QCOMPARE(f.table.rowCount(), 1);
    QVERIFY(!f.modified());
}

// The row before the deleted one becomes selected: 5 gives 4, and 6 gives 5. The first row has
// none before it, so index 0 stays selected, which is then the former second row.
void TestListCommands::deleteSelectsThePreviousRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    for (const char *kind : {"contacts", "dates"}) {
        QTest::addRow("%s, first row", kind) << QString::fromLatin1(kind) << 0 << 0;
        QTest::addRow("%s, sixth row", kind) << QString::fromLatin1(kind) << 5 << 4;
        QTest::addRow("%s, last row", kind) << QString::fromLatin1(kind) << 6 << 5;
    }
}

void TestListCommands::deleteSelectsThePreviousRow()
{
    QFETCH(QString, kind);
    QFETCH(int, deleted);
    QFETCH(int, selected);
    Fixture f(kind, {"A", "B", "C", "D", "E", "F", "G"});
    // Read before the delete, since afterwards the index stands for another row or for none.
    const QString name = f.table.row(deleted).caption();
    f.table.setSelectedIndex(deleted);
    // Must be queued first: the question opens inside deleteRecord, which needs the answer before
    // it can return.
    f.boxes.setNextAnswer(true);
    QCOMPARE(f.commands.deleteRecord(), ListCommands::Result::Done);
    // One box in all: a delete that succeeds asks its question and reports the rest through the
    // status texts.
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].kind, QStringLiteral("question"));
    QCOMPARE(f.boxes.shown[0].title, f.messages[Msg::Confirmation]);
    QCOMPARE(f.boxes.shown[0].text, f.messages[f.kind.deleteQuestion]);
    QCOMPARE(f.table.rowCount(), 6);
    QVERIFY(!f.captions().contains(name));
    QCOMPARE(f.table.selectedIndex(), selected);
    QVERIFY(f.modified());
    QVERIFY(!f.otherModified());
    QCOMPARE(f.statuses,
             (QStringList{f.kind.record + QStringLiteral(" wird gelöscht!"),
                          f.kind.record + QStringLiteral(" erfolgreich gelöscht!")}));
    QCOMPARE(f.counts, (QStringList{"Anzahl:", "Anzahl: 6"}));
}

void TestListCommands::deleteRefusals_data()
{
    addKindRows();
}

void TestListCommands::deleteRefusals()
{
    QFETCH(QString, kind);
    // A single row is refused although it is selected, and the one box shown is the refusal: the
    // question is not asked.
    Fixture one(kind, {"A"});
    one.table.setSelectedIndex(0);
    QCOMPARE(one.commands.deleteRecord(), ListCommands::Result::LastRecord);
    QCOMPARE(one.boxes.texts(), QStringList{one.messages[one.kind.lastRecordMessage]});
    QCOMPARE(one.statuses.last(),
             QStringLiteral("Der letzte verbleibende ") + one.kind.record
                 + QStringLiteral(" kann nicht gelöscht werden! Sie können ihn aber abändern!"));
    QCOMPARE(one.table.rowCount(), 1);

    // Two rows, so the rule about the last record does not apply and the absent selection is the
    // reason for the refusal.
    Fixture none(kind, {"A", "B"});
    QCOMPARE(none.commands.deleteRecord(), ListCommands::Result::NoSelection);
    QCOMPARE(none.boxes.texts(), QStringList{none.messages[none.kind.noSelectionMessage]});
    QCOMPARE(none.statuses.last(),
             QStringLiteral("Bitte wählen Sie zuerst einen ") + none.kind.record + QStringLiteral(" aus!"));

    Fixture no(kind, {"A", "B"});
    no.table.setSelectedIndex(1);
    no.boxes.setNextAnswer(false);
    QCOMPARE(no.commands.deleteRecord(), ListCommands::Result::Cancelled);
    QCOMPARE(no.statuses.last(), no.kind.record + QStringLiteral("-Löschung abgebrochen!"));
    QCOMPARE(no.table.rowCount(), 2);

    // None of the three ways out may mark the list as changed. Pointers are used so that the loop
    // works on the fixtures themselves.
    for (const Fixture *f : {&one, &none, &no})
        QVERIFY(!f->modified());
}

void TestListCommands::deleteTakesTheRowAskedAbout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selectedAfter");
    // "D" is asked about; while the question waits, the list changes as other windows change it.
    for (const char *kind : {"contacts", "dates"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s, another row selected", kind)
            << k << "select F" << QStringList{"A", "B", "C", "E", "F"} << "C";
        QTest::addRow("%s, the selection cleared", kind)
            << k << "clear selection" << QStringList{"A", "B", "C", "E", "F"} << "C";
        // Sorted descending the list is F, E, D, C, B, A. Without D the row before it is E,
        // although A was selected when the question closed.
        QTest::addRow("%s, the list sorted and another row selected", kind)
            << k << "sort descending, select A" << QStringList{"F", "E", "C", "B", "A"} << "E";
        // "0" sorts before the letters, so the row asked about moves to index 0. Nothing stands
        // before it, and the new first row, A, is selected.
        QTest::addRow("%s, the first row asked about after a sort", kind)
            << k << "rename D to 0" << QStringList{"A", "B", "C", "E", "F"} << "A";
    }
}

// The command must keep hold of the row itself and not of its index or of the present selection.
// In every case the row selected at the start goes, wherever it stands by then and whatever its
// caption has become.
void TestListCommands::deleteTakesTheRowAskedAbout()
{
    QFETCH(QString, kind);
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, left);
    QFETCH(QString, selectedAfter);
    Fixture f(kind, {"A", "B", "C", "D", "E", "F"});
    f.table.setSelectedIndex(3);
    // The callback runs while the question is open, after the command has settled on its row and
    // before it gets the answer.
    f.boxes.setNextAnswer(true, [&] {
        if (meanwhile == QLatin1String("select F"))
            f.table.setSelectedIndex(5);
        else if (meanwhile == QLatin1String("clear selection"))
            f.table.setSelectedIndex(-1);
        else if (meanwhile.startsWith(QLatin1String("sort descending"))) {
            f.table.setSortAscending(false);
            f.table.sort();
            // Index 5 is "A" by now, because the sort has turned the order round.
            f.table.setSelectedIndex(5);
        } else {
            // With automatic sorting on, the new caption moves the row at once, so index 5 is
            // still "F" afterwards.
            f.table.setAutoSort(true);
            f.table.setCaption(3, QStringLiteral("0"));
            f.table.setSelectedIndex(5);
        }
    });

    QCOMPARE(f.commands.deleteRecord(), ListCommands::Result::Done);
    QCOMPARE(f.captions(), left);
    // The row before the deleted one is selected, as after any delete.
    QVERIFY(f.table.selectedRow());
    // The pointer is checked first: a failing QVERIFY leaves the slot, so a null row is not read
    // here.
    QCOMPARE(f.table.selectedRow()->caption(), selectedAfter);
    QVERIFY(f.modified());
    QCOMPARE(f.statuses.last(), f.kind.record + QStringLiteral(" erfolgreich gelöscht!"));
}

void TestListCommands::deleteOfARowGoneMeanwhileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reloaded");
    for (const char *kind : {"contacts", "dates"}) {
        QTest::addRow("%s, the row deleted", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, every row replaced", kind) << QString::fromLatin1(kind) << true;
    }
}

// A record with the same caption and fields is not the same row. Both cases end with three rows
// and a "B" among them, so a search by index, caption or content would delete a wrong one. The
// command has to report the record as gone and leave rows, selection and modified flag alone.
void TestListCommands::deleteOfARowGoneMeanwhileChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, reloaded);
    Fixture f(kind, {"A", "B", "C"});
    f.table.setSelectedIndex(1);
    f.boxes.setNextAnswer(true, [&] {
        if (reloaded) {
            // The same records anew: the row asked about is not among them, whatever it held.
            f.table.setRows(
                {f.record(QStringLiteral("A")), f.record(QStringLiteral("B")), f.record(QStringLiteral("C"))});
        } else {
            // An equal "B" is appended for the removed one, which also keeps the row count at 3 as
            // in the other case.
            f.table.removeRow(1);
            f.table.appendRow(f.record(QStringLiteral("B")));
        }
        f.table.setSelectedIndex(0);
    });

    QCOMPARE(f.commands.deleteRecord(), ListCommands::Result::RecordGone);
    QCOMPARE(f.table.rowCount(), 3);
    QCOMPARE(f.table.selectedIndex(), 0);
    const QString listName =
        f.texts[kind == QLatin1String("contacts") ? ProgramText::ContactsListName : ProgramText::DatesListName];
    // The question comes first, then the notice that names the list.
    QCOMPARE(f.boxes.texts(),
             (QStringList{f.messages[f.kind.deleteQuestion], f.texts[ProgramText::RecordGone].arg(listName)}));
    // Not covered by the comparison above: if the text had no place for the name, arg would return
    // it unchanged on both sides and they would still be equal.
    QVERIFY(f.boxes.texts().last().contains(listName));
    QCOMPARE(f.statuses.last(), f.kind.record + QStringLiteral("-Löschung abgebrochen!"));
    QVERIFY(!f.modified());
}

void TestListCommands::headerClicksShareOneDirection_data()
{
    addKindRows();
}

// All columns share one direction. A click flips it and then sorts by the clicked column, even
// when that is a different column from last time. The four clicks give descending, ascending,
// descending, ascending.
void TestListCommands::headerClicksShareOneDirection()
{
    QFETCH(QString, kind);
    Fixture f(kind, {});
    const int second = f.kind.secondSortColumn;
    // The values give each column its own order: ascending by caption A, B, C, by field 1 B, C, A.
    // The numbers have equal length, so they sort alike as text and as numbers.
    f.table.setRows({f.record(QStringLiteral("A"), {{1, "Zoe"}, {second, "30000"}}),
                     f.record(QStringLiteral("B"), {{1, "Anna"}, {second, "10000"}}),
                     f.record(QStringLiteral("C"), {{1, "Max"}, {second, "20000"}})});
    f.commands.columnClick(0);
    QCOMPARE(f.sortAscending(), 0);
    QCOMPARE(f.captions(), (QStringList{"C", "B", "A"}));
    f.commands.columnClick(0);
    QCOMPARE(f.captions(), (QStringList{"A", "B", "C"}));

    f.commands.columnClick(1); // descending by field 1
    QCOMPARE(f.captions(), (QStringList{"A", "C", "B"}));
    f.commands.columnClick(second); // ascending by the other column
    QCOMPARE(f.captions(), (QStringList{"B", "C", "A"}));
    QCOMPARE(f.table.sortColumn(), second);
    QCOMPARE(f.sortAscending(), 1);
    QVERIFY(!f.modified()); // sorting changes no record
}

QTEST_GUILESS_MAIN(TestListCommands)
#include "tst_listcommands.moc"
