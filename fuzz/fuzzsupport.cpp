/*
 * Gives the fuzz targets their surroundings: files in one temporary folder, message boxes that ask
 * nobody, and a check that ends the process when it fails. FuzzInput cuts the input into values
 * from front to back, and still gives values once the bytes are used up.
 */
#include "fuzzsupport.h"

#include "platform/ansitext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

class QuietMessageBoxes final : public MessageBoxes
{
public:
    void notice(const QString &) override { }
    bool question(const QString &, const QString &) override { return false; }
    void error(const QString &) override { }
};

QTemporaryDir &folder()
{
    // Made at the first use and shared by all runs of the process, so a file of the same name is
    // overwritten by the next run.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pendrel-fuzz-XXXXXX"));
    if (!dir.isValid())
        qFatal("No folder for the fuzz target's files");
    return dir;
}

} // namespace

namespace FuzzSupport {

void installQuietServices()
{
    // Static because the services keep its address after this function returns.
    static QuietMessageBoxes boxes;
    Services::setMessageBoxes(&boxes);
}

QString pathOf(const QString &name)
{
    return folder().filePath(name);
}

QString writeFile(const QString &name, QByteArrayView bytes)
{
    const QString path = pathOf(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "Fuzz check failed: %s\n", what);
    // Aborting makes the fuzzer record the input as a crash.
    std::abort();
}

} // namespace FuzzSupport

std::uint8_t FuzzInput::byte()
{
    return atEnd() ? 0 : m_data[m_pos++];
}

int FuzzInput::word()
{
    // Read in its own statement to fix the order, high byte first: 0x01 0x2C gives 300.
    const int high = byte();
    return high << 8 | byte();
}

QString FuzzInput::text()
{
    const std::size_t start = m_pos;
    while (m_pos < m_size && m_data[m_pos] != 0)
        ++m_pos;
    const QByteArrayView bytes(m_data + start, qsizetype(m_pos - start));
    // Steps over the ending NUL, so two in a row give an empty text.
    if (m_pos < m_size)
        ++m_pos;
    return AnsiText::decode(bytes);
}
