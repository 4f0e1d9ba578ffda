/*
 * Checks the decisions behind the event check dialogs without opening a window: which record a
 * result grid item leads to, what text a contact card shows, and what follows when there are no
 * events. The table-driven tests take their rows from a matching _data slot, while the others
 * build their input directly. Two tests share a hand-filled grid with small contact and date
 * lists. Another runs the real check, so that the indexes it writes are tested together with the
 * code that reads them.
 */
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "lists/sortgrid.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"
#include "dates/eventcheck.h"
#include "dates/eventcheckdialogs.h"

#include "support/recordrows.h"

#include <QTest>

#include <map>

using namespace EventCheckDialog;
using NoEventsDialog::Decision;

// Lets a Decision travel through QVariant, which addColumn and QFETCH use for the test table.
Q_DECLARE_METATYPE(Decision)

namespace {

// Positions of the fields within a contact record. They must match the record's own layout,
// because the tests fill records by these numbers.
enum : int {
    Lastname = 0,
    Firstname = 1,
    PhonePrivate = 5,
    MobilePrivate = 6,
    FaxPrivate = 7,
    EMailPrivate = 8,
    PhoneBusiness = 9,
    MobileBusiness = 10,
    EMailBusiness = 12,
    Birthday = 13,
};

using RecordRows::Fields;
using RecordRows::record;

// A result grid as the check leaves it: rows for a date (dates row 1), a birthday (contacts
// row 2), one with a ListViewIndex beyond the list and one whose index is no number.
struct Fixture
{
    // Row 0 is left unfilled, so item i of the result list sits in grid row i + 1.
    TSortGrid grid{EventCheck::kGridColumns, 5, 1};
    ListTable contacts;
    ListTable dates;

    Fixture()
    {
        const QStringList kinds{"[TERMIN]", "[KONTAKT-GEBURTSTAG]", "[KONTAKT-TODESTAG]", "[KONTAKT-JAHRESTAG]"};
        // With three contacts, "2" is the last valid row and "7" lies beyond the end. "x" cannot
        // be converted at all.
        const QStringList indexes{"1", "2", "7", "x"};
        for (int i = 0; i < 4; ++i) {
            grid.setCell(EventCheck::ColKind, i + 1, kinds.at(i));
            grid.setCell(EventCheck::ColListViewIndex, i + 1, indexes.at(i));
        }
        // The number in the last name equals the row, so a card's text shows which contact was
        // picked.
        std::vector<ListRow> people;
        for (int i = 0; i < 3; ++i)
            people.push_back(record(
                ContactRecord::FieldCount,
                {{Lastname, QStringLiteral("Muster%1").arg(i)}, {Firstname, "Anna"}, {PhonePrivate, "0711 1234"}}));
        contacts.setRows(std::move(people));
        dates.setRows(
            {record(DateRecord::FieldCount, {{0, "Erster"}}), record(DateRecord::FieldCount, {{0, "Zahnarzt"}})});
    }
};

} // namespace

// Qt Test runs the private slots as tests, and calls a slot ending in _data first to fill the
// table for its namesake. Rename both of a pair together, or QFETCH finds no data.
class TestEventCheckDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goToRecord_data();
    void goToRecord();
    void goToRecordOfARealCheck();
    void contactCard_data();
    void contactCard();
    void contactCardOfItem();
    void noEventsDecision_data();
    void noEventsDecision();
    void noEventsTimer();
};

// Two kinds of failure are kept apart. An item outside the grid gives no target, while an existing
// item with an unusable index still names its list but has row -1.
void TestEventCheckDialogs::goToRecord_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("hasTarget");
    QTest::addColumn<bool>("datesList");
    QTest::addColumn<int>("row");

    QTest::newRow("date") << 0 << true << true << 1;
    QTest::newRow("contact") << 1 << true << false << 2;
    QTest::newRow("index beyond the list") << 2 << true << false << -1;
    QTest::newRow("index no number") << 3 << true << false << -1;
    QTest::newRow("nothing selected") << -1 << false << false << -1;
    QTest::newRow("past the last item") << 4 << false << false << -1;
}

