/*
 * Finds the birthdays, anniversaries, days of death and due dates that fall within the set number
 * of days around today and lists them in a grid. runWith resets the grid, has an EventWriter run
 * the contact passes and then the dates pass, drops the spare last row, sorts by the distance in
 * days and reads the grid back as coloured items. The lists are scanned in parts side by side that
 * only collect rows of cells; the grid is written afterwards, in list order. A month-and-day table
 * can rule a row out before its date is parsed.
 */
#include "dates/eventcheck.h"

#include "app/anniversary.h"
#include "config/colortext.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"
#include "dates/monthdaytable.h"
#include "platform/parallel.h"

#include <QStringList>

#include <array>
#include <cstdlib>
#include <optional>

namespace {

// A due date this far from today or more is the recurrence of another year's date.
constexpr int kDatesDayWindow = 100;

// Stored where no date is set; it means the same as an empty field.
const QString kNoDate = QStringLiteral("1900-01-01");

bool isDate(QStringView dateText)
{
    return !dateText.isEmpty() && dateText != kNoDate;
}

bool isFlagSet(QStringView flagText)
{
    return flagText == QLatin1String("x") || flagText == QLatin1String("X");
}

// A date field counts when it holds a date and its event is not switched off.
bool counts(QStringView dateText, QStringView checkOff)
{
    return isDate(dateText) && !isFlagSet(checkOff);
}

// The separator appears only between two non-empty parts: "Anna" and "" give "Anna" without a
// trailing blank, and two empty parts give an empty text.
QString joinedNonEmpty(const QString &a, const QString &separator, const QString &b)
{
    if (!a.isEmpty() && !b.isEmpty())
        return a + separator + b;
    return a.isEmpty() ? b : a;
}

// The side carries the direction, as Hit::days is never negative; distanceText puts the minus in
// front of a past distance.
enum class Side { Coming, Today, Past };

// One test that holds: which side, how many days away, the day itself.
struct Hit
{
    Side side;
    int days; // n for coming, 0 today, p for past
    QDate day;
};

// One date can hit more than once: with both limits at 200, 180 days until and 185 days since the
// anniversary give a Coming and a Past hit, and each becomes a row of its own.
struct Hits
{
    // hitsOf leaves this unset; hitsOfField fills it in after the tests.
    QDate date; // the date that hits
    Hit hit[3];
    int count = 0;
    const Hit *begin() const { return hit; }
    const Hit *end() const { return hit + count; }
};

// The three tests in their order; each holds independently. `nearOnly` (dates) further asks
// for the date itself to lie near today.
Hits hitsOf(QDate date, QDate today, int before, int after, bool nearOnly)
{
    Hits hits;
    // Without this, a due date of 2023-05-10 would hit on 2024-05-08 as two days ahead, though it
    // lies 364 days back. A distance of exactly 100 days is already too far.
    if (nearOnly && std::abs(date.daysTo(today)) >= kDatesDayWindow)
        return hits;
    const int n = Anniversary::DaysUntilAnniversary(date, today);
    const int p = Anniversary::DaysSinceAnniversary(date, today);
    // A limit of 0 switches this side off, since n must be at least 1. The test for today has no
    // limit.
    if (n >= 1 && n <= before)
        hits.hit[hits.count++] = {Side::Coming, n, today.addDays(n)};
    if (n == 0)
        hits.hit[hits.count++] = {Side::Today, 0, today};
    if (p >= 1 && p <= after)
        hits.hit[hits.count++] = {Side::Past, p, today.addDays(-p)};
    return hits;
}

// What tells the three contact passes apart.
struct ContactPass
{
    int dateField;
    int checkOffField;
    QString label; // the caption of the date's column in the contact list
    // Governs only the display text; the years cell is filled in either way.
    bool withYears;
    const char *kind;
    const char *deceasedKind; // null: no deceased marker
};

// Calls `visit(row, index, found)` for every row of `list`, in parts side by side, each part
// with its own `found`; returns the parts' findings in list order.
template<class Found, class Visit> std::vector<Found> visitInParts(const ListTable &list, const Visit &visit)
{
    constexpr int kRowsPerPart = 4096;
    const int count = list.rowCount();
    const int parts = Parallel::partsFor(count, kRowsPerPart);
    std::vector<Found> found;
    // Sized before the run and not changed in length during it: each part writes to its own
    // element alone, so the parts need no lock. `visit` itself must not change anything the parts
    // share.
    found.resize(size_t(parts));
    Parallel::run(parts, [&](int k) {
        // A part ends where the next one starts, so the parts cover the list without gap or
        // overlap.
        const int end = int(Parallel::partStart(count, k + 1, parts));
        constexpr int kAhead = 8; // rows lie all over the heap
        for (int i = int(Parallel::partStart(count, k, parts)); i < end; ++i) {
            // The look-ahead stops at the part's end, which also keeps the index inside the list.
            if (i + kAhead < end)
                list.row(i + kAhead).prefetch();
            visit(list.row(i), i, found[size_t(k)]);
        }
    });
    return found;
}

// Collects event rows and writes them to the grid. The collecting methods are const because
// several parts call them at once; the grid and m_found change only in commitAll, after the parts
// have finished. Before the first pass the grid must end in one empty open row.
class EventWriter
{
public:
    // `useMonthDays`: pass over a row whose month and day cannot lie in the window before its
    // date is parsed (MonthDayTable); off, every row takes the full arithmetic.
    EventWriter(TSortGrid &grid, const MessageTable &messages, QDate today, bool useMonthDays)
        : m_grid(grid), m_messages(messages), m_today(today), m_useMonthDays(useMonthDays)
    {
    }

