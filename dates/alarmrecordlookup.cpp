#include "dates/alarmrecordlookup.h"

#include "app/listtable.h"
#include "app/messagetable.h"

namespace {

constexpr int kContactLastname = 0;
constexpr int kContactFirstname = 1;
constexpr int kContactBirthday = 13;
constexpr int kContactAnniversary = 17;
constexpr int kContactDayOfDeath = 19;

constexpr int kDateTopic = 0;
constexpr int kDateDueDate = 1;
constexpr int kDateDueTime = 2;

// Letters fold only from A to Z.
QChar foldAscii(QChar c)
{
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
    if (sameTextIgnoringAsciiCase(dayKind, messages[74]))
        return kContactBirthday;
    if (sameTextIgnoringAsciiCase(dayKind, messages[75]))
        return kContactAnniversary;
    if (sameTextIgnoringAsciiCase(dayKind, messages[76]))
        return kContactDayOfDeath;
    return -1;
}

} // namespace

namespace AlarmRecordLookup {

int findRow(const AlarmTarget &target, const ListTable &list, const MessageTable &messages)
{
    if (target.kind == AlarmKind::Date) {
        for (int i = 0; i < list.rowCount(); ++i) {
            const ListRow &row = list.row(i);
            if (row.field(kDateTopic) == target.topic && row.field(kDateDueDate) == target.date
                && row.field(kDateDueTime) == target.dueTime)
                return i;
        }
        return -1;
    }
    const int dateField = contactDateField(target.dayKind, messages);
    if (dateField < 0)
        return -1;
    for (int i = 0; i < list.rowCount(); ++i) {
        const ListRow &row = list.row(i);
        if (row.field(kContactLastname) == target.lastname && row.field(kContactFirstname) == target.firstname
            && row.field(dateField) == target.date)
            return i;
    }
    return -1;
}

} // namespace AlarmRecordLookup
