#include "dates/widgets/datesview.h"

#include "app/widgets/pendingcommands.h"

// Date commands whose work is built elsewhere. Each is connected to its buttons and menu items
// already; until its work lands it only notes that it was reached. Whoever builds one removes it
// here.
