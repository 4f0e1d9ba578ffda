#pragma once

#include "dates/alarmengine.h"

class ListTable;
class MessageTable;

// "Öffnen" of an alarm window: the record the alarm belongs to, found again by the key the
// window kept.
namespace AlarmRecordLookup {

// The first row of `list` (the contacts for a contact event, the dates for a date) that still
// matches `target` exactly, or -1 when the record has been changed or deleted since the alarm.
// A contact event's kind is told by its kind text, compared without regard to case with
// Msg::BirthdayEvent, AnniversaryEvent and DayOfDeathEvent.
int findRow(const AlarmTarget &target, const ListTable &list, const MessageTable &messages);

} // namespace AlarmRecordLookup
