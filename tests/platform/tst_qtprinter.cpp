#include "platform/errors.h"
#include "platform/widgets/qtprinter.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text as pdftotext lays it out, without trailing blanks and form feeds.
QStringList pdfText(const QString &pdf)
{
    QStringList lines = run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).split(u'\n');
    for (QString &line : lines) {
        line.remove(u'\f');
        while (line.endsWith(u' '))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString pdfInfo(const QString &pdf, const QString &key)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n')) {
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

} // namespace

// The desktop printer on the real QPrinter: into a PDF file read back with poppler's tools, and
// without any printer at all (no CUPS server listens where CUPS_SERVER points).
class TestQtPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsTheLinesUnderTheJobName();
    void pagesHoldOnlyTheLines();
    void noPrinterIsAnError();

private:
    QTemporaryDir m_dir;
};

void TestQtPrinter::printsTheLinesUnderTheJobName()
{
    const QString pdf = m_dir.filePath(QStringLiteral("contact.pdf"));
    const QStringList lines = {"Frau", "Jörg Müller", "", "Sonstiges:", "Preis 5 €", "", "Ende"};
    QtPrinter(pdf).print(QStringLiteral("Contact"), lines);
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Contact"));
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pdfText(pdf), lines);
}

void TestQtPrinter::pagesHoldOnlyTheLines()
{
    const QString pdf = m_dir.filePath(QStringLiteral("contacts.pdf"));
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("Zeile %1").arg(i) << QString();
    lines.removeLast();
    QtPrinter(pdf).print(QStringLiteral("Contacts"), lines);
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Contacts"));
    QVERIFY(pdfInfo(pdf, QStringLiteral("Pages")).toInt() > 1);
    // No page number or anything else but the lines, in their order.
    QStringList printed = pdfText(pdf);
    printed.removeAll(QString());
    QStringList expected = lines;
    expected.removeAll(QString());
    QCOMPARE(printed, expected);
}

void TestQtPrinter::noPrinterIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(PendrelError, QtPrinter().print(QStringLiteral("Contact"), {"a"}));
}

int main(int argc, char **argv)
{
    // Before the first printer query: no CUPS server listens there.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/pendrel-cups.sock"));
    QApplication app(argc, argv);
    TestQtPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtprinter.moc"