    bool found() const { return m_found; }

    // The birthday, anniversary and day-of-death passes in one walk over the contacts, which
    // reads each row once; the rows are committed pass by pass, each in list order.
    void contactPasses(const ListTable &contacts, const ContactPass (&passes)[3], const EventCheck::Options &options)
    {
        // Built once per walk and only read by the parts. All three passes share it, as they have
        // the same limits.
        const std::optional<MonthDayTable> window =
            monthDays(options.LimitContactsDaysBefore, options.LimitContactsDaysAfter);
        using Found = std::array<std::vector<QStringList>, 3>;
        const std::vector<Found> parts = visitInParts<Found>(contacts, [&](const ListRow &row, int i, Found &found) {
            for (int k = 0; k < 3; ++k)
                contactEvents(row, i, passes[k], options, window, found[k]);
        });
        // Passes outside, parts inside: all birthdays come first, then the anniversaries, then the
        // days of death, as three separate walks would give them. Swapping the loops would make
        // the order depend on the number of parts.
        for (int k = 0; k < 3; ++k) {
            for (const Found &part : parts)
                commitAll(part[size_t(k)]);
        }
    }

    void datesPass(const ListTable &dates, const EventCheck::Options &options)
    {
        // A due date further needs to lie near today, which its month and day cannot tell: the
        // table only passes over the dates that fail already on their month and day.
        const std::optional<MonthDayTable> window =
            monthDays(options.LimitDatesDaysBefore, options.LimitDatesDaysAfter);
        using Found = std::vector<QStringList>;
        const std::vector<Found> parts = visitInParts<Found>(
            dates, [&](const ListRow &row, int i, Found &found) { dateEvents(row, i, options, window, found); });
        for (const Found &part : parts)
            commitAll(part);
    }

private:
    void dateEvents(const ListRow &entry, int index, const EventCheck::Options &options,
                    const std::optional<MonthDayTable> &window, std::vector<QStringList> &found) const
    {
        const QStringView due = entry.view(DateRecord::DueDate);
        const Hits hits = hitsOfField(due, entry.view(DateRecord::CheckOff), window, options.LimitDatesDaysBefore,
                                      options.LimitDatesDaysAfter, true);
        // Leaves before any text is built, as a row without a hit needs none.
        if (hits.count == 0)
            return;
        const QString categories = entry.field(DateRecord::Categories);
        // The stored form "~Work~~Home~" becomes "Work, Home". The double tildes must be replaced
        // first; removing single ones before that would run the names together.
        const QString label = categories.isEmpty()
            ? QStringLiteral("Termin")
            : QString(categories).replace(QStringLiteral("~~"), QStringLiteral(", ")).remove(u'~');
        // The weekday is that of the stored due date, so it is the same for every hit of the row.
        // The contact passes use the weekday of the hit's own day instead.
        QString dayText = weekday(hits.date) + u' ' + dayAndMonth(due);
        const QString time = entry.field(DateRecord::DueTime);
        if (!time.isEmpty() && time != QLatin1String("00:00"))
            dayText += u' ' + m_messages[Msg::At] + u' ' + time;
        const QString topic = entry.field(DateRecord::Topic);
        for (const Hit &hit : hits) {
            // Long enough to set each cell by its column number. A date leaves the first name,
            // years and mail cells empty, and without a topic the display text too.
            QStringList cells(EventCheck::ColListViewIndex + 1);
            if (!topic.isEmpty())
                cells[EventCheck::ColDisplay] =
                    label + phrase(hit) + u' ' + topic + QStringLiteral("  (") + dayText + u')';
            cells[EventCheck::ColDays] = distanceText(hit);
            cells[EventCheck::ColDay] = dayText;
            cells[EventCheck::ColLastname] = topic;
            cells[EventCheck::ColKind] = QString::fromLatin1(EventCheck::KindDate);
            // The row's place in the list at the time of the check; once the list is sorted or
            // changed, the number may name another row.
            cells[EventCheck::ColListViewIndex] = QString::number(index);
            found.push_back(cells);
        }
    }

