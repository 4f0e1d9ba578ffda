#pragma once

#include <QtGlobal>

// Colours as the program stores and passes them: 32-bit blue-green-red values, red in the low
// byte (255 is red, 16711680 is blue). Windows turn them into screen colours with toArgb only.
namespace BgrColour {

constexpr quint32 fromRgb(int red, int green, int blue)
{
    return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}

constexpr int red(quint32 bgr) { return int(bgr & 0xFF); }
constexpr int green(quint32 bgr) { return int((bgr >> 8) & 0xFF); }
constexpr int blue(quint32 bgr) { return int((bgr >> 16) & 0xFF); }

// Opaque 0xAARRGGBB, the form of QRgb (QColor::fromRgb(BgrColour::toArgb(c))).
constexpr quint32 toArgb(quint32 bgr)
{
    return 0xFF000000u | (quint32(red(bgr)) << 16) | (quint32(green(bgr)) << 8) | quint32(blue(bgr));
}

constexpr quint32 Red = fromRgb(255, 0, 0);    // 255
constexpr quint32 Green = fromRgb(0, 128, 0);  // 32768
constexpr quint32 Blue = fromRgb(0, 0, 255);   // 16711680

static_assert(Red == 255 && Green == 32768 && Blue == 16711680);
static_assert(toArgb(Blue) == 0xFF0000FFu);

} // namespace BgrColour
