#include "app/datafile.h"

#include "lists/delimitedlistfile.h"
#include "app/fieldtext.h"
#include "app/listcommands.h"
#include "platform/ansitext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace {

void notice(const QString &text)
{
    Services::processEvents();
    Services::messageBoxes().notice(text);
}

} // namespace

QString NewestExistingFile(const QStringList &paths)
{
    QString newest;
    QDateTime newestTime;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        const QDateTime time = info.lastModified();
        if (newest.isEmpty() || time > newestTime) {
            newest = path;
            newestTime = time;
        }
    }
    return newest;
}

DataFile::DataFile(const DataFileKind &kind, DataFilePaths paths, ListTable &table, AppState &state,
                   const MessageTable &messages, const ProgramTexts &texts, CommandFeedback feedback)
    : m_kind(kind), m_paths(std::move(paths)), m_table(table), m_state(state), m_messages(messages), m_texts(texts),
      m_feedback(std::move(feedback))
{
}

QString DataFile::countText() const
{
    return m_messages[Msg::Count] + QLatin1Char(' ') + QString::number(m_table.rowCount());
}

bool DataFile::load(const LoadSteps &steps)
{
    loadedFlag() = false;
    removeLeftovers();
    if (!m_paths.earlierVersionFiles.isEmpty() && !Files::exists(m_paths.file))
        takeOverEarlierVersion();
    Services::processEvents();
    try {
        if (!Files::exists(m_paths.file)) {
            if (steps.createFile)
                steps.createFile();
            else
                create();
            Services::processEvents();
        }

        m_feedback.showCount(m_messages[Msg::Count]);
        {
            ListTable::UpdateBracket update(m_table);
            m_table.clear();
            std::vector<ListRow> rows = DelimitedListFile::read(m_paths.file, m_paths.delimiter, m_kind.fieldCount);
            normalise(rows);
            m_table.setSortAscending(m_state.*m_kind.sortAscending);
            placeRows(std::move(rows), steps);
        }
        Services::processEvents();

        if (m_table.isEmpty()) {
            if (steps.addEmptyRecord) {
                steps.addEmptyRecord();
            } else {
                m_table.setSelectedIndex(appendEmptyRecord(m_table, m_kind.fieldCount));
                modifiedFlag() = true;
            }
        }
        m_feedback.showCount(countText());
        loadedFlag() = true;
    } catch (const std::exception &error) {
        qWarning("Loading %s failed: %s", qPrintable(m_paths.file), error.what());
        m_feedback.showCount(countText());
        notice(m_messages[m_kind.loadFailedMessage]);
        return false;
    }
    m_table.setSelectedIndex(0);
    return true;
}

// The rows take the order of a line-by-line load, which sorts them by the values as they stand
// in the file; the categories are upgraded after it, and the order that follows the load sorts by
// the upgraded values. Only indexes move until the rows are placed, once, in the final order.
void DataFile::placeRows(std::vector<ListRow> rows, const LoadSteps &steps)
{
    std::vector<int> order = m_table.loadOrder(rows);
    upgradeCategories(rows);
    if (steps.sortRows) {
        try {
            std::vector<int> sorted = order;
            steps.sortRows(sorted, [&rows](int i) -> const ListRow & { return rows[size_t(i)]; });
            order = std::move(sorted);
        } catch (const std::exception &error) {
            qWarning("Sorting %s after loading failed: %s", qPrintable(m_paths.file), error.what());
        }
    }
    m_table.setRows(std::move(rows), order);
}

// A row without any field is dropped; every other row came padded to the record's fields from
// the read, and a longer row keeps its extra fields for the next write. Neither changes the
// order of the load: the dropped rows never sorted, and a missing field reads as the empty one it
// is padded with.
void DataFile::normalise(std::vector<ListRow> &rows) const
{
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const ListRow &r) { return r.fieldCount() == 1 && r.view(0).isEmpty(); }),
               rows.end());
}

