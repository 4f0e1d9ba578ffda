#pragma once

#include "app/appstate.h"
#include "app/commandfeedback.h"
#include "lists/listtable.h"
#include "config/messagetable.h"
#include "config/programtexts.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// What tells the contacts data file from the dates data file: the record size, the flags and
// the texts of their commands.
struct DataFileKind
{
    int fieldCount = 1;
    bool AppState::*modified = nullptr;
    bool AppState::*sortAscending = nullptr;
    bool AppState::*loaded = nullptr;
    // A field holding a CategoryList that older files hold as a single bare name (-1: none).
    int upgradedCategoriesField = -1;

    QString fileTitle; // "Datenbank-Datei ": starts the status texts of the creation
    QString listTitle; // the list as the save's status texts name it
    ProgramText listName{}; // the list as our own notices name it
    Msg loadFailedMessage{};
    Msg createFailedMessage{};
};

// Where the file and its backups lie, and the delimiter of its lines.
struct DataFilePaths
{
    QString file;
    std::array<QString, 3> backups; // newest generation first
    QChar delimiter = u'|';
    // An earlier version's files, offered for taking over when `file` does not exist.
    QStringList earlierVersionFiles;
};

// Of the paths that exist, the one with the newest modification time (the earlier path on a
// tie); empty when none exists or on any error.
QString NewestExistingFile(const QStringList &paths);

// The commands that move one data list between memory and disk: load (with the takeover of an
// earlier version's file and the creation of an empty file), write, save with three rotating
// backups, backup to and restore from a chosen file. Every write is atomic; what writes killed
// halfway left beside the file and its backups goes with the next load or write. Each command
// shows its status texts, notices and questions itself and tells its caller how it ended; the
// caller keeps the busy bracket, the focus, the save button and the closing of the main window.
class DataFile
{
public:
    DataFile(const DataFileKind &kind, DataFilePaths paths, ListTable &table, AppState &state,
             const MessageTable &messages, const ProgramTexts &texts, CommandFeedback feedback = {});

    // The steps of the load that are commands of their own. Unset steps run the plain core step.
    struct LoadSteps
    {
        std::function<void()> createFile; // clicks the hidden create button: create()
        std::function<void()> addEmptyRecord; // clicks "new record": appendEmptyRecord, select, modified
        // The order after the load's own (the dates' three-key sort): stable-sorts `order`, the
        // load's order as indexes of the rows `rowAt` gives, before the rows are placed, so that
        // they are placed once. Its errors are silenced: the rows keep the load's order.
        std::function<void(std::vector<int> &order, const RowOrder::RowAt &rowAt)> sortRows;
    };

    // Reads the file into the list: rows padded to the field count (longer rows kept whole),
    // rows without any field dropped, one empty record when none remains, old category values
    // upgraded without marking the list modified, the first row selected. Marks the list loaded.
    // On an error shows the load's message and returns false; the list is then not loaded.
    bool load(const LoadSteps &steps = {});

    // Creates the file with one line of field count - 1 delimiters. On an error shows the
    // creation's notice and returns false: the caller then closes the main window.
    bool create();

    // Writes every row to the file. A list that is not loaded is not written; a failed write
    // leaves the previous file, says which file failed and why, and returns false.
    bool write();

    enum class SaveResult { Saved, Refused, Failed };
    // Writes the file as write() does and moves the backups on by one generation once the new
    // file is complete; clears the list's Modified flag on success.
    SaveResult save();

    enum class CopyResult { Done, Cancelled, Failed };
    // Copies the file on disk to a file the user chooses.
    CopyResult backup();
    // After a question, copies a file the user chooses over the file. On success the list is no
    // longer loaded and not modified, and the caller closes the main window.
    CopyResult restore();

    const DataFilePaths &paths() const { return m_paths; }
    // Msg::Count, a blank and the number of rows.
    QString countText() const;

private:
    void takeOverEarlierVersion();
    void normalise(std::vector<ListRow> &rows) const;
    void placeRows(std::vector<ListRow> rows, const LoadSteps &steps);
    void upgradeCategories(std::vector<ListRow> &rows) const;
    bool refusedAsNotLoaded() const;
    void removeLeftovers() const;
    bool writeFile(bool rotateBackups);
    void rotateBackups() const;
    QString chooseFile(bool forSaving) const;
    bool &modifiedFlag() const { return m_state.*m_kind.modified; }
    bool &loadedFlag() const { return m_state.*m_kind.loaded; }

    const DataFileKind &m_kind;
    DataFilePaths m_paths;
    ListTable &m_table;
    AppState &m_state;
    const MessageTable &m_messages;
    const ProgramTexts &m_texts;
    CommandFeedback m_feedback;
};