    // The hits of a date field that counts: none where its month and day, its check-off or its
    // text rule it out before the arithmetic.
    Hits hitsOfField(QStringView dateText, QStringView checkOff, const std::optional<MonthDayTable> &window, int before,
                     int after, bool nearOnly) const
    {
        // The table looks at the raw text, so the parse below runs only for rows that are left. It
        // may let through a date that does not hit, but it must not turn away one that does.
        if ((window && !window->mayHit(dateText)) || !counts(dateText, checkOff))
            return {};
        const QDate date = Anniversary::fromDateText(dateText);
        // Text that is no calendar day counts as no event.
        if (!date.isValid())
            return {};
        Hits hits = hitsOf(date, m_today, before, after, nearOnly);
        hits.date = date;
        return hits;
    }

    std::optional<MonthDayTable> monthDays(int daysAhead, int daysBack) const
    {
        // Without a table, hitsOfField skips its first test and parses each date that counts.
        if (!m_useMonthDays)
            return std::nullopt;
        return MonthDayTable(m_today, daysAhead, daysBack);
    }

    void contactEvents(const ListRow &contact, int index, const ContactPass &pass, const EventCheck::Options &options,
                       const std::optional<MonthDayTable> &window, std::vector<QStringList> &rows) const
    {
        const QStringView stored = contact.view(pass.dateField);
        const Hits hits = hitsOfField(stored, contact.view(pass.checkOffField), window, options.LimitContactsDaysBefore,
                                      options.LimitContactsDaysAfter, false);
        if (hits.count == 0)
            return;
        // Asks only whether a date of death is stored, not whether its event is switched off: a
        // checked-off day of death still marks the birthday and the anniversary.
        const bool deceased = pass.deceasedKind && isDate(contact.view(ContactRecord::DayOfDeath));
        const QString names = joinedNonEmpty(contact.field(ContactRecord::Firstname), QStringLiteral(" "),
                                             contact.field(ContactRecord::LastnameOrCompany));
        const QString mail = joinedNonEmpty(contact.field(ContactRecord::EMailPrivate), QStringLiteral(","),
                                            contact.field(ContactRecord::EMailBusiness));
        const int completed = Anniversary::CompletedYears(hits.date, m_today);
        for (const Hit &hit : hits) {
            // A day still to come is shown with the years it will complete: born on 1990-06-15 and
            // checked on 2024-06-12, 33 years are completed and the row says 34. Today and past
            // days are already counted.
            const int years = hit.side == Side::Coming ? completed + 1 : completed;
            const QString dayText = weekday(hit.day) + u' ' + dayAndMonth(stored);
            QString display;
            if (!names.isEmpty()) {
                display = pass.label + phrase(hit) + u' ' + names;
                if (pass.withYears)
                    display += QStringLiteral("  (") + QString::number(years) + QStringLiteral(".)");
                display += QStringLiteral("  (") + dayText + u')';
            }
            QString kindTag = QString::fromLatin1(pass.kind);
            // The marker is added even when both names are empty and is then the whole display
            // text. The other kind matters later: itemsOfGrid enables only the plain birthday and
            // anniversary kinds.
            if (deceased) {
                display += QStringLiteral("  ") + m_messages[Msg::Deceased];
                kindTag = QString::fromLatin1(pass.deceasedKind);
            }
            QStringList cells(EventCheck::ColListViewIndex + 1);
            cells[EventCheck::ColDisplay] = display;
            cells[EventCheck::ColFirstname] = contact.field(ContactRecord::Firstname);
            cells[EventCheck::ColDays] = distanceText(hit);
            cells[EventCheck::ColYears] = QString::number(years);
            cells[EventCheck::ColMail] = mail;
            cells[EventCheck::ColDay] = dayText;
            cells[EventCheck::ColLastname] = contact.field(ContactRecord::LastnameOrCompany);
            cells[EventCheck::ColKind] = kindTag;
            cells[EventCheck::ColListViewIndex] = QString::number(index);
            rows.push_back(cells);
        }
    }

