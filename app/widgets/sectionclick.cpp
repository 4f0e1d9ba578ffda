#include "app/widgets/sectionclick.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Watches the field's text edit, which the clicks reach.
class SectionClickFilter : public QObject
{
public:
    SectionClickFilter(QDateTimeEdit *field, QLineEdit *text) : QObject(field), m_field(field), m_text(text)
    {
        text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_text || event->type() != QEvent::MouseButtonRelease
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return QObject::eventFilter(watched, event);
        // The text edit places the cursor and ends its own selecting first; the cursor names the
        // section.
        m_text->event(event);
        if (!m_text->hasSelectedText() && m_field->hasFocus())
            m_field->setSelectedSection(m_field->currentSection());
        return true;
    }

private:
    QDateTimeEdit *m_field;
    QLineEdit *m_text;
};

} // namespace

namespace SectionClick {

void installIn(QWidget *window)
{
    const QList<QDateTimeEdit *> fields = window->findChildren<QDateTimeEdit *>();
    for (QDateTimeEdit *field : fields) {
        if (auto *text = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
            new SectionClickFilter(field, text);
    }
}

} // namespace SectionClick
