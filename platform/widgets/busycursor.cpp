#include "platform/widgets/busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool g_busy = false;
int g_pauses = 0;
// Whether our busy cursor stands on the application's stack of override cursors.
bool g_overridden = false;

void apply()
{
    const bool wanted = g_busy && g_pauses == 0;
    if (wanted == g_overridden)
        return;
    if (wanted)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    g_overridden = wanted;
}

} // namespace

namespace BusyCursor {

void show()
{
    g_busy = true;
    apply();
}

void hide()
{
    g_busy = false;
    apply();
}

Pause::Pause()
{
    ++g_pauses;
    apply();
}

Pause::~Pause()
{
    --g_pauses;
    apply();
}

} // namespace BusyCursor