void TestEventCheckDialogs::goToRecord()
{
    QFETCH(int, item);
    QFETCH(bool, hasTarget);
    QFETCH(bool, datesList);
    QFETCH(int, row);

    Fixture f;
    const auto target = recordOfItem(f.grid, item, f.contacts, f.dates);
    QCOMPARE(target.has_value(), hasTarget);
    // Cases without a target end here, since the empty optional must not be dereferenced.
    if (!target)
        return;
    QCOMPARE(target->list == RecordList::Dates, datesList);
    QCOMPARE(target->row, row);
}

void TestEventCheckDialogs::goToRecordOfARealCheck()
{
    // The row index a check writes leads back to the record, after the sort moved the rows.
    ListTable contacts, dates;
    contacts.setRows({record(ContactRecord::FieldCount, {{Lastname, "A"}, {Birthday, "1990-03-20"}}),
                      record(ContactRecord::FieldCount, {{Lastname, "B"}, {Birthday, "1990-03-14"}})});
    dates.setRows({record(DateRecord::FieldCount, {{0, "X"}}),
                   record(DateRecord::FieldCount, {{0, "Zahnarzt"}, {1, "2026-03-16"}})});
    EventCheck::Options settings;
    settings.ContactsActivated = settings.DatesActivated = true;
    TSortGrid grid(EventCheck::kGridColumns, 2, 1);
    EventCheck::run(grid, contacts, dates, settings, {}, MessageTable(), TSortOptions{}, QDate(2026, 3, 16));

    // Order by day: B on 14 March, Zahnarzt on 16 March, A on 20 March. A stands before B in the
    // contact list, so using the grid position as the record row would fail. The undated X puts
    // Zahnarzt in row 1 of its list.
    const QStringList expected{"B", "Zahnarzt", "A"};
    for (int item = 0; item < 3; ++item) {
        const auto target = recordOfItem(grid, item, contacts, dates);
        // QVERIFY leaves the test function on failure, which protects the accesses to target
        // below.
        QVERIFY(target);
        const ListTable &list = target->list == RecordList::Dates ? dates : contacts;
        QCOMPARE(list.row(target->row).caption(), expected.at(item));
    }
}

// A first name is followed by one space and a last name by two, so "Anna" and "Muster" give "Anna
// Muster  ". Empty fields add no line, and without both names the name line is dropped too. Lines
// end in "\n\r", with the line feed first.
void TestEventCheckDialogs::contactCard_data()
{
    QTest::addColumn<QStringList>("values"); // Firstname, Lastname, then the six card fields
    QTest::addColumn<QString>("card");

    QTest::newRow("everything")
        << QStringList{"Anna", "Muster", "0711 1", "0171 2", "anna@example.org", "0711 3", "0171 4", "a@firma.example"}
        << "Anna Muster  \n\rTel. (p): 0711 1\n\rMob. (p): 0171 2\n\rMail (p): anna@example.org\n\r"
           "Tel. (b): 0711 3\n\rMob. (b): 0171 4\n\rMail (b): a@firma.example\n\r";
    QTest::newRow("names only") << QStringList{"Anna", "Muster", "", "", "", "", "", ""} << "Anna Muster  \n\r";
    QTest::newRow("first name only") << QStringList{"Anna", "", "", "", "", "", "", ""} << "Anna \n\r";
    QTest::newRow("company and business mail")
        << QStringList{"", "Muster GmbH", "", "", "", "", "", "info@muster.example"}
        << "Muster GmbH  \n\rMail (b): info@muster.example\n\r";
    QTest::newRow("no names") << QStringList{"", "", "", "0171 2", "", "", "", ""} << "Mob. (p): 0171 2\n\r";
    QTest::newRow("nothing") << QStringList{"", "", "", "", "", "", "", ""} << "";
}

