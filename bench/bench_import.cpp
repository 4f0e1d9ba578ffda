// The CSV import of a mail program's addresses through the contacts view, painting included: a
// file of 1,000 and one of 50,000 lines into a list of 50,000 contacts, against loading the
// resulting 100,000 contacts into the view ("Daten einlesen"). Target: the import of 50,000 lines
// within 5 x that load. With `--against PROGRAM`, another build's bench_import runs first in the
// same run, so that old and new stand side by side.
#include "benchdata.h"
#include "benchprogram.h"

#include "app/appstate.h"
#include "app/datafile.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "config/settings.h"
#include "contacts/contactlist.h"
#include "contacts/contactsfile.h"
#include "contacts/widgets/contactsview.h"
#include "lists/delimitedlistfile.h"
#include "lists/listtable.h"
#include "platform/ansitext.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/services.h"
#include "shell/appwindows.h"
#include "shell/form1.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kContacts = 50000;
constexpr int kSmallImport = 1000;
constexpr int kLargeImport = 50000;
constexpr int kRuns = 3;

// The import's question answered with Yes, its notices taken.
class AnsweringBoxes final : public MessageBoxes
{
public:
    void notice(const QString &text) override { notices << text; }
    bool question(const QString &, const QString &) override { return true; }
    void error(const QString &text) override { qFatal("Error box: %s", qPrintable(text)); }

    QStringList notices;
};

class ChosenFile final : public FileDialogs
{
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return path; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return path; }

    QString path;
};

void writeContacts(const QString &path, int count)
{
    QRandomGenerator random(20261218);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << BenchData::contactLine(random);
    Files::writeAtomically(path, AnsiText::encodeLines(lines));
}

// A mail program's export: its header, then first name, last name and address per line, the
// names drawn from the same lists as the contacts, so that many keys repeat.
void writeImportFile(const QString &path, int lines)
{
    QRandomGenerator random(lines);
    QStringList text{QStringLiteral("Vorname;Nachname;E-Mail-Adresse")};
    for (int i = 0; i < lines; ++i) {
        const QString first = BenchData::pick(random, BenchData::kFirstNames);
        const QString last = BenchData::pick(random, BenchData::kLastNames);
        text << QStringLiteral("%1;%2;%3.%4.%5@example.org").arg(first, last, first.toLower(), last.toLower()).arg(i);
    }
    Files::writeAtomically(path, AnsiText::encodeLines(text));
}

double timed(const std::function<void()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    // What the command left to paint is part of it.
    QApplication::processEvents();
    return BenchData::msSince(start);
}

void report(const char *what, double ms)
{
    std::printf("%-58s %9.1f ms\n", what, ms);
}

int runAgainst(const QString &program)
{
    std::printf("---- %s\n", qPrintable(program));
    std::fflush(stdout);
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(program, {});
    if (!other.waitForFinished(-1) || other.exitStatus() != QProcess::NormalExit)
        qFatal("%s did not run", qPrintable(program));
    std::printf("---- %s\n", qPrintable(QApplication::applicationFilePath()));
    std::fflush(stdout);
    return other.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--against")
        runAgainst(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir root;
    TForm1 *form = BenchProgram::startPortable(root);

    AnsweringBoxes boxes;
    ChosenFile dialogs;
    Services::setMessageBoxes(&boxes);
    Services::setFileDialogs(&dialogs);

    ContactsView *view = form->contactsView();
    ListTable &table = view->table();
    const QString contactsFile = form->settings().ContactsFilePath;
    const QString contactsCopy = root.filePath(QStringLiteral("contacts-50000.dtb"));
    writeContacts(contactsCopy, kContacts);
    const auto loadContacts = [&](const QString &from) {
        QFile::remove(contactsFile);
        if (!QFile::copy(from, contactsFile))
            qFatal("Cannot copy %s", qPrintable(from));
        form->state().ContactsModified = false;
        return timed([&] { view->ButtonKontakteDatenEinlesenClick(); });
    };

    const auto import = [&](int lines) {
        const QString path = root.filePath(QStringLiteral("import-%1.csv").arg(lines));
        writeImportFile(path, lines);
        dialogs.path = path;
        double best = 1e300;
        for (int run = 0; run < (lines > kSmallImport ? 1 : kRuns); ++run) {
            loadContacts(contactsCopy);
            boxes.notices.clear();
            best = std::min(best, timed([&] { view->ButtonKontakteImportCSVClick(); }));
            if (table.rowCount() != kContacts + lines || boxes.notices.size() != 1)
                qFatal("The import of %d lines left %d contacts", lines, table.rowCount());
        }
        return best;
    };

    const double small = import(kSmallImport);
    const double large = import(kLargeImport);
    const QString shownName = view->findChild<QLineEdit *>(QStringLiteral("EditKontakteVorname"))->text();
    const QString count = view->findChild<QLabel *>(QStringLiteral("LabelKontakteAnzahl"))->text();

    // The resulting 100,000 contacts as a data file, loaded into the view and by the core alone.
    const QString resultFile = root.filePath(QStringLiteral("contacts-100000.dtb"));
    DelimitedListFile::save(table, resultFile, u'|');
    double viewLoad = 1e300;
    double coreLoad = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        viewLoad = std::min(viewLoad, loadContacts(resultFile));
        AppState state;
        DataFilePaths paths;
        paths.file = resultFile;
        ListTable contacts;
        ContactList::configure(contacts);
        const MessageTable messages;
        const ProgramTexts texts;
        coreLoad = std::min(
            coreLoad, timed([&] { DataFile(ContactsFile::kind(), paths, contacts, state, messages, texts).load(); }));
    }

    std::printf("import into %d contacts through the contacts view, painting included\n", kContacts);
    report("import of 1,000 lines", small);
    report("import of 50,000 lines", large);
    std::printf("  afterwards: %s, the panel shows %s\n", qPrintable(count), qPrintable(shownName));
    report("load of the resulting 100,000 contacts into the view", viewLoad);
    report("load of the same file by the core alone", coreLoad);
    const double ratio = large / viewLoad;
    std::printf("%-58s %9.2f x  (target <= 5 x) %s\n", "  import of 50,000 lines / load into the view", ratio,
                ratio <= 5 ? "ok" : "MISSED");
    std::fflush(stdout);

    appWindows().destroy();
    Folders::Testing::setProgramDir(QString());
    return ratio <= 5 ? 0 : 1;
}
