// The photo's EXIF orientation over any TIFF block: every offset in it is checked, and whatever
// it holds the answer is an orientation from 1 to 8.
#include "fuzzsupport.h"

#include "contacts/exiforientation.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Exactly as long as the segment, so that a read past its end is caught.
    const QByteArrayView name = ExifOrientation::kApp1Name;
    std::vector<char> app1(std::size_t(name.size()) + size);
    std::copy(name.begin(), name.end(), app1.begin());
    std::copy(data, data + size, app1.begin() + name.size());
    const int orientation = ExifOrientation::fromApp1(QByteArrayView(app1.data(), qsizetype(app1.size())));
    FuzzSupport::require(orientation >= 1 && orientation <= 8, "an orientation outside 1 to 8");
    return 0;
}
