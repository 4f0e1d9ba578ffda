/*
 * Finds the record behind an alarm by comparing stored field texts, since the target keeps no row
 * number. Dates are matched by topic, due date and due time; contacts by both names plus the one
 * date field that the kind text selects. Rows are scanned from the top, so among identical records
 * the first wins.
 */
#include "dates/alarmrecordlookup.h"

#include "lists/listtable.h"
#include "config/messagetable.h"
#include "contacts/contactrecord.h"
#include "dates/daterecord.h"

namespace {

// Letters fold only from A to Z.
QChar foldAscii(QChar c)
{
    // 'A' is 65 and 'a' is 97, hence the 32. Umlauts pass unchanged, so "Ä" and "ä" count as
    // different.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}

bool sameTextIgnoringAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a.at(i)) != foldAscii(b.at(i)))
            return false;
    }
    return true;
}

// The contact field holding the date of the event's kind, or -1 for an unknown kind.
int contactDateField(const QString &dayKind, const MessageTable &messages)
{
    if (sameTextIgnoringAsciiCase(dayKind, messages[Msg::BirthdayEvent]))
        return ContactRecord::Birthday;
    if (sameTextIgnoringAsciiCase(dayKind, messages[Msg::AnniversaryEvent]))
        return ContactRecord::Anniversary;
    if (sameTextIgnoringAsciiCase(dayKind, messages[Msg::DayOfDeathEvent]))
        return ContactRecord::DayOfDeath;
    return -1;
}

} // namespace

namespace AlarmRecordLookup {

int findRow(const AlarmTarget &target, const ListTable &list, const MessageTable &messages)
{
    if (target.kind == AlarmKind::Date) {
        for (int i = 0; i < list.rowCount(); ++i) {
            const ListRow &row = list.row(i);
            if (row.field(DateRecord::Topic) == target.topic && row.field(DateRecord::DueDate) == target.date
                && row.field(DateRecord::DueTime) == target.dueTime)
                return i;
        }
        return -1;
    }
    const int dateField = contactDateField(target.dayKind, messages);
    // Checked before the loop, because -1 is no field to read from a row.
    if (dateField < 0)
        return -1;
    for (int i = 0; i < list.rowCount(); ++i) {
        const ListRow &row = list.row(i);
        // The date is compared as text, so the same day written differently no longer matches.
        if (row.field(ContactRecord::LastnameOrCompany) == target.lastname
            && row.field(ContactRecord::Firstname) == target.firstname && row.field(dateField) == target.date)
            return i;
    }
    return -1;
}

} // namespace AlarmRecordLookup