// Older files hold a single category name without tildes. The upgrade reaches the file with the
// next save and is no change of the user's, so the list is not marked modified.
void DataFile::upgradeCategories(std::vector<ListRow> &rows) const
{
    const int field = m_kind.upgradedCategoriesField;
    if (field < 1)
        return;
    for (ListRow &row : rows) {
        if (FieldText::isBareCategory(row.view(field)))
            row.setField(field, FieldText::upgradedCategories(row.field(field)));
    }
}

void DataFile::takeOverEarlierVersion()
{
    QString earlier;
    try {
        earlier = NewestExistingFile(m_paths.earlierVersionFiles);
        if (earlier.isEmpty() || !Files::exists(earlier))
            return;
        if (!Services::messageBoxes().question(m_messages[Msg::Confirmation],
                                               m_messages[Msg::EarlierFileFoundStart] + earlier
                                                   + m_messages[Msg::EarlierFileFoundEnd]))
            return;
    } catch (const std::exception &error) {
        qWarning("Looking for an earlier version's file failed: %s", error.what());
        return;
    }
    try {
        Files::copyOverwriting(earlier, m_paths.file, Files::CopyMode::TargetMode);
    } catch (const std::exception &error) {
        notice(m_texts[ProgramText::TakeOverFailed].arg(earlier, errorReason(error), m_texts[m_kind.listName]));
    }
}

bool DataFile::create()
{
    const QString &path = m_paths.file;
    try {
        m_feedback.showStatus(m_kind.fileTitle + path + QStringLiteral("  wird erstellt!"));
        QByteArray line(m_kind.fieldCount - 1, AnsiText::encodeChar(m_paths.delimiter));
        line += "\r\n";
        Files::writeAtomically(path, line);
        m_feedback.showStatus(m_kind.fileTitle + path + QStringLiteral(" wurde erfolgreich erstellt!"));
        return true;
    } catch (const std::exception &error) {
        qWarning("Creating %s failed: %s", qPrintable(path), error.what());
        notice(m_messages[m_kind.createFailedMessage] + QLatin1Char(' ') + path + m_messages[Msg::ProgramEndsSuffix]);
        return false;
    }
}

bool DataFile::write()
{
    return writeFile(false);
}

bool DataFile::refusedAsNotLoaded() const
{
    if (loadedFlag())
        return false;
    notice(m_texts[ProgramText::SaveRefused].arg(m_texts[m_kind.listName], m_paths.file));
    return true;
}

bool DataFile::writeFile(bool rotate)
{
    if (refusedAsNotLoaded())
        return false;
    removeLeftovers();
    m_feedback.showCount(m_messages[Msg::Count]);
    try {
        const QByteArray bytes = DelimitedListFile::encode(m_table, m_paths.delimiter);
        std::function<void()> beforeCommit;
        if (rotate)
            beforeCommit = [this] { rotateBackups(); };
        Files::writeAtomically(m_paths.file, bytes, beforeCommit);
        m_feedback.showCount(countText());
        return true;
    } catch (const std::exception &error) {
        m_feedback.showCount(countText());
        notice(m_texts[ProgramText::WriteFailed].arg(m_paths.file, errorReason(error), m_texts[m_kind.listName]));
        return false;
    }
}

// Runs once the new file is completely written and before it replaces the old one, so that a
// failed write never pushes a generation out. A copy that fails is skipped.
void DataFile::rotateBackups() const
{
    const auto copy = [](const QString &from, const QString &to) {
        try {
            Files::copyOverwriting(from, to, Files::CopyMode::SourceMode);
        } catch (const std::exception &error) {
            qWarning("Backup copy skipped: %s", error.what());
        }
    };
    const auto &b = m_paths.backups;
    if (Files::exists(b[1]))
        copy(b[1], b[2]);
    if (Files::exists(b[0]))
        copy(b[0], b[1]);
    copy(m_paths.file, b[0]);
}

