/*
 * Runs new, copy, delete and column sorting on one ListTable, with ListKind supplying the record
 * size, texts and AppState flags. A record command that succeeds changes the table, selects a row,
 * refreshes the count, sets the modified flag and shows its closing status, in that order. While
 * rows change, the count shows its label alone, so the failure paths write the full count again.
 * The list can change while the delete question is open, so deletion looks its row up anew after
 * the answer.
 */
#include "app/listcommands.h"

#include "lists/listtextcompare.h"
#include "platform/services.h"

int appendEmptyRecord(ListTable &table, int fieldCount)
{
    ListTable::UpdateBracket update(table);
    const int index = table.appendRow();
    // Sub-items start at field 1, so the last field is sub-item fieldCount - 2. Setting it also
    // creates those before it: 5 fields set sub-item 3 and give 0 to 3.
    if (fieldCount > 1)
        table.setSubItem(index, fieldCount - 2, QString());
    return index;
}

// Everything but the feedback is kept by reference and must outlive this object.
ListCommands::ListCommands(const ListKind &kind, ListTable &table, AppState &state, const MessageTable &messages,
                           const ProgramTexts &texts, CommandFeedback feedback)
    : m_kind(kind), m_table(table), m_state(state), m_messages(messages), m_texts(texts),
      m_feedback(std::move(feedback))
{
}

QString ListCommands::countText() const
{
    return m_messages[Msg::Count] + QLatin1Char(' ') + QString::number(m_table.rowCount());
}

void ListCommands::markModified()
{
    // The member pointer defaults to null, so the ListKind must have set it before a command runs.
    m_state.*m_kind.modified = true;
}

ListCommands::Result ListCommands::newRecord()
{
    try {
        m_feedback.showStatus(m_kind.newStarted);
        m_feedback.showCount(m_messages[Msg::Count]);
        const int index = appendEmptyRecord(m_table, m_kind.fieldCount);
        m_table.setSelectedIndex(index);
        m_feedback.showCount(countText());
        markModified();
        m_feedback.showStatus(m_kind.newDone);
        return Result::Done;
    } catch (const std::exception &) {
        m_feedback.showCount(countText());
        m_feedback.showStatus(m_kind.newFailed);
        return Result::Failed;
    }
}

ListCommands::Result ListCommands::copyRecord()
{
    try {
        m_feedback.showStatus(m_kind.copyStarted);
        const ListRow *source = m_table.selectedRow();
        if (!source) {
            Services::processEvents();
            Services::messageBoxes().notice(m_messages[m_kind.noSelectionMessage]);
            m_feedback.showStatus(m_kind.noSelectionStatus);
            return Result::NoSelection;
        }
        m_feedback.showCount(m_messages[Msg::Count]);

        // Every field is in place before the caption sorts the list, whatever its sort column.
        ListRow copy = *source;
        copy.resize(m_kind.fieldCount);
        // Neither the default -1 nor 0, the caption, clears anything here.
        if (m_kind.fieldClearedInCopy > 0)
            copy.setField(m_kind.fieldClearedInCopy, {});
        const ListRow *added = nullptr;
        {
            ListTable::UpdateBracket update(m_table);
            const int index = m_table.appendRow();
            for (int field = 1; field < copy.fieldCount(); ++field)
                m_table.setSubItem(index, field - 1, copy.view(field));
            // Setting the caption may sort the list and make `index` stale, so the row's address
            // is kept and turned back into an index for the selection.
            added = &m_table.row(index);
            m_table.setCaption(index, copy.view(0));
        }
        m_table.setSelectedIndex(m_table.indexOf(added));
        m_feedback.showCount(countText());
        markModified();
        m_feedback.showStatus(m_kind.copyDone);
        return Result::Done;
    } catch (const std::exception &) {
        m_feedback.showCount(countText());
        m_feedback.showStatus(m_kind.copyFailed);
        return Result::Failed;
    }
}

ListCommands::Result ListCommands::refuseLastRecord()
{
    Services::processEvents();
    Services::messageBoxes().notice(m_messages[m_kind.lastRecordMessage]);
    m_feedback.showStatus(m_kind.lastRecordStatus);
    return Result::LastRecord;
}

ListCommands::Result ListCommands::deleteRecord()
{
    try {
        m_feedback.showStatus(m_kind.deleteStarted);
        // This also covers an empty list, and it comes before the selection test, so a single
        // unselected row ends as LastRecord.
        if (m_table.rowCount() < 2)
            return refuseLastRecord();
        // The row asked about is the one deleted: while the question waits, an alarm window or the
        // event-check result may select another one.
        const ListRowHandle asked = m_table.selectedHandle();
        if (asked.isNull()) {
            Services::processEvents();
            Services::messageBoxes().notice(m_messages[m_kind.noSelectionMessage]);
            m_feedback.showStatus(m_kind.noSelectionStatus);
            return Result::NoSelection;
        }
        if (!Services::messageBoxes().question(m_messages[Msg::Confirmation], m_messages[m_kind.deleteQuestion])) {
            m_feedback.showStatus(m_kind.deleteCancelled);
            return Result::Cancelled;
        }
        const int index = m_table.indexOf(asked);
        if (index < 0) {
            Services::processEvents();
            Services::messageBoxes().notice(m_texts.recordGone(m_kind.listName));
            m_feedback.showStatus(m_kind.deleteCancelled);
            return Result::RecordGone;
        }
        // Rows may have gone while the question was open, so the first count no longer proves that
        // one will remain.
        if (m_table.rowCount() < 2)
            return refuseLastRecord();
        m_feedback.showCount(m_messages[Msg::Count]);
        m_table.removeRow(index);
        // Removing row 3 selects row 2; removing row 0 selects the row that moves up into its
        // place, which exists because there were at least two.
        m_table.setSelectedIndex(index > 0 ? index - 1 : 0);
        m_feedback.showCount(countText());
        markModified();
        m_feedback.showStatus(m_kind.deleteDone);
        return Result::Done;
    } catch (const std::exception &) {
        m_feedback.showCount(countText());
        m_feedback.showStatus(m_kind.deleteFailed);
        return Result::Failed;
    }
}

void ListCommands::columnClick(int column)
{
    Services::processEvents();
    // A reference into AppState, so the flip carries over to the next click on whichever column:
    // from ascending, clicking column 2 sorts descending, then column 4 ascending.
    bool &ascending = m_state.*m_kind.sortAscending;
    ascending = !ascending;
    m_table.setSortColumn(column);
    m_table.setSortAscending(ascending);
    m_table.sort();
    Services::processEvents();
}
