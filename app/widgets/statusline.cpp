/*
 * Moving the focus onto the label is what gets an outcome read; if the focus is already there and
 * nothing changed, an accessibility event is sent by hand.
 */
#include "app/widgets/statusline.h"

#include <QAccessible>
#include <QLabel>

namespace StatusLine {

void install(QLabel *line)
{
    line->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void await(QLabel *line)
{
    if (QWidget *focused = line->window()->focusWidget())
        focused->clearFocus();
}

void announce(QLabel *line, const QString &text, const QString &details)
{
    const QString name = details.isEmpty() ? QString() : text + QLatin1Char(' ') + details;
    // Compared before the setters run, since afterwards old and new would match at each call.
    const bool same = line->text() == text && line->accessibleName() == name;
    line->setText(text);
    line->setAccessibleName(name);
    if (!line->hasFocus()) {
        line->setFocus(Qt::OtherFocusReason);
    } else if (same) {
        // A focused line whose text stays would otherwise be read no more.
        QAccessibleEvent event(line, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace StatusLine
