// Applies a language file of 100,000 lines in one section to the program's windows, as the
// start-up's language step does, and prints the time. The lines replace the main window's memo
// line by line, the case where every key is looked up in the whole section.
//
// Target: at most 1 s for the whole file (the look-up of a key must not grow with the section).
// An optional argument sets the number of lines.
#include "benchdata.h"

#include "config/settings.h"
#include "platform/folders.h"
#include "shell/appwindows.h"
#include "shell/form1.h"
#include "shell/settingscontroller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kDefaultLines = 100000;
constexpr double kLimitMs = 1000.0;

QByteArray languageFile(int lines)
{
    QByteArray bytes = "[Form1]\r\nForm1.Caption=Pendrel\r\n";
    bytes.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines; ++i)
        bytes += "MemoGlobalLanguage.Lines[" + QByteArray::number(i) + "]=Zeile " + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : kDefaultLines;
    // A portable installation in a temporary folder keeps the windows away from the user's data.
    QTemporaryDir root;
    const QString programDir = root.path() + QStringLiteral("/a/b/app/");
    QDir().mkpath(programDir);
    QFile(programDir + QStringLiteral("portable.dtb")).open(QIODevice::WriteOnly);
    Folders::Testing::setProgramDir(programDir);

    const QString path = programDir + QStringLiteral("language-german.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(languageFile(lines)) < 0)
        return 2;
    file.close();

    appWindows().create();
    SettingsController &settings = appWindows().Form1->settingsController();
    settings.settings().LanguageFilePath = path;
    const auto start = std::chrono::steady_clock::now();
    settings.ApplyLanguageFile();
    const double ms = BenchData::msSince(start);
    const bool applied = settings.messages().at(160) == QStringLiteral("Zeile 160");
    const bool ok = applied && ms <= kLimitMs;
    std::printf("language file of %d lines in one section applied in %.1f ms; limit %.0f ms: %s\n", lines, ms, kLimitMs,
                ok ? "ok" : (applied ? "MISSED" : "NOT APPLIED"));
    appWindows().destroy();
    Folders::Testing::setProgramDir(QString());
    return ok ? 0 : 1;
}
