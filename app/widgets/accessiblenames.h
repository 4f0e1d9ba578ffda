#pragma once

class ProgramTexts;
class QWidget;

// The names assistive tools give the inputs. An input is named by the text of the label whose
// buddy it is; where no one label stands for it, by the texts its dynamic property
// "accessibleNameParts" lists, joined by a blank: each the objectName of a label, button, group
// box or of the window itself in the same window (its text, title or caption), or the key of a
// ProgramText.
namespace AccessibleNames {

// Names drop-down lists as every other input. Qt names them by their current item on Linux.
void install();

// Sets the names Qt does not take from a label itself (item views, composed names) from the
// texts as they stand; run again whenever a language file has changed them.
void apply(QWidget *window, const ProgramTexts &texts);

} // namespace AccessibleNames
