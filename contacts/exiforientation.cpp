#include "contacts/exiforientation.h"

#include <QtEndian>

namespace ExifOrientation {

namespace {

// Reads the TIFF block's numbers in its own byte order; every read is checked against its end.
class TiffReader
{
public:
    TiffReader(QByteArrayView tiff, bool bigEndian) : m_tiff(tiff), m_bigEndian(bigEndian) { }

    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_tiff.size() && length <= m_tiff.size() - offset;
    }
    quint16 u16(qint64 offset) const
    {
        const char *p = m_tiff.data() + offset;
        return m_bigEndian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    }
    quint32 u32(qint64 offset) const
    {
        const char *p = m_tiff.data() + offset;
        return m_bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }

private:
    QByteArrayView m_tiff;
    bool m_bigEndian;
};

constexpr quint16 kTiffMagic = 42;
constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;
constexpr qint64 kEntrySize = 12;

} // namespace

int fromApp1(QByteArrayView app1)
{
    if (!app1.startsWith(kApp1Name))
        return Upright;
    const QByteArrayView tiff = app1.sliced(kApp1Name.size());
    if (tiff.size() < 8)
        return Upright;
    bool bigEndian = false;
    if (tiff.startsWith("MM"))
        bigEndian = true;
    else if (!tiff.startsWith("II"))
        return Upright;
    const TiffReader reader(tiff, bigEndian);
    if (reader.u16(2) != kTiffMagic)
        return Upright;
    const qint64 ifd = reader.u32(4);
    if (!reader.has(ifd, 2))
        return Upright;
    const qint64 count = reader.u16(ifd);
    // A directory that does not fit its block is broken as a whole.
    if (!reader.has(ifd + 2, count * kEntrySize))
        return Upright;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = ifd + 2 + i * kEntrySize;
        if (reader.u16(entry) != kOrientationTag)
            continue;
        // One SHORT, held in the entry's value field itself.
        if (reader.u16(entry + 2) != kShortType || reader.u32(entry + 4) != 1)
            return Upright;
        const int orientation = reader.u16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : Upright;
    }
    return Upright;
}

} // namespace ExifOrientation
