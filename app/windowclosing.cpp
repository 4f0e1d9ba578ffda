#include "app/windowclosing.h"

namespace WindowClosing {

bool asksToSave(const AppState &state, int saveRequestOnClose)
{
    return (state.ContactsModified == 1 || state.DatesModified == 1) && saveRequestOnClose == 1;
}

} // namespace WindowClosing
