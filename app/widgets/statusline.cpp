#include "app/widgets/statusline.h"

#include <QAccessible>
#include <QLabel>

namespace StatusLine {

void install(QLabel *line)
{
    line->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void announce(QLabel *line, const QString &text, const QString &details)
{
    const bool same = line->text() == text && line->accessibleDescription() == details;
    line->setText(text);
    line->setAccessibleDescription(details);
    if (!line->hasFocus()) {
        line->setFocus(Qt::OtherFocusReason);
    } else if (same) {
        // A focused line whose text stays would otherwise be read no more.
        QAccessibleEvent event(line, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace StatusLine