void TestEventCheckDialogs::contactCard()
{
    QFETCH(QStringList, values);
    QFETCH(QString, card);
    // Same order as the values column; it translates a position there into a record field.
    const int fields[] = {Firstname,    Lastname,      PhonePrivate,   MobilePrivate,
                          EMailPrivate, PhoneBusiness, MobileBusiness, EMailBusiness};
    // The fax number is set in every case but expected in no card, so printing it would fail them
    // all.
    Fields f{{FaxPrivate, "nicht gezeigt"}};
    for (int i = 0; i < 8; ++i)
        f[fields[i]] = values.at(i);
    QCOMPARE(contactCardText(record(ContactRecord::FieldCount, f)), card);
}

void TestEventCheckDialogs::contactCardOfItem()
{
    Fixture f;
    // The qualifier is needed because the test slot has the same name and would hide the function.
    // Item 1 holds index 2, hence Muster2.
    QCOMPARE(EventCheckDialog::contactCardOfItem(f.grid, 1, f.contacts),
             std::optional<QString>(QStringLiteral("Anna Muster2  \n\rTel. (p): 0711 1234\n\r")));
    QCOMPARE(EventCheckDialog::contactCardOfItem(f.grid, 0, f.contacts), std::nullopt); // a date gets no card
    // Items 2 and 3 are contact events, but their indexes reach no contact. Items 4 and -1 below
    // lie outside the result list.
    QCOMPARE(EventCheckDialog::contactCardOfItem(f.grid, 2, f.contacts), std::nullopt);
    QCOMPARE(EventCheckDialog::contactCardOfItem(f.grid, 3, f.contacts), std::nullopt);
    QCOMPARE(EventCheckDialog::contactCardOfItem(f.grid, 4, f.contacts), std::nullopt);
    QCOMPARE(EventCheckDialog::contactCardOfItem(f.grid, -1, f.contacts), std::nullopt);
}

// At start-up the option is matched as exact text: " 3" with its leading space is not "3" and
// waits, as do an empty or unlisted value. Later checks expect ZumProgramm whatever the option
// says.
void TestEventCheckDialogs::noEventsDecision_data()
{
    QTest::addColumn<bool>("startupCheck");
    QTest::addColumn<QString>("option");
    QTest::addColumn<Decision>("decision");

    QTest::newRow("start-up, 1: wait") << true << "1" << Decision::Wait;
    QTest::newRow("start-up, 2: to the program") << true << "2" << Decision::ZumProgramm;
    QTest::newRow("start-up, 3: notification area") << true << "3" << Decision::Infobereich;
    QTest::newRow("start-up, 4: end") << true << "4" << Decision::Beenden;
    QTest::newRow("start-up, empty: wait") << true << "" << Decision::Wait;
    QTest::newRow("start-up, 5: wait") << true << "5" << Decision::Wait;
    QTest::newRow("start-up, ' 3': wait") << true << " 3" << Decision::Wait;
    QTest::newRow("later, 1") << false << "1" << Decision::ZumProgramm;
    QTest::newRow("later, 3") << false << "3" << Decision::ZumProgramm;
    QTest::newRow("later, 4") << false << "4" << Decision::ZumProgramm;
}

void TestEventCheckDialogs::noEventsDecision()
{
    QFETCH(bool, startupCheck);
    QFETCH(QString, option);
    QFETCH(Decision, decision);
    QCOMPARE(NoEventsDialog::decisionAfterDelay(startupCheck, option), decision);
}

void TestEventCheckDialogs::noEventsTimer()
{
    QVERIFY(NoEventsDialog::timerStartsOnShow(1));
    QVERIFY(!NoEventsDialog::timerStartsOnShow(0));
}

// Starts without a GUI application, so code called from these tests must not create widgets. The
// moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestEventCheckDialogs)
#include "tst_eventcheckdialogs.moc"
