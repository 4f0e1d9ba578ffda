#pragma once

#include "platform/services.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets: the program's services without a desktop, and a private folder for
// the files a target writes the fuzzer's bytes to.
namespace FuzzSupport {

// Installs message boxes that answer every question with No and keep nothing. Call once per
// input; cheap after the first call.
void installQuietServices();

// Writes `bytes` to `name` in this process's private folder and returns the path.
QString writeFile(const QString &name, QByteArrayView bytes);
// A path in the private folder; the file may not exist.
QString pathOf(const QString &name);

// Ends the process with `what` when `condition` does not hold: the fuzzer keeps the input.
void require(bool condition, const char *what);

} // namespace FuzzSupport

// The fuzzer's bytes taken in pieces: numbers from single bytes, texts up to a separator byte.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) { }

    bool atEnd() const { return m_pos >= m_size; }
    std::uint8_t byte();
    // A number from two bytes, 0 to 65535.
    int word();
    // The bytes up to the next 0x00 (or the end) as Windows-1252 text.
    QString text();

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
