/*
 * Listens for the application's focus changes and, starting at the control that gained the focus,
 * climbs its parents up to the window. Each stack on the way whose current page is not the one
 * being climbed through is switched to it, so nested pages all come up.
 */
#include "app/widgets/focusedpage.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>

namespace FocusedPage {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (now)
            show(now);
    });
}

void show(QWidget *control)
{
    for (QWidget *page = control; page && !page->isWindow(); page = page->parentWidget()) {
        // The pages of a tab widget are also children of a stacked widget, one inside the tab
        // widget, so this cast finds both kinds.
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (!stack || stack->currentWidget() == page || !control->isVisibleTo(page))
            continue;
        // A tab widget's tabs follow only its own switch.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

} // namespace FocusedPage
