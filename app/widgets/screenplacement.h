#pragma once

#include "config/formplacement.h"

#include <QObject>
#include <QSize>

#include <optional>

class QWidget;

// Puts a top-level window whole onto a screen: where it was kept, or centred on its screen at a
// first start (FormPlacement). The desktop's frame around the window is not known before the
// window shows; the style's title bar and frame width stand in for it at once, and when the
// window is first exposed it is placed again with its real frame. A place that fits both ways
// stays as it is.
class ScreenPlacement final : public QObject
{
public:
    // `kept`: the inner area as stored; empty at a first start, where the window's present size
    // is the one to centre.
    ScreenPlacement(QWidget &window, const std::optional<FormPlacement::Rect> &kept);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(const QMargins &frame);
    QMargins styleFrame() const;

    QWidget &m_window;
    std::optional<FormPlacement::Rect> m_kept;
    QSize m_firstStartSize;
};
