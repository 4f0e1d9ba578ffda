// A contacts data file saved by the program's own code in a process of its own, for the tests
// that kill a save or make the kernel refuse its writes:
//   savehelper make <folder> <rows>     writes a contacts.dtb of <rows> records
//   savehelper loop <folder>            loads it, then saves again and again, one field changed
//                                       each time; prints "loaded", then "saved <n>" per save
//   savehelper fault <kind> <folder>    one save under a real write fault (file-too-large,
//                                       no-space, folder, read-only), then one with the fault
//                                       removed; prints what the test checks as key=value lines
//   savehelper killed <folder>          writes a contacts.dtb of 2000 records, loads it and
//                                       saves it once more; the save is killed halfway through
//                                       its data file (SIGKILL), so the process never returns
//   savehelper size-limit <command> <folder>
//                                       one save, backup or export under a file-size limit of half
//                                       the data file, then one without it; prints what the test
//                                       checks as key=value lines
// no-space and read-only mount in the folder: run them as root under "unshare -m".
// The helper starts as the program does: a write beyond the file-size limit fails, and the
// process goes on.
#include "app/appstate.h"
#include "app/datafile.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "contacts/contactlist.h"
#include "contacts/contactexchange.h"
#include "contacts/contactrecord.h"
#include "contacts/contactsfile.h"
#include "lists/delimitedlistfile.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void print(const char *key, const QString &value)
{
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::printf("%s=%s\n", key, oneLine.toUtf8().constData());
    std::fflush(stdout);
}

class PrintedMessageBoxes final : public MessageBoxes
{
public:
    void notice(const QString &text) override { print("notice", text); }
    bool question(const QString &, const QString &text) override
    {
        print("question", text);
        return false;
    }
    void error(const QString &text) override { print("error", text); }
};

// Answers every dialog with `chosen`.
class ChosenFile final : public FileDialogs
{
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return chosen; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return chosen; }
    QString chosen;
};

DataFilePaths pathsIn(const QString &folder)
{
    const QDir dir(folder);
    DataFilePaths paths;
    paths.file = dir.filePath(QStringLiteral("contacts.dtb"));
    paths.backups = {dir.filePath(QStringLiteral("contacts.bak1")), dir.filePath(QStringLiteral("contacts.bak2")),
                     dir.filePath(QStringLiteral("contacts.bak3"))};
    return paths;
}

// Every record's caption sorts by its number, so a load keeps the file's order and the save of
// an unchanged list writes the file's bytes again. Only the first record's notes change.
int make(const QString &folder, int rows)
{
    ListTable table;
    ContactList::configure(table);
    for (int r = 0; r < rows; ++r) {
        const int row = table.appendRow();
        table.setField(row, ContactRecord::LastnameOrCompany,
                       QStringLiteral("Nachname %1").arg(r, 6, 10, QLatin1Char('0')));
        table.setField(row, ContactRecord::Firstname, QStringLiteral("Vorname"));
        table.setField(row, ContactRecord::Street, QStringLiteral("Hauptstraße %1").arg(r));
        table.setField(row, ContactRecord::City, QStringLiteral("Köln"));
        table.setField(row, ContactRecord::Birthday, QStringLiteral("1970-05-12"));
        table.setField(row, ContactRecord::Notes, r == 0 ? QStringLiteral("Generation 0") : QString());
        table.setField(row, ContactRecord::FieldCount - 1, QString());
    }
    DelimitedListFile::save(table, pathsIn(folder).file, u'|');
    return 0;
}

struct Session
{
    AppState state;
    MessageTable messages;
    ProgramTexts texts;
    ListTable table;
    DataFile file;

    explicit Session(const QString &folder, const CommandFeedback &feedback = {})
        : file(ContactsFile::kind(), pathsIn(folder), table, state, messages, texts, feedback)
    {
        ContactList::configure(table);
    }

    static CommandFeedback printedStatus()
    {
        return CommandFeedback{[](const QString &text) { print("status", text); }, {}};
    }

    // What the panel does when the user types into the notes of the first record.
    void changeNotes(int generation)
    {
        table.setField(0, ContactRecord::Notes, QStringLiteral("Generation %1").arg(generation));
        state.ContactsModified = true;
    }
};

