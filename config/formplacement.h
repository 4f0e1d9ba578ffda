#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The main window's position and size, kept in conf-formplacement.ini, section "FormPlacement".
namespace FormPlacement {

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The stored rectangle; empty when the file, a key or a positive size is missing.
std::optional<Rect> read(const QString &path);
// Raises OsError when the file cannot be written.
void write(const QString &path, const Rect &rect);

// Where the window goes for a stored rectangle, its inner area with the desktop's frame `frame`
// around it, given the screens' available areas, the primary first. It goes on the screen that
// holds most of its frame (the primary when none holds any of it): the frame at most that
// screen's size, then moved just enough to lie whole on it, so that a window lying whole on a
// screen stays as it is. Empty without a screen.
std::optional<QRect> placeOnScreens(const Rect &stored, const QList<QRect> &screens, const QMargins &frame);

// A first start: the inner area of `size`, fitted to `screen` as above, its frame centred on it.
QRect centredOnScreen(const QSize &size, const QRect &screen, const QMargins &frame);

} // namespace FormPlacement
