// The photo's shrinking over any bytes: a source that is no whole JPEG is refused, never
// half-written; what it writes is a JPEG that fits the frame, and shrinking that changes nothing.
#include "fuzzsupport.h"

#include "contacts/scalejpegtobox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QSize box(140, 175);
    const QByteArray source(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> shrunk = JpegBox::shrink(source, box);
    if (!shrunk)
        return 0;
    FuzzSupport::require(shrunk->startsWith("\xFF\xD8"), "the photo written is no JPEG");
    const std::optional<QByteArray> again = JpegBox::shrink(*shrunk, box);
    FuzzSupport::require(again.has_value(), "the photo written cannot be read again");
    FuzzSupport::require(*again == *shrunk, "a photo that fits the frame was changed");
    return 0;
}
