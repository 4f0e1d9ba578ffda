/*
 * Stores the window rectangle in an INI file and fits a rectangle to a screen. Both placing
 * functions treat the horizontal and vertical axes separately with the same one-dimensional
 * arithmetic, then join the results into a QRect. Stored and returned rectangles describe the
 * inner area; the frame is added for comparing and fitting and taken off again at the end.
 */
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
    // Clamped at 0 because the caller multiplies two overlaps: for a screen missed on both axes,
    // two negative lengths would give a positive area.
    return qMax<qint64>(0, qMin(a.end(), b.end()) - qMax(a.begin, b.begin));
}

// The window along one axis: its inner area and the frame before and after it.
struct Extent
{
    Span inner;
    qint64 before;
    qint64 after;

    Span outer() const { return {inner.begin - before, inner.size + before + after}; }

    // The frame at most `screen`'s size, then moved just enough to lie on it; `centred` puts it
    // in the middle instead.
    Span placedOn(Span screen, bool centred) const
    {
        // The inner qMax keeps the upper bound at 1 or more, even when the frame alone is wider
        // than the screen.
        const qint64 size = qBound<qint64>(1, inner.size, qMax<qint64>(1, screen.size - before - after));
        const qint64 outerSize = size + before + after;
        const qint64 last = screen.end() - outerSize;
        // Screen 0 to 1920, frame 8 on each side, inner begin 1900 and size 800: the outer size is
        // 816, `last` is 1104, so the frame begins at 1104 and the inner area at 1112. The outer
        // qMax lets the screen's near edge win if the frame cannot fit.
        const qint64 begin = centred ? screen.begin + (screen.size - outerSize) / 2
                                     : qMax(screen.begin, qMin(inner.begin - before, last));
        return {begin + before, size};
    }
};

Extent horizontal(const FormPlacement::Rect &r, const QMargins &frame)
{
    return {{r.left, r.width}, frame.left(), frame.right()};
}

Extent vertical(const FormPlacement::Rect &r, const QMargins &frame)
{
    return {{r.top, r.height}, frame.top(), frame.bottom()};
}

Span horizontal(const QRect &r)
{
    // Uses the width and not right(), which in QRect is one less than left plus width.
    return {r.left(), r.width()};
}

Span vertical(const QRect &r)
{
    return {r.top(), r.height()};
}

QRect placedOn(const FormPlacement::Rect &rect, const QRect &screen, const QMargins &frame, bool centred)
{
    const Span across = horizontal(rect, frame).placedOn(horizontal(screen), centred);
    const Span down = vertical(rect, frame).placedOn(vertical(screen), centred);
    return QRect(int(across.begin), int(down.begin), int(across.size), int(down.size));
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
    // Loading the file first keeps its other content, and the single save() below writes all four
    // values together.
    IniFile file(path);
    file.setValue(kSection, kLeft, QString::number(rect.left));
    file.setValue(kSection, kTop, QString::number(rect.top));
    file.setValue(kSection, kWidth, QString::number(rect.width));
    file.setValue(kSection, kHeight, QString::number(rect.height));
    file.save();
}

std::optional<QRect> placeOnScreens(const Rect &stored, const QList<QRect> &screens, const QMargins &frame)
{
    if (screens.isEmpty())
        return std::nullopt;
    const Span across = horizontal(stored, frame).outer();
    const Span down = vertical(stored, frame).outer();
    const QRect *best = &screens.first();
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const qint64 area = overlap(across, horizontal(screen)) * overlap(down, vertical(screen));
        // Strictly greater, so the earlier screen wins a tie and the first one stays chosen when
        // no screen is touched.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    return placedOn(stored, *best, frame, false);
}

QRect centredOnScreen(const QSize &size, const QRect &screen, const QMargins &frame)
{
    return placedOn(Rect{0, 0, size.width(), size.height()}, screen, frame, true);
}

} // namespace FormPlacement
