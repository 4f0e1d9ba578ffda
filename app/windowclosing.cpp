#include "app/windowclosing.h"

namespace WindowClosing {

QString columnWidthsText(const QList<int> &widths)
{
    QString text;
    for (int width : widths)
        text += QString::number(width) + QLatin1Char('|');
    return text;
}

bool asksToSave(const AppState &state, int saveRequestOnClose)
{
    return (state.ContactsModified == 1 || state.DatesModified == 1) && saveRequestOnClose == 1;
}

} // namespace WindowClosing
