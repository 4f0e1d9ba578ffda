#pragma once

#include <QStringList>

class ProgramTexts;
class QWidget;

// The names assistive tools give the inputs. An input is named by the text of the label whose
// buddy it is; where no one label stands for it, by the texts its dynamic property
// "accessibleNameParts" lists, joined by a blank: each the objectName of a label, button, group
// box or of the window itself in the same window (its text, title or caption), or the key of a
// ProgramText. A widget with the dynamic property "accessibleGroup" is a group, named so.
namespace AccessibleNames {

// Names drop-down lists as every other input (Qt names them by their current item on Linux),
// their current item being their value and text; makes check lists' items check boxes and the
// marked widgets groups; has an item view that takes the focus tell its current item.
void install();

// Sets the names Qt does not take from a label itself (item views, composed names) from the
// texts as they stand, and has the window's check lists tell their ticks; run again whenever a
// language file has changed the texts.
void apply(QWidget *window, const ProgramTexts &texts);

// Names `input` by `parts` from now on, as "accessibleNameParts" does.
void nameBy(QWidget *input, const QStringList &parts, const ProgramTexts &texts);

} // namespace AccessibleNames
