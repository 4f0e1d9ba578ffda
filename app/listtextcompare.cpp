#include "app/listtextcompare.h"

#include "platform/ansitext.h"

#include <algorithm>

namespace {

// The byte a character is ordered by.
inline int orderByte(char16_t u)
{
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u;
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    return static_cast<unsigned char>(AnsiText::encodeChar(QChar(u)));
}

} // namespace

namespace ListTextCompare {

int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const int d = orderByte(pa[i]) - orderByte(pb[i]);
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace ListTextCompare
