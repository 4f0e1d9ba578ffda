#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/appstate.h"
#include "app/widgets/commands.h"
#include "app/widgets/opendialogcomponent.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "contacts/contactphotos.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactpanel.h"
#include "platform/services.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

// The contact's photo: chosen, removed and copied. Choosing and removing ask nothing and report
// no failure; the contact changes only once its photo file is stored or its field cleared.

namespace {

// Hands the mouse presses on a control to a handler; the control handles them as before.
class MousePressWatcher : public QObject
{
public:
    MousePressWatcher(QWidget *control, std::function<void(Qt::MouseButton)> pressed)
        : QObject(control), m_pressed(std::move(pressed))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_pressed(static_cast<QMouseEvent *>(event)->button());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton)> m_pressed;
};

// The photo for the keyboard: Tab reaches it, a frame shows its focus, and its menu opens on the
// Menu key (which reaches it as a request for its context menu) or Shift+F10.
class PhotoKeys : public QObject
{
public:
    PhotoKeys(QLabel *photo, std::function<void()> openMenu)
        : QObject(photo), m_photo(photo), m_openMenu(std::move(openMenu))
    {
        photo->setFocusPolicy(Qt::TabFocus);
        photo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Keyboard)
                break;
            m_openMenu();
            return true;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
                break;
            m_openMenu();
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: m_photo->update(); break;
        case QEvent::Paint: {
            if (!m_photo->hasFocus())
                break;
            // The picture first, the frame over it, plain to see on any picture.
            watched->event(event);
            QPainter painter(m_photo);
            painter.setPen(QPen(m_photo->palette().color(QPalette::Highlight), 2));
            painter.drawRect(m_photo->rect().adjusted(1, 1, -1, -1));
            return true;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_photo;
    std::function<void()> m_openMenu;
};

// Camera files often name their type in capitals.
QString withCapitalPatterns(const QString &formFilter)
{
    QStringList parts = formFilter.split(QLatin1Char('|'));
    for (int i = 1; i < parts.size(); i += 2) {
        QStringList patterns = parts.at(i).split(QLatin1Char(';'));
        for (const QString &pattern : parts.at(i).split(QLatin1Char(';'))) {
            if (!patterns.contains(pattern.toUpper()))
                patterns << pattern.toUpper();
        }
        parts[i] = patterns.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

void ContactsView::createPhotoAndLinkControls()
{
    // Our own pictures: the style's would be looked up in the desktop's icon themes, a search
    // through many folders at every start.
    ui->JvImgBtnKontakteFotoAuswahl->setIcon(QIcon(QStringLiteral(":/gui/icons/photo-choose.png")));
    ui->JvImgBtnKontakteFotoLoeschen->setIcon(QIcon(QStringLiteral(":/gui/icons/photo-delete.png")));

    PopupMenuKontakteFoto = new QMenu(this);
    PopupMenuKontakteFoto->setObjectName(QStringLiteral("PopupMenuKontakteFoto"));
    QAction *copy = PopupMenuKontakteFoto->addAction(QStringLiteral("Foto kopieren"));
    copy->setObjectName(QStringLiteral("PopupMenuKontakteFotoKopieren"));
    // Only the photo opens the menu: the placeholder lies under it and gets no watcher.
    new MousePressWatcher(ui->ImageKontakteFoto, [this](Qt::MouseButton button) {
        Commands::run([this, button] { ImageKontakteFotoMouseDown(button); });
    });
    new PhotoKeys(ui->ImageKontakteFoto, [this] {
        Commands::run([this] {
            QLabel *photo = ui->ImageKontakteFoto;
            PopupMenuKontakteFoto->popup(photo->mapToGlobal(photo->rect().center()));
        });
    });

    JvOpenDialogFoto = new OpenDialogComponent(QStringLiteral("JvOpenDialogFoto"), this);
    JvOpenDialog1 = new OpenDialogComponent(QStringLiteral("JvOpenDialog1"), this);
}

QString ContactsView::photosFolder() const
{
    return m_host ? m_host->state().DataDir + QStringLiteral("images/") : QString();
}

void ContactsView::reportNoContactSelected()
{
    Services::processEvents();
    Services::messageBoxes().notice(host().messages()[Msg::NoContactSelected]);
    ui->JvListViewKontakte->setFocus();
}

int ContactsView::rowStillListedOrNotice(const ListRowHandle &contact)
{
    const int row = m_table.indexOf(contact);
    if (row < 0) {
        Services::processEvents();
        Services::messageBoxes().notice(host().programTexts().recordGone(ProgramText::ContactsListName));
    }
    return row;
}

void ContactsView::contactChangedOutsidePanel()
{
    host().state().ContactsModified = true;
    contactsMarkedModified();
}

void ContactsView::JvImgBtnKontakteFotoAuswahlClick()
{
    // The photo goes to the contact it was chosen for: while the file dialog is open, an alarm
    // window may select another one.
    const ListRowHandle contact = m_table.selectedHandle();
    if (contact.isNull()) {
        reportNoContactSelected();
        return;
    }
    JvOpenDialogFoto->filter = withCapitalPatterns(host().messages()[Msg::PhotoFileFilter]);
    const QString source = JvOpenDialogFoto->execute(QString());
    if (source.isEmpty())
        return;
    int row = rowStillListedOrNotice(contact);
    if (row < 0)
        return;
    const QString name = ContactPhotos::choose(photosFolder(), m_table.field(row, ContactRecord::Photo), source);
    Services::processEvents();
    if (name.isEmpty())
        return;
    row = rowStillListedOrNotice(contact);
    if (row < 0)
        return;
    m_table.setField(row, ContactRecord::Photo, name);
    contactChangedOutsidePanel();
    if (m_panel->shownRow() == &m_table.row(row))
        m_panel->refreshPhoto(photosFolder(), name);
}

void ContactsView::JvImgBtnKontakteFotoLoeschenClick()
{
    const int row = m_table.selectedIndex();
    if (row < 0) {
        reportNoContactSelected();
        return;
    }
    const bool cleared = ContactPhotos::remove(photosFolder(), m_table.field(row, ContactRecord::Photo));
    Services::processEvents();
    if (!cleared)
        return;
    m_table.setField(row, ContactRecord::Photo, QString());
    contactChangedOutsidePanel();
    m_panel->refreshPhoto(photosFolder(), QString());
}

void ContactsView::PopupMenuKontakteFotoKopierenClick()
{
    const QPixmap shown = ui->ImageKontakteFoto->pixmap();
    if (!shown.isNull())
        QGuiApplication::clipboard()->setImage(shown.toImage());
}

void ContactsView::ImageKontakteFotoMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        PopupMenuKontakteFoto->popup(QCursor::pos());
}
