// The event check and one alarm run over contacts and dates whose date, time and flag fields
// come from the fuzzer. The options, today, now and the last run come from the first bytes;
// today and now stay within years a clock gives.
#include "fuzzsupport.h"

#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "config/messagetable.h"
#include "dates/alarmengine.h"
#include "dates/datelist.h"
#include "dates/daterecord.h"
#include "dates/eventcheck.h"
#include "lists/sortgrid.h"

namespace {

// The order of the fields is the order in which a record takes its texts from the input; changing
// it gives a stored input another meaning. Contact fields not named here stay empty.
constexpr int kContactFields[] = {
    ContactRecord::LastnameOrCompany, ContactRecord::Firstname,
    ContactRecord::EMailPrivate,      ContactRecord::EMailBusiness,
    ContactRecord::Birthday,          ContactRecord::BirthdayCheckOff,
    ContactRecord::Anniversary,       ContactRecord::AnniversaryCheckOff,
    ContactRecord::DayOfDeath,        ContactRecord::DayOfDeathCheckOff,
};
constexpr int kDateFields[] = {
    DateRecord::Topic,    DateRecord::DueDate, DateRecord::DueTime,
    DateRecord::Priority, DateRecord::Status,  DateRecord::CheckOff,
};

// Builds a row of fieldCount fields and fills the listed ones, one NUL-ended text each. With the
// input used up the remaining texts are empty, so a cut-off record still has its full number of
// fields.
template<std::size_t N> ListRow record(FuzzInput &input, int fieldCount, const int (&fields)[N])
{
    ListRow row;
    row.resize(fieldCount);
    for (const int field : fields)
        row.setField(field, input.text());
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    // The settings take 14 bytes in the order of the statements below, and the records follow. A
    // read added or moved here shifts the meaning of each byte after it.
    const std::uint8_t switches = input.byte();
    const QDate today = QDate(2000, 1, 1).addDays(input.word()); // 2000 to 2179
    // A whole minute of the day: the word 1500 leaves 60 after the remainder, 3600 seconds, so
    // 01:00. The largest remainder, 1439, gives 23:59, so the time does not wrap past midnight.
    const QDateTime now(today, QTime(0, 0).addSecs(input.word() % 1440 * 60));
    const int minutesSinceLastRun = input.word();

    EventCheck::Options check;
    check.ContactsActivated = switches & 1;
    check.DatesActivated = switches & 2;
    check.LimitContactsDaysBefore = input.byte() % 61;
    check.LimitContactsDaysAfter = input.byte() % 61;
    check.LimitDatesDaysBefore = input.byte() % 61;
    check.LimitDatesDaysAfter = input.byte() % 61;

    AlarmRunInput alarm;
    alarm.now = now;
    // Either no last run at all, or one up to 65535 minutes (about 45 days) before now, never
    // later than now.
    alarm.lastRun = switches & 4 ? QDateTime() : now.addSecs(-60LL * minutesSinceLastRun);
    alarm.programStart = alarm.lastRun; // a first run looks from the start, or from now without one
    alarm.firstRun = switches & 8;
    alarm.options.ContactsAlarmActivated = switches & 16;
    alarm.options.DatesAlarmActivated = switches & 32;
    alarm.options.AlarmAudioSignal = switches & 64;
    alarm.options.ShowAlsoOldAlarmsOfTheDayAtProgramstart = switches & 128;
    // From 0 to 1440, so a full day ahead is included.
    alarm.options.AlarmMinutesBefore = input.word() % 1441;
    alarm.windowOffset = input.byte();

    ListTable contacts;
    ListTable dates;
    ListTable memory;
    ContactList::configure(contacts);
    DateList::configure(dates);
    AlarmMemory::setUpColumns(memory);
    std::vector<ListRow> contactRows;
    std::vector<ListRow> dateRows;
    // Each pass takes at least the kind byte, so the loop ends with the input.
    while (!input.atEnd()) {
        const std::uint8_t kind = input.byte() % 3;
        if (kind == 0) {
            contactRows.push_back(record(input, ContactRecord::FieldCount, kContactFields));
        } else if (kind == 1) {
            dateRows.push_back(record(input, DateRecord::FieldCount, kDateFields));
        } else {
            // Remembered alarms with arbitrary texts stand in the memory before the run, so the
            // engine also meets entries it did not write itself.
            const int row = memory.appendRow();
            for (int field = 0; field < 3; ++field)
                memory.setField(row, field, input.text());
        }
    }
    contacts.setRows(std::move(contactRows));
    dates.setRows(std::move(dateRows));

    const MessageTable messages;
    TSortGrid grid{EventCheck::kGridColumns, 5, 1};
    const EventCheck::Result result = EventCheck::run(
        grid, contacts, dates, check, EventCheck::ContactCaptions::fromList(contacts), messages, TSortOptions(), today);
    // The items returned and those read back from the filled grid must agree in number; their
    // contents are not compared.
    FuzzSupport::require(result.items.size() == EventCheck::itemsOfGrid(grid).size(), "items differ from the grid");

    const AlarmRunResult run = AlarmEngine::run(alarm, contacts, dates, memory, messages);
    // The alarms go into the same memory the run was given, beside the fuzzer's rows. No result is
    // checked: run and remembering just have to get through.
    for (const Alarm &a : run.alarms)
        AlarmMemory::remember(memory, a);
    return 0;
}
