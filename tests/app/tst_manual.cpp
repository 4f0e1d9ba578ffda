#include <QFile>
#include <QtTest>

// The help menu opens manual.pdf beside the program; the build must have laid out a real PDF.
class TestManual : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manualIsAPdfBesideTheProgram()
    {
        QFile pdf(QStringLiteral(PENDREL_BIN_DIR "/manual.pdf"));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName() + QStringLiteral(": ") + pdf.errorString()));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // A page of text with its embedded font is far larger than an empty document.
        QVERIFY2(bytes.size() > 20000, QByteArray::number(bytes.size()).constData());
    }
};

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
