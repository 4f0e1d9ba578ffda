/*
 * Converts between UTF-16 text and Windows-1252, one byte for one code unit in either direction,
 * so buffers can be sized before they are filled. Below 0x80 and from 0xA0 to 0xFF the byte equals
 * the code unit; only 0x80 to 0x9F go through kHighControls, by index when decoding and by search
 * when encoding. The line functions build on appendEncoded.
 */
#include "platform/ansitext.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// 0x80..0x9F; the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character from the range 0x80..0x9F; -1 when the code page lacks it.
int specialByte(char16_t u)
{
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

// A character the code page lacks becomes "?" instead of failing; one stored as a surrogate pair
// gives two.
char encodeSpecial(char16_t u)
{
    const int byte = specialByte(u);
    return byte < 0 ? '?' : char(byte);
}

} // namespace

namespace AnsiText {

QChar decodeChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(char16_t(byte));
}

char encodeChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    return encodeSpecial(u);
}

// Must accept just what encodeChar can write without substituting "?", so the range tests of the
// two have to change together.
bool canEncode(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) || specialByte(u) >= 0;
}

bool canEncodeAll(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return canEncode(c); });
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test below as
        // ASCII.
        const auto byte = static_cast<unsigned char>(b);
        *out++ = byte < 0x80 ? QChar(char16_t(byte)) : decodeChar(byte);
    }
    return text;
}

void appendEncoded(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    // Grown before data() is taken, since resizing may move the buffer; the bytes already there
    // stay in front.
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = u < 0x80 ? char(u) : encodeChar(c);
    }
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    appendEncoded(bytes, text);
    return bytes;
}

void appendEncodedLines(QByteArray &bytes, const QStringList &lines)
{
    for (const QString &line : lines) {
        appendEncoded(bytes, line);
        bytes += "\r\n";
    }
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    appendEncodedLines(bytes, lines);
    return bytes;
}

} // namespace AnsiText