    // Writes the rows from the open row (the last one) on and opens a new one after them.
    void commitAll(const std::vector<QStringList> &rows)
    {
        // Also keeps m_found unchanged, so it turns true only when a row is really written.
        if (rows.empty())
            return;
        // With the header and the open row there are 2 rows, so `open` is 1. Three new rows raise
        // the count to 5, fill rows 1 to 3 and leave row 4 as the next open row.
        const int open = m_grid.RowCount() - 1;
        m_grid.setRowCount(m_grid.RowCount() + int(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c)
                m_grid.setCell(c, open + int(r), rows[r].at(c));
        }
        m_found = true;
    }

    QString weekday(QDate day) const { return m_messages[weekdayName(day.dayOfWeek())]; }

    // DD.MM from the stored date text itself, so 29 February stays 29.02 in a common year.
    static QString dayAndMonth(QStringView dateText)
    {
        QString text;
        text.reserve(5);
        text += dateText.mid(8, 2);
        text += u'.';
        text += dateText.mid(5, 2);
        return text;
    }

    // One day away has a wording of its own; from two days on the number stands between two
    // message texts.
    QString phrase(const Hit &hit) const
    {
        switch (hit.side) {
        case Side::Today: return m_messages[Msg::Today];
        case Side::Coming:
            return hit.days == 1
                ? m_messages[Msg::Tomorrow]
                : m_messages[Msg::InDays] + u' ' + QString::number(hit.days) + u' ' + m_messages[Msg::Days];
        case Side::Past:
            return hit.days == 1
                ? m_messages[Msg::Yesterday]
                : m_messages[Msg::DaysAgo] + u' ' + QString::number(hit.days) + u' ' + m_messages[Msg::Days];
        }
        return QString();
    }

    // The sign is what still tells past from coming once the hit is text: three days ago is "-3",
    // and itemsOfGrid chooses the colour by it.
    static QString distanceText(const Hit &hit)
    {
        switch (hit.side) {
        case Side::Today: return QStringLiteral("0");
        case Side::Coming: return QString::number(hit.days);
        case Side::Past: return u'-' + QString::number(hit.days);
        }
        return QString();
    }

    TSortGrid &m_grid;
    const MessageTable &m_messages;
    // Fixed for the whole run, so every pass measures from the same day even when midnight falls
    // in between.
    const QDate m_today;
    const bool m_useMonthDays;
    bool m_found = false;
};

// Written by index into the header row, so the order must be that of the column numbers in
// EventCheck.
const char *const kHeaders[] = {"Anzeige",    "Vorname",  "Tage",      "Alter",        "E-Mail",
                                "Geburtstag", "Nachname", "Kategorie", "ListViewIndex"};

} // namespace