DataFile::SaveResult DataFile::save()
{
    m_feedback.showStatus(m_kind.listTitle + QStringLiteral(" wird gespeichert!"));
    const QString aborted = QStringLiteral("Abbruch beim Speichern der ") + m_kind.listTitle + QLatin1Char('!');
    if (refusedAsNotLoaded()) {
        m_feedback.showStatus(aborted);
        return SaveResult::Refused;
    }
    if (!writeFile(true)) {
        m_feedback.showStatus(aborted);
        return SaveResult::Failed;
    }
    modifiedFlag() = false;
    m_feedback.showStatus(m_kind.listTitle + QStringLiteral(" erfolgreich gespeichert!"));
    return SaveResult::Saved;
}

// What saves killed halfway left of the file and its backups goes before anything is written.
void DataFile::removeLeftovers() const
{
    QStringList paths{m_paths.file};
    for (const QString &backup : m_paths.backups)
        paths << backup;
    Files::removeLeftovers(paths);
}

QString DataFile::chooseFile(bool forSaving) const
{
    const QString proposed = m_state.SystemDriveDir + QFileInfo(m_paths.file).fileName();
    const QString filter = Services::qtFilter(m_messages[Msg::DatabaseFileFilter]);
    if (!forSaving)
        return Services::fileDialogs().openFileName(QString(), proposed, filter);
    QString chosen = Services::fileDialogs().saveFileName(QString(), proposed, filter);
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".dtb");
    return chosen;
}

DataFile::CopyResult DataFile::backup()
{
    try {
        const QString target = chooseFile(true);
        if (target.isEmpty())
            return CopyResult::Cancelled;
        m_feedback.showStatus(QStringLiteral("Sichere Datenbankdatei."));
        // The file on disk is copied, not the list in memory. A file copied onto itself is no backup.
        bool copied = false;
        try {
            copied = Files::copyOverwriting(m_paths.file, target, Files::CopyMode::SourceMode);
        } catch (const std::exception &error) {
            qWarning("Backup failed: %s", error.what());
        }
        if (!copied) {
            notice(m_messages[Msg::BackupFailed]);
            return CopyResult::Failed;
        }
        m_feedback.showStatus(QStringLiteral("Datenbankdatei gesichert."));
        notice(m_messages[Msg::BackupDonePhotosHint] + QLatin1Char(' ') + m_state.DataDir + QStringLiteral("images/"));
        return CopyResult::Done;
    } catch (const std::exception &error) {
        qWarning("Backup failed: %s", error.what());
        notice(m_messages[Msg::BackupError]);
        return CopyResult::Failed;
    }
}

DataFile::CopyResult DataFile::restore()
{
    try {
        const QString lineBreak = QStringLiteral("\n\r");
        const QString question = m_messages[Msg::Attention] + lineBreak + m_messages[Msg::RestoreWarning] + lineBreak
            + m_messages[Msg::RestoreEndsProgram] + lineBreak + lineBreak + m_messages[Msg::RestoreContinueQuestion];
        if (!Services::messageBoxes().question(m_messages[Msg::Confirmation], question))
            return CopyResult::Cancelled;
        const QString source = chooseFile(false);
        if (source.isEmpty())
            return CopyResult::Cancelled;
        m_feedback.showStatus(QStringLiteral("Datenbankdatei wird zurückgesichert."));
        // Choosing the data file itself restores what is on disk: nothing to copy.
        try {
            // The data file keeps its own mode: a file restored from a stick may be anyone's to read.
            Files::copyOverwriting(source, m_paths.file, Files::CopyMode::TargetMode);
        } catch (const std::exception &error) {
            qWarning("Restore failed: %s", error.what());
            notice(m_messages[Msg::RestoreFailed]);
            return CopyResult::Failed;
        }
        // The list in memory is the one the restore replaced: it must never be saved over it.
        modifiedFlag() = false;
        loadedFlag() = false;
        m_feedback.showStatus(QStringLiteral("Datenbankdatei zurückgesichert."));
        notice(m_messages[Msg::RestoreDonePhotosHint] + QLatin1Char(' ') + m_state.DataDir + QStringLiteral("images/"));
        return CopyResult::Done;
    } catch (const std::exception &error) {
        qWarning("Restore failed: %s", error.what());
        notice(m_messages[Msg::RestoreError]);
        return CopyResult::Failed;
    }
}
