/*
 * Builds a private set of what the contacts file needs, from message boxes to a configured table,
 * and joins them in one DataFile that a test can drive directly.
 */
#pragma once

#include "app/appstate.h"
#include "app/datafile.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "contacts/contactlist.h"
#include "contacts/contactsfile.h"
#include "lists/listtable.h"
#include "support/testsupport.h"

#include <QString>

#include <array>

// The contacts file at `path` with its three backups, loaded and saved as the program does, its
// notices caught.
struct ContactsFileFixture
{
    ContactsFileFixture(const QString &path, const std::array<QString, 3> &backups)
        : paths(makePaths(path, backups)), file(ContactsFile::kind(), paths, configured(table), state, messages, texts)
    {
    }

    // Members are built in the order they stand here, so `file` has to stay last: its initializer
    // takes the paths, table, state, messages and texts built before it.
    TestMessageBoxes boxes;
    AppState state;
    const MessageTable messages;
    const ProgramTexts texts;
    ListTable table;
    const DataFilePaths paths;
    DataFile file;

private:
    static DataFilePaths makePaths(const QString &path, const std::array<QString, 3> &backups)
    {
        DataFilePaths p;
        p.file = path;
        p.backups = backups;
        return p;
    }
    static ListTable &configured(ListTable &table)
    {
        ContactList::configure(table);
        return table;
    }
};
