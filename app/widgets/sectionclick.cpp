#include "app/widgets/sectionclick.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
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

// The field moves on by itself when digits fill a section; the separator the user types next was
// meant for that move and is taken as done, instead of moving on once more.
class SeparatorAfterFilledSection : public QObject
{
public:
    SeparatorAfterFilledSection(QDateTimeEdit *field, QLineEdit *text) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
        text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == m_field)
                return keyPressed(static_cast<QKeyEvent *>(event)->text());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
        case QEvent::FocusOut: m_digitTypedInSection = -1; break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether the key is taken here.
    bool keyPressed(const QString &text)
    {
        const int section = m_field->currentSectionIndex();
        const bool filled = m_digitTypedInSection >= 0 && section == m_digitTypedInSection + 1;
        m_digitTypedInSection = text.size() == 1 && text[0].isDigit() ? section : -1;
        return filled && isSeparator(text);
    }

    bool isSeparator(const QString &text) const
    {
        return text.size() == 1 && !text[0].isLetterOrNumber() && m_field->displayFormat().contains(text[0]);
    }

    QDateTimeEdit *m_field;
    int m_digitTypedInSection = -1; // the section the last key typed a digit into
};

} // namespace

namespace SectionClick {

void installIn(QWidget *window)
{
    const QList<QDateTimeEdit *> fields = window->findChildren<QDateTimeEdit *>();
    for (QDateTimeEdit *field : fields) {
        if (auto *text = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
            new SectionClickFilter(field, text);
            new SeparatorAfterFilledSection(field, text);
        }
    }
}

} // namespace SectionClick
