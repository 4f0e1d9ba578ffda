/*
 * Places a window twice through one routine: in the constructor with a frame taken from the style,
 * then with the frame margins of its native window. An event filter leads to the second placing:
 * it waits on the widget for its Show, moves over to the window handle, and takes itself off at
 * the first real expose, so that later moves by the user stay. The object is a child of the window
 * and ends with it.
 */
#include "app/widgets/screenplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// The available areas, the primary screen's first.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

} // namespace

// The size is read before the first placing, so that the second one centres from the same size
// even if the first changed it.
ScreenPlacement::ScreenPlacement(QWidget &window, const std::optional<FormPlacement::Rect> &kept)
    : QObject(&window), m_window(window), m_kept(kept), m_firstStartSize(window.size())
{
    place(styleFrame());
    m_window.installEventFilter(this);
}

QMargins ScreenPlacement::styleFrame() const
{
    const QStyle *style = m_window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &m_window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &m_window);
    return QMargins(border, titleBar, border, border);
}

void ScreenPlacement::place(const QMargins &frame)
{
    // The window takes no size below what its layout allows: that is the size to place.
    const QSize least = m_window.minimumSize().expandedTo(m_window.minimumSizeHint());
    std::optional<QRect> geometry;
    if (m_kept) {
        // A kept size below the least grows before the fit: 300 wide with a least of 400 is placed
        // as 400.
        const FormPlacement::Rect kept{m_kept->left, m_kept->top, qMax(m_kept->width, least.width()),
                                       qMax(m_kept->height, least.height())};
        geometry = FormPlacement::placeOnScreens(kept, availableAreas(), frame);
    } else if (const QScreen *screen = m_window.screen()) {
        geometry =
            FormPlacement::centredOnScreen(m_firstStartSize.expandedTo(least), screen->availableGeometry(), frame);
    }
    if (geometry && *geometry != m_window.geometry())
        m_window.setGeometry(*geometry);
}

bool ScreenPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The window's handle exists from its first show on; the frame is known once it is exposed.
    if (watched == &m_window && event->type() == QEvent::Show && m_window.windowHandle()) {
        m_window.removeEventFilter(this);
        m_window.windowHandle()->installEventFilter(this);
    } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose
               && m_window.windowHandle()->isExposed()) {
        // An expose event also comes when a window stops being exposed, hence the isExposed test.
        watched->removeEventFilter(this);
        place(m_window.windowHandle()->frameMargins());
    }
    return false;
}
