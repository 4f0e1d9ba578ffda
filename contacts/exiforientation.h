#pragma once

#include <QByteArrayView>

// The orientation a camera records in a JPEG's EXIF block: how the stored pixels are to be
// turned and mirrored to show upright, numbered 1 to 8 as EXIF numbers them.
namespace ExifOrientation {

inline constexpr int Upright = 1;

// The name an APP1 segment's data begins with when it holds an EXIF block.
inline constexpr QByteArrayView kApp1Name("Exif\0\0", 6);

// The orientation tag (0x0112) of IFD0 in `app1`, the data of an APP1 segment that begins with
// "Exif\0\0" and a TIFF header in either byte order. The block comes from outside: every offset
// is checked, and a block that is not whole, has no such tag or holds no value from 1 to 8 gives
// Upright.
int fromApp1(QByteArrayView app1);

// Orientations 5 to 8 swap the picture's width and height.
inline constexpr bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

} // namespace ExifOrientation
