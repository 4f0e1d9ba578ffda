/*
 * Converts colours between the text of a setting and a 32-bit value, with one constant table
 * serving both directions. Reading tries the table's names first, then "$" with hexadecimal
 * digits, then a decimal number. Writing searches the same table by value and falls back to
 * hexadecimal digits, so a written colour reads back as the same value.
 */
#include "config/colortext.h"

#include "config/configrules.h"
#include "config/inifile.h"

#include <array>

namespace {

struct NamedColor
{
    const char *name;
    ColorText::Color value;
};

// sys(15) gives 0xFF00000F: the high byte marks a system colour, the low byte is its index.
constexpr ColorText::Color sys(quint32 index)
{
    return ColorText::kSystemColorFlag | index;
}

// The form library's colour table; where two names share a value the first is written.
constexpr std::array<NamedColor, 52> kColors = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", sys(10)},
    {"clActiveCaption", sys(2)},
    {"clAppWorkSpace", sys(12)},
    {"clBackground", sys(1)},
    {"clBtnFace", sys(15)},
    {"clBtnHighlight", sys(20)},
    {"clBtnShadow", sys(16)},
    {"clBtnText", sys(18)},
    {"clCaptionText", sys(9)},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", sys(27)},
    {"clGradientInactiveCaption", sys(28)},
    {"clGrayText", sys(17)},
    {"clHighlight", sys(13)},
    {"clHighlightText", sys(14)},
    {"clHotLight", sys(26)},
    {"clInactiveBorder", sys(11)},
    {"clInactiveCaption", sys(3)},
    {"clInactiveCaptionText", sys(19)},
    {"clInfoBk", sys(24)},
    {"clInfoText", sys(23)},
    {"clMenu", sys(4)},
    {"clMenuBar", sys(30)},
    {"clMenuHighlight", sys(29)},
    {"clMenuText", sys(7)},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", sys(0)},
    {"cl3DDkShadow", sys(21)},
    {"cl3DLight", sys(22)},
    {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)},
    {"clWindowText", sys(8)},
}};

// Takes the digits without their "$". Eight digits fill exactly 32 bits, so the shift below never
// pushes a digit out; a ninth would, and is refused.
std::optional<ColorText::Color> fromHex(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    ColorText::Color value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        ColorText::Color d;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return std::nullopt;
        // Earlier digits move up by four bits: "1A" goes from 1 to 1 * 16 + 10 = 26.
        value = (value << 4) | d;
    }
    return value;
}

} // namespace

namespace ColorText {

std::optional<Color> fromText(const QString &text)
{
    for (const NamedColor &c : kColors) {
        if (IniText::equalNames(text, QString::fromLatin1(c.name)))
            return c.value;
    }
    if (text.startsWith(QLatin1Char('$')))
        return fromHex(QStringView(text).mid(1));
    // A negative number wraps to the same 32 bits: "-16777211" becomes 0xFF000005, the value of
    // clWindow.
    if (const auto n = ConfigRules::toInt(text))
        return Color(*n);
    return std::nullopt;
}

QString toText(Color color)
{
    for (const NamedColor &c : kColors) {
        if (c.value == color)
            return QLatin1String(c.name);
    }
    // Zeros pad the number to eight digits, so 0x80FF is written as "$000080FF".
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace ColorText
