/*
 * Unsaved changes in either list suffice, provided the setting allows asking.
 */
#include "app/windowclosing.h"

namespace WindowClosing {

bool asksToSave(const AppState &state, bool saveRequestOnClose)
{
    return (state.ContactsModified || state.DatesModified) && saveRequestOnClose;
}

} // namespace WindowClosing
