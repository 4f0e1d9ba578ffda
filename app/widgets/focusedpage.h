#pragma once

class QWidget;

// A control that takes the focus is never left on a hidden page: every page holding it (of a tab
// widget or a stacked widget) is shown first. Commands give the focus to a panel's first field
// (new, copy, import) whichever page the user looked at, and the keys typed next must land where
// they can be seen.
namespace FocusedPage {

// Once per application: watches every focus change.
void install();

// Shows every page that holds `control`; a control hidden for itself shows no page.
void show(QWidget *control);

} // namespace FocusedPage
