#pragma once

#include "app/appstate.h"
#include "app/commandfeedback.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "config/programtexts.h"

#include <QString>

// What tells the contact list's commands from the dates list's: the record size, the flags they
// set and their texts.
struct ListKind
{
    int fieldCount = 1;
    bool AppState::*modified = nullptr;
    bool AppState::*sortAscending = nullptr;
    // A field a copy leaves empty (-1: none).
    int fieldClearedInCopy = -1;

    QString newStarted, newDone, newFailed;
    QString copyStarted, copyDone, copyFailed;
    QString deleteStarted, deleteDone, deleteCancelled, deleteFailed;
    QString lastRecordStatus, noSelectionStatus;
    Msg lastRecordMessage{};
    Msg noSelectionMessage{};
    Msg deleteQuestion{};
    ProgramText listName{}; // the list as our own notices name it
};

// Appends a record of `fieldCount` empty fields at the end of the list (its empty caption does
// not sort the list) and returns its index.
int appendEmptyRecord(ListTable &table, int fieldCount);

// The list commands new, copy and delete and the column-header sort of one data list. Each
// command shows its status texts and notices itself and tells its caller how it ended; the
// caller keeps the busy bracket, the focus and the save button.
class ListCommands
{
public:
    enum class Result {
        Done, // the list changed and is marked modified
        NoSelection, // copy or delete without a selected row
        LastRecord, // delete of the last row, refused
        Cancelled, // delete answered with No
        RecordGone, // the row asked about left the list before the answer; nothing changed
        Failed, // an error; the status bar says so
    };

    ListCommands(const ListKind &kind, ListTable &table, AppState &state, const MessageTable &messages,
                 const ProgramTexts &texts, CommandFeedback feedback = {});

    // Appends an empty record and selects it.
    Result newRecord();
    // Appends a copy of the selected record, lets the list sort it in by its caption, selects it.
    Result copyRecord();
    // Deletes the record selected when the question was asked, whatever is selected by the answer,
    // and selects the row before it.
    Result deleteRecord();
    // Flips the one direction shared by all columns and sorts the list by `column` in the list
    // text order, the order of both data lists' compare handlers.
    void columnClick(int column);

    // Msg::Count, a blank and the number of rows.
    QString countText() const;

private:
    void markModified();
    Result refuseLastRecord();

    const ListKind &m_kind;
    ListTable &m_table;
    AppState &m_state;
    const MessageTable &m_messages;
    const ProgramTexts &m_texts;
    CommandFeedback m_feedback;
};
