#include "config/formplacement.h"

#include "config/configrules.h"
#include "config/inifile.h"

namespace {
const QString kSection = QStringLiteral("FormPlacement");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

// Stored values may lie anywhere in the int range: the arithmetic is done in 64 bits.
struct Span
{
    qint64 begin;
    qint64 size;
    qint64 end() const { return begin + size; }
};

qint64 overlap(Span a, Span b)
{
    return qMax<qint64>(0, qMin(a.end(), b.end()) - qMax(a.begin, b.begin));
}

Span horizontal(const QRect &r)
{
    return {r.left(), r.width()};
}

Span vertical(const QRect &r)
{
    return {r.top(), r.height()};
}

qint64 clamped(qint64 value, qint64 low, qint64 high)
{
    return qMax(low, qMin(value, high));
}

} // namespace

namespace FormPlacement {

std::optional<Rect> read(const QString &path)
{
    const IniSection s = IniFile(path).section(kSection);
    const auto left = ConfigRules::toInt(s.value(kLeft));
    const auto top = ConfigRules::toInt(s.value(kTop));
    const auto width = ConfigRules::toInt(s.value(kWidth));
    const auto height = ConfigRules::toInt(s.value(kHeight));
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return Rect{*left, *top, *width, *height};
}

void write(const QString &path, const Rect &rect)
{
    IniFile file(path);
    file.setValue(kSection, kLeft, QString::number(rect.left));
    file.setValue(kSection, kTop, QString::number(rect.top));
    file.setValue(kSection, kWidth, QString::number(rect.width));
    file.setValue(kSection, kHeight, QString::number(rect.height));
    file.save();
}

std::optional<QRect> placeOnScreens(const Rect &stored, const QList<QRect> &screens, int titleBarHeight)
{
    const qint64 bar = qMax(0, titleBarHeight);
    const auto width = [&](const QRect &screen) { return qMin<qint64>(stored.width, screen.width()); };
    const auto height = [&](const QRect &screen) {
        return qMax<qint64>(1, qMin<qint64>(stored.height, screen.height() - bar));
    };

    for (const QRect &screen : screens) {
        const Span across{stored.left, width(screen)};
        const Span down = vertical(screen);
        const bool barOnScreen = stored.top - bar >= down.begin && stored.top < down.end()
            && overlap(across, horizontal(screen)) >= qMin<qint64>(across.size, kTitleBarGrip);
        if (barOnScreen)
            return QRect(stored.left, stored.top, int(across.size), int(height(screen)));
    }
    if (screens.isEmpty())
        return std::nullopt;

    const QRect &primary = screens.first();
    const qint64 w = width(primary);
    const qint64 h = height(primary);
    const qint64 left = clamped(stored.left, primary.left(), horizontal(primary).end() - w);
    const qint64 top = clamped(stored.top, vertical(primary).begin + bar, vertical(primary).end() - h);
    return QRect(int(left), int(top), int(w), int(h));
}

} // namespace FormPlacement
