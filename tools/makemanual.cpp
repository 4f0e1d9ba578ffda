// Build tool: renders the Markdown user manual to the PDF laid out beside the program.
// Usage: makemanual <manual.md> <manual.pdf>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

// Reads the Markdown source whole as UTF-8, lays it out in a QTextDocument and prints that through
// a QPdfWriter into a QSaveFile, whose commit puts the PDF in place. Bad usage exits with 2, a
// failed read or write with 1. The QGuiApplication comes first because text layout needs its font
// system.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // The program's own name counts, so two paths make three arguments.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: makemanual <manual.md> <manual.pdf>\n");
        return 2;
    }

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makemanual: cannot read %s: %s\n", qPrintable(args.at(1)),
                     qPrintable(source.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    // Written through QSaveFile so that a failed run never leaves a half-written manual.
    QSaveFile target(args.at(2));
    if (!target.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "makemanual: cannot write %s: %s\n", qPrintable(args.at(2)),
                     qPrintable(target.errorString()));
        return 1;
    }
    {
        // The inner scope destroys the writer before commit() closes the device it writes to.
        QPdfWriter writer(&target);
        writer.setTitle(QStringLiteral("Pendrel – Anleitung"));
        writer.setCreator(QStringLiteral("Pendrel"));
        writer.setResolution(300);
        // Margins run left, top, right, bottom: A4's 210 by 297 mm leaves 170 by 261 mm.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                         QPageLayout::Millimeter));

        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(10.5);
        document.setDefaultFont(font);
        document.setMarkdown(markdown);
        // print() returns no status, so a write error while printing surfaces only at commit().
        document.print(&writer);
    }
    if (!target.commit()) {
        std::fprintf(stderr, "makemanual: cannot write %s: %s\n", qPrintable(args.at(2)),
                     qPrintable(target.errorString()));
        return 1;
    }
    return 0;
}
