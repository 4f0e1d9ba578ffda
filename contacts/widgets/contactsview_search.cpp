#include "contacts/widgets/contactsview.h"

#include "app/widgets/commands.h"
#include "app/widgets/searchdialog.h"
#include "app/widgets/shellhost.h"
#include "config/settings.h"

#include <QKeyEvent>

namespace {

// The characters that start a search: a to z, A to Z and 0 to 9.
bool startsSearch(const QString &typed)
{
    if (typed.size() != 1)
        return false;
    const char16_t c = typed.front().unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

void ContactsView::setSearchDialog(WindowProvider<SearchDialog> dialog)
{
    m_searchDialog = std::move(dialog);
    list()->installEventFilter(this);
}

void ContactsView::ButtonKontakteSucheClick()
{
    Q_ASSERT(m_searchDialog);
    m_searchDialog()->openSearch();
}

bool ContactsView::JvListViewKontakteKeyDown(const QKeyEvent &event)
{
    if (!host().settings().SearchOnTyping)
        return false;
    m_searchDialog()->handOver(QString());
    // Ctrl and Alt combinations type nothing, whatever text the platform reports for them.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !startsSearch(event.text()))
        return false;
    m_searchDialog()->handOver(event.text());
    ButtonKontakteSucheClick();
    return true;
}

bool ContactsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list() && event->type() == QEvent::KeyPress) {
        bool used = false;
        // The list's own keyboard search must not move the selection for a key that opened ours.
        Commands::run([&] { used = JvListViewKontakteKeyDown(*static_cast<QKeyEvent *>(event)); });
        if (used)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
