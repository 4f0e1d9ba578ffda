#pragma once

#include "app/datafile.h"
#include "app/listcommands.h"

#include <functional>

class ListTable;
class QAbstractButton;
class QWidget;
class ShellHost;

// The commands both data lists share: load, create, save, backup, restore, new, copy and delete.
// The work is the core's (DataFile, ListCommands); this keeps what the views add around it: the
// busy bracket, the focus and the save button.
class DataListCommands
{
public:
    struct Parts
    {
        ShellHost *host = nullptr;
        std::function<DataFile()> dataFile;
        std::function<ListCommands()> listCommands;
        const ListTable *table = nullptr;
        QWidget *list = nullptr;
        QAbstractButton *saveButton = nullptr;
        // The field a new or copied record is typed into first.
        QWidget *firstField = nullptr;
        // The load's steps: the hidden buttons it clicks (creating the file, the empty record) and
        // the order after the load, which may be left unset.
        DataFile::LoadSteps loadSteps;
        // A copy without a selection gives the list the focus (the dates) or leaves it (contacts).
        bool focusListWhenNothingToCopy = false;
    };

    explicit DataListCommands(Parts parts);

    // A failed load leaves the bracket closed: no command works on a list read in part.
    void load();
    // A file that cannot be created ends the program.
    void create();
    void write();
    void save();
    void backup();
    // A restored file is read at the next start: the program ends.
    void restore();
    void newRecord();
    void copyRecord();
    void deleteRecord();

private:
    Parts m_parts;
};
