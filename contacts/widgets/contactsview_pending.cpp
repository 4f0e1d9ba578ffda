#include "contacts/widgets/contactsview.h"

#include "app/widgets/pendingcommands.h"

// Contact commands whose work is built elsewhere. Each is connected to its buttons and menu items
// already; until its work lands it only notes that it was reached. Whoever builds one removes it
// here.
PENDREL_PENDING_COMMAND(ContactsView, ButtonKontakteCacheEMailPrivatClick)
PENDREL_PENDING_COMMAND(ContactsView, ButtonKontakteCacheEMailGeschClick)
PENDREL_PENDING_COMMAND(ContactsView, JvImgBtnKontakteCacheClick)
PENDREL_PENDING_COMMAND(ContactsView, JvImgBtnKontakteCacheAdresseClick)
PENDREL_PENDING_COMMAND(ContactsView, JvImgBtnKontakteEMailSchreibenClick)