namespace EventCheck {

Options Options::fromSettings(const ::Settings &settings)
{
    Options o;
    o.ContactsActivated = settings.ContactsActivated;
    o.LimitContactsDaysBefore = settings.LimitContactsDaysBefore;
    o.LimitContactsDaysAfter = settings.LimitContactsDaysAfter;
    o.DatesActivated = settings.DatesActivated;
    o.LimitDatesDaysBefore = settings.LimitDatesDaysBefore;
    o.LimitDatesDaysAfter = settings.LimitDatesDaysAfter;
    return o;
}

ContactCaptions ContactCaptions::fromList(const ListTable &contacts)
{
    ContactCaptions captions;
    // A list with too few columns leaves the caption at its initial value; reading the column
    // regardless would run past the end.
    if (contacts.columnCount() > ContactRecord::Birthday)
        captions.Birthday = contacts.column(ContactRecord::Birthday).caption;
    if (contacts.columnCount() > ContactRecord::Anniversary)
        captions.Anniversary = contacts.column(ContactRecord::Anniversary).caption;
    if (contacts.columnCount() > ContactRecord::DayOfDeath)
        captions.DayOfDeath = contacts.column(ContactRecord::DayOfDeath).caption;
    return captions;
}

namespace {

Result runWith(TSortGrid &grid, const ListTable &contacts, const ListTable &dates, const Options &options,
               const ContactCaptions &captions, const MessageTable &messages, const TSortOptions &sortOptions,
               QDate today, bool useMonthDays)
{
    grid.ClearAllCells();
    // The header and the first open row, which commitAll takes to be the last row of the grid.
    grid.setRowCount(2);
    grid.setFixedRows(1);
    for (int c = 0; c < int(std::size(kHeaders)); ++c)
        grid.setCell(c, 0, QString::fromLatin1(kHeaders[c]));

    EventWriter writer(grid, messages, today, useMonthDays);
    if (options.ContactsActivated) {
        // The order here is the order in which the rows are written. The day of death has neither
        // years in its text nor a deceased marker, which would otherwise stand on every one of its
        // rows.
        const ContactPass passes[3] = {
            {ContactRecord::Birthday, ContactRecord::BirthdayCheckOff, captions.Birthday, true, KindBirthday,
             KindBirthdayDeceased},
            {ContactRecord::Anniversary, ContactRecord::AnniversaryCheckOff, captions.Anniversary, true,
             KindAnniversary, KindAnniversaryDeceased},
            {ContactRecord::DayOfDeath, ContactRecord::DayOfDeathCheckOff, captions.DayOfDeath, false, KindDayOfDeath,
             nullptr},
        };
        writer.contactPasses(contacts, passes, options);
    }
    if (options.DatesActivated)
        writer.datesPass(dates, options);
    // This row is empty; left in, it would be sorted among the events and become an item. Without
    // events only the header remains.
    grid.setRowCount(grid.RowCount() - 1); // the open row

    Result result;
    result.found = writer.found();
    if (result.found) {
        // Must come before itemsOfGrid, which takes the items in the order of the grid's rows.
        grid.SortRowsByColumn(ColDays, sortOptions);
        result.items = itemsOfGrid(grid);
    }
    return result;
}

} // namespace

Result run(TSortGrid &grid, const ListTable &contacts, const ListTable &dates, const Options &options,
           const ContactCaptions &captions, const MessageTable &messages, const TSortOptions &sortOptions, QDate today)
{
    return runWith(grid, contacts, dates, options, captions, messages, sortOptions, today, true);
}

// Takes the full arithmetic for every row. Its result must equal that of run, since the table may
// only pass over rows that cannot hit.
Result Testing::runWithoutMonthDayTable(TSortGrid &grid, const ListTable &contacts, const ListTable &dates,
                                        const Options &options, const ContactCaptions &captions,
                                        const MessageTable &messages, const TSortOptions &sortOptions, QDate today)
{
    return runWith(grid, contacts, dates, options, captions, messages, sortOptions, today, false);
}

std::vector<Item> itemsOfGrid(const TSortGrid &grid)
{
    std::vector<Item> items;
    // Row 0 is the header, so a grid without events gives no items.
    for (int r = 1; r < grid.RowCount(); ++r) {
        Item item;
        item.text = grid.cell(ColDisplay, r);
        bool isNumber = false;
        const int days = grid.cell(ColDays, r).toInt(&isNumber);
        // Today is red, a past day green and a coming one blue; a cell that holds no number leaves
        // the item's initial colour.
        if (isNumber)
            item.colour = days == 0 ? ColorText::clRed : (days < 0 ? ColorText::clGreen : ColorText::clBlue);
        const QString kind = grid.cell(ColKind, r);
        // Dates, days of death and the events of deceased contacts have other kinds and stay
        // disabled.
        item.enabled = kind == QLatin1String(KindBirthday) || kind == QLatin1String(KindAnniversary);
        items.push_back(item);
    }
    return items;
}

} // namespace EventCheck
