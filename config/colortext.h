#pragma once

#include <QString>

#include <optional>

// Colours as the settings file spells them: the form library's colour names ("clYellow") or
// "$" and eight hexadecimal digits of a 32-bit value in blue-green-red order ("$000080FF" is
// orange). Values whose high byte is 0xFF are system colours (the low byte is the index).
namespace ColorText {

using Color = quint32;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clRed = 0x0000FF; // 255
inline constexpr Color clGreen = 0x008000; // 32768
inline constexpr Color clBlue = 0xFF0000; // 16711680
inline constexpr Color clYellow = 0x00FFFF;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color kSystemColorFlag = 0xFF000000;

// A colour name (letter case of A to Z ignored), "$" with 1 to 8 hexadecimal digits, or a
// decimal number; empty for anything else.
std::optional<Color> fromText(const QString &text);
// The colour's name where it has one, else "$" and eight upper-case hexadecimal digits.
QString toText(Color color);

// Red, green and blue of a plain colour (not a system colour).
inline int red(Color c)
{
    return int(c & 0xFF);
}
inline int green(Color c)
{
    return int((c >> 8) & 0xFF);
}
inline int blue(Color c)
{
    return int((c >> 16) & 0xFF);
}
inline Color fromRgb(int r, int g, int b)
{
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
inline bool isSystemColor(Color c)
{
    return (c & 0xFF000000) == kSystemColorFlag;
}

} // namespace ColorText