int loop(const QString &folder)
{
    Session session(folder);
    if (!session.file.load())
        return 1;
    std::printf("loaded\n");
    std::fflush(stdout);
    for (int generation = 1;; ++generation) {
        session.changeNotes(generation);
        if (session.file.save() != DataFile::SaveResult::Saved)
            return 1;
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArrayList snapshot(const DataFilePaths &paths)
{
    QByteArrayList files{bytesOf(paths.file)};
    for (const QString &backup : paths.backups)
        files << bytesOf(backup);
    return files;
}

bool mountOrSay(const char *source, const QString &target, const char *type, unsigned long flags, const char *data)
{
    if (::mount(source, QFile::encodeName(target).constData(), type, flags, data) == 0)
        return true;
    std::printf("skip=mounting refused: %s\n", std::strerror(errno));
    return false;
}

// The fault is set up on a folder with a data file and three backups; the list has a change.
int fault(const QString &kind, const QString &folder)
{
    const QString dataPath = pathsIn(folder).file;
    QFile::remove(dataPath + QStringLiteral(".filler"));
    if (kind == QLatin1String("no-space") && !mountOrSay("pendrel-test", folder, "tmpfs", 0, "size=2m"))
        return 0;
    make(folder, 2000);
    Session session(folder);
    if (!session.file.load())
        return 1;
    for (int generation = 1; generation <= 3; ++generation) {
        session.changeNotes(generation);
        if (session.file.save() != DataFile::SaveResult::Saved)
            return 1;
    }
    session.changeNotes(4);
    const QByteArrayList before = snapshot(session.file.paths());
    const qint64 size = QFile(dataPath).size();

    std::function<void()> removeFault;
    if (kind == QLatin1String("file-too-large")) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit previous = limit;
        limit.rlim_cur = rlim_t(size / 2);
        setrlimit(RLIMIT_FSIZE, &limit);
        removeFault = [previous] { setrlimit(RLIMIT_FSIZE, &previous); };
    } else if (kind == QLatin1String("no-space")) {
        const QString fillerPath = dataPath + QStringLiteral(".filler");
        QFile filler(fillerPath);
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) { }
        filler.close();
        removeFault = [fillerPath] { QFile::remove(fillerPath); };
    } else if (kind == QLatin1String("folder")) {
        QFile::remove(dataPath);
        QDir().mkdir(dataPath);
        const QByteArray data = before.first();
        removeFault = [dataPath, data] {
            QDir().rmdir(dataPath);
            Files::writeAtomically(dataPath, data);
        };
    } else if (kind == QLatin1String("read-only")) {
        if (!mountOrSay(QFile::encodeName(folder).constData(), folder, nullptr, MS_BIND, nullptr)
            || !mountOrSay(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr))
            return 0;
        removeFault = [folder] {
            ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_BIND, nullptr);
        };
    } else {
        std::fprintf(stderr, "Unknown fault %s\n", qPrintable(kind));
        return 2;
    }

    const DataFile::SaveResult result = session.file.save();
    std::printf("result=%s\n", result == DataFile::SaveResult::Failed ? "failed" : "not failed");
    std::printf("modified=%d\n", int(session.state.ContactsModified));
    QByteArrayList after = snapshot(session.file.paths());
    if (kind == QLatin1String("folder")) // the folder must still stand in the data file's place
        after.first() = QFileInfo(dataPath).isDir() ? before.first() : QByteArray("(folder replaced)");
    std::printf("unchanged=%d\n", int(after == before));
    removeFault();
    const DataFile::SaveResult second = session.file.save();
    std::printf("second=%s\n", second == DataFile::SaveResult::Saved ? "saved" : "not saved");
    std::printf("modified-after-second=%d\n", int(session.state.ContactsModified));
    return 0;
}

// The kernel stops the write at half the file, and the process dies right there: killed as a
// save is killed by the user or a crash, at a point the test knows.
int killed(const QString &folder)
{
    make(folder, 2000);
    Session session(folder);
    if (!session.file.load())
        return 1;
    session.changeNotes(1);
    std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(QFile(pathsIn(folder).file).size() / 2);
    setrlimit(RLIMIT_FSIZE, &limit);
    session.file.save();
    std::fprintf(stderr, "The save was not killed\n");
    return 1;
}

// The files that writes left beside the others of `folder`.
int leftoversIn(const QString &folder)
{
    return int(QDir(folder).entryList({QStringLiteral("*.pendrel-*")}, QDir::AllEntries | QDir::Hidden).size());
}

int sizeLimit(const QString &command, const QString &folder)
{
    make(folder, 2000);
    Session session(folder, Session::printedStatus());
    if (!session.file.load())
        return 1;
    session.changeNotes(1);
    const QString dataPath = session.file.paths().file;
    static ChosenFile dialogs;
    Services::setFileDialogs(&dialogs);
    std::function<bool()> write;
    QString target = dataPath;
    if (command == QLatin1String("save")) {
        write = [&session] { return session.file.save() == DataFile::SaveResult::Saved; };
    } else if (command == QLatin1String("backup")) {
        target = QDir(folder).filePath(QStringLiteral("backup.dtb"));
        dialogs.chosen = target;
        write = [&session] { return session.file.backup() == DataFile::CopyResult::Done; };
    } else if (command == QLatin1String("export")) {
        target = QDir(folder).filePath(QStringLiteral("export.csv"));
        write = [&session, target] {
            return ContactExchange::exportCsv(ContactExchange::CsvForm::AllColumns, session.table, target,
                                              session.messages, Session::printedStatus());
        };
    } else {
        std::fprintf(stderr, "Unknown command %s\n", qPrintable(command));
        return 2;
    }
    if (target != dataPath)
        Files::writeAtomically(target, QByteArray("earlier\r\n"));
    const QByteArray before = bytesOf(target);

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit previous = limit;
    limit.rlim_cur = rlim_t(QFile(dataPath).size() / 2);
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &previous);

    std::printf("result=%s\n", written ? "done" : "failed");
    std::printf("unchanged=%d\n", int(bytesOf(target) == before));
    std::printf("leftovers=%d\n", leftoversIn(folder));
    std::printf("second=%s\n", write() ? "done" : "failed");
    std::printf("changed-after-second=%d\n", int(bytesOf(target) != before));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Files::failWritesBeyondSizeLimit();
    static PrintedMessageBoxes boxes;
    Services::setMessageBoxes(&boxes);
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() == 3 && args[0] == QLatin1String("make"))
        return make(args[1], args[2].toInt());
    if (args.size() == 2 && args[0] == QLatin1String("loop"))
        return loop(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("fault"))
        return fault(args[1], args[2]);
    if (args.size() == 2 && args[0] == QLatin1String("killed"))
        return killed(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("size-limit"))
        return sizeLimit(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: savehelper make <folder> <rows> | loop <folder> | fault <kind> <folder> | killed "
                 "<folder> | size-limit <command> <folder>\n");
    return 2;
}
