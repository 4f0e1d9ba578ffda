#pragma once

#include <QList>
#include <QRect>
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

// Where the window goes for a stored rectangle (its inner area, the title bar `titleBarHeight`
// above it), given the screens' available areas, the primary first: the size at most that of
// the screen it goes on, and the title bar on a screen. A window whose title bar lies on a
// screen (its full height, and at least kTitleBarGrip pixels of its width or all of it) stays
// where it is; any other is moved onto the primary screen, whole. Empty without a screen.
inline constexpr int kTitleBarGrip = 100;
std::optional<QRect> placeOnScreens(const Rect &stored, const QList<QRect> &screens, int titleBarHeight);

} // namespace FormPlacement
