/*
 * Joins the contact form, its table of contacts and the editing panel, and connects them to the
 * host window. The constructor builds the parts and needs no host; attach() then takes the host
 * and wires up field focus, row selection, header clicks, the birthday picker and page changes.
 * These handlers run through Commands::run(). Buttons and menu items are not connected here:
 * commandBindings() returns their names with the methods they trigger. host() may be used only
 * after attach().
 */
#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/widgets/commands.h"
#include "app/widgets/listtablemodel.h"
#include "app/widgets/opendialogcomponent.h"
#include "app/widgets/shellhost.h"
#include "contacts/contactlist.h"
#include "contacts/widgets/contactpanel.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>

namespace {

// The page marks of PageControlKontakte (ImageList1): 0 for a page, 1 for the active one.
QIcon pageMark(int index)
{
    // Any index other than 1 gives the inactive mark.
    return QIcon(index == 1 ? QStringLiteral(":/gui/icons/tab-active.png")
                            : QStringLiteral(":/gui/icons/tab-inactive.png"));
}

} // namespace

ContactsView::ContactsView(QWidget *parent) : QWidget(parent), ui(new Ui::ContactsView)
{
    // Has to come first: the panel's constructor looks up its controls by name and rearranges the
    // notes row, so the widgets must exist.
    ui->setupUi(this);
    m_panel = new ContactPanel(ui, this);
    // The language files and the debug dump find the table by the list's name.
    m_table.setObjectName(QStringLiteral("JvListViewKontakte"));
    // As a child of the view the table is reached by a search through the view's object tree.
    m_table.setParent(this);
    ContactList::configure(m_table);
    ListTableView::bind(ui->JvListViewKontakte, &m_table);
    // The signal for a page change is connected only in attach(), so the marks for the first page
    // are set by a direct call.
    PageControlKontakteChange();
    createPhotoAndLinkControls();

    JvListViewImportCSV.setObjectName(QStringLiteral("JvListViewImportCSV"));
    JvListViewImportCSV.setParent(this);
    // Unlike the contacts table, this one is not bound to a view here; it only gets its three
    // columns for first name, surname and e-mail address.
    JvListViewImportCSV.setColumns(
        {{QStringLiteral("Vorname")}, {QStringLiteral("Nachname")}, {QStringLiteral("E-Mail-Adresse")}});
    JvOpenDialog3 = new OpenDialogComponent(QStringLiteral("JvOpenDialog3"), this);
}

ContactsView::~ContactsView()
{
    // Frees the structure that holds the pointers to the widgets. The widgets themselves and the
    // panel are children of the view, and Qt deletes them with it.
    delete ui;
}

// Requires that attach() has run; a debug build stops here otherwise. The view does not own the
// host, so the host must live as long as it is used through this.
ShellHost &ContactsView::host() const
{
    Q_ASSERT_X(m_host, "ContactsView", "attach() first");
    return *m_host;
}

QWidget *ContactsView::list() const
{
    return ui->JvListViewKontakte;
}

void ContactsView::attach(ShellHost &host)
{
    // A second call would connect the signals again, and each handler would then run twice for one
    // event.
    Q_ASSERT(!m_host);
    // Set before anything is wired, so that host() already works for the first handler that runs.
    m_host = &host;

    for (const ContactPanel::Binding &b : m_panel->bindings()) {
        QWidget *control = b.control;
        // The lambdas outlive this loop, so they hold the control's pointer by value and not the
        // reference `b`. Only the exit handler is told which control it concerns.
        m_panel->focus().bind(
            control, [this] { Commands::run([this] { contactFieldEnter(); }); },
            [this, control] { Commands::run([this, control] { contactFieldExit(control); }); });
    }
    // Gives the host a way to commit the field that has the focus. A keyboard shortcut, for one,
    // does not move the focus, so the exit handler would not have run by then.
    host.registerFieldCommitter([this] { m_panel->focus().commitFocused(); });
    m_panel->installTextInput(host.programTexts());

    // In this and the following connections `this` is also the context object: Qt drops them with
    // the view, so no lambda runs on a destroyed one.
    connect(&m_table, &ListTable::selectionChanged, this,
            [this](int row) { Commands::run([this, row] { JvListViewKontakteSelectItem(row); }); });
    connect(ui->JvListViewKontakte->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Commands::run([this, column] { JvListViewKontakteColumnClick(column); }); });
    // Setting the date from code emits this signal too. ContactPanel::fill() blocks it for that
    // reason, and other code that loads the picker has to do the same if the handler is meant for
    // the user's changes.
    connect(ui->DateTimePickerKontakteGeburtstag, &QDateEdit::dateChanged, this,
            [this] { Commands::run([this] { DateTimePickerKontakteGeburtstagChnge(); }); });
    connect(ui->PageControlKontakte, &QTabWidget::currentChanged, this,
            [this] { Commands::run([this] { PageControlKontakteChange(); }); });
}

QList<CommandBinding> ContactsView::commandBindings()
{
    using V = ContactsView;
    // Several names may share one method, as ButtonKontakteSuche and MenuKontaktListeSuche do, so
    // a change to a handler affects the button and the menu item alike. Others, such as
    // ButtonKontakteExportHTMClick, are listed for a menu item alone. The names are plain strings
    // the compiler cannot check: an object renamed in the form must be renamed here as well.
    return {
        // The view's buttons
        command("ButtonKontakteAbspeichern", this, &V::ButtonKontakteAbspeichernClick),
        command("ButtonKontakteNeuerKontakt", this, &V::ButtonKontakteNeuerKontaktClick),
        command("ButtonKontakteKontaktKopieren", this, &V::ButtonKontakteKontaktKopierenClick),
        command("ButtonKontakteKontaktLoeschen", this, &V::ButtonKontakteKontaktLoeschenClick),
        command("ButtonKontakteExportTXT", this, &V::ButtonKontakteExportTXTClick),
        command("ButtonKontakteExportXLS", this, &V::ButtonKontakteExportXLSClick),
        command("ButtonKontakteSuche", this, &V::ButtonKontakteSucheClick),
        command("ButtonKontakteGeburtstagsliste", this, &V::ButtonKontakteGeburtstagslisteClick),
        command("ButtonKontakteSonstiges", this, &V::ButtonKontakteSonstigesClick),
        command("ButtonKontakteCacheEMailPrivat", this, &V::ButtonKontakteCacheEMailPrivatClick),
        command("ButtonKontakteCacheEMailGesch", this, &V::ButtonKontakteCacheEMailGeschClick),
        command("JvImgBtnKontakteCache", this, &V::JvImgBtnKontakteCacheClick),
        command("JvImgBtnKontakteCacheAdresse", this, &V::JvImgBtnKontakteCacheAdresseClick),
        command("JvImgBtnKontakteEMailSchreiben", this, &V::JvImgBtnKontakteEMailSchreibenClick),
        command("JvImgBtnKontakteTelefonbuchSucheImInternet", this,
                &V::JvImgBtnKontakteTelefonbuchSucheImInternetClick),
        command("JvImgBtnKontakteKartenAnzeigeImInternet", this, &V::JvImgBtnKontakteKartenAnzeigeImInternetClick),
        command("JvImgBtnKontakteWetterInternet", this, &V::JvImgBtnKontakteWetterInternetClick),
        command("JvImgBtnKontakteLinkAuswahl", this, &V::JvImgBtnKontakteLinkAuswahlClick),
        command("JvImgBtnKontakteLinkStarten", this, &V::JvImgBtnKontakteLinkStartenClick),
        command("JvImgBtnKontakteFotoAuswahl", this, &V::JvImgBtnKontakteFotoAuswahlClick),
        command("JvImgBtnKontakteFotoLoeschen", this, &V::JvImgBtnKontakteFotoLoeschenClick),
        command("PopupMenuKontakteFotoKopieren", this, &V::PopupMenuKontakteFotoKopierenClick),
        // Menu items click their button
        command("MenuDateiDasiKontakte", this, &V::ButtonKontakteDatensicherungClick),
        command("MenuDateiDawiKontakte", this, &V::ButtonKontakteDatenwiederherstellungClick),
        command("MenuKontaktExportTXT", this, &V::ButtonKontakteKontaktExportTXTClick),
        command("MenuKontaktDrucken", this, &V::ButtonKontakteKontaktAusdruckenClick),
        command("MenuKontaktZwischenablageAlles", this, &V::JvImgBtnKontakteCacheClick),
        command("MenuKontaktZwischenablageAdressdaten", this, &V::JvImgBtnKontakteCacheAdresseClick),
        command("MenuKontaktEMailSchreiben", this, &V::JvImgBtnKontakteEMailSchreibenClick),
        command("MenuKontaktTelefonbuchSucheImInternet", this, &V::JvImgBtnKontakteTelefonbuchSucheImInternetClick),
        command("MenuKontaktKartenAnzeigeImInternet", this, &V::JvImgBtnKontakteKartenAnzeigeImInternetClick),
        command("MenuKontaktWetterInternet", this, &V::JvImgBtnKontakteWetterInternetClick),
        command("MenuKontaktListeKontakteSpeichern", this, &V::ButtonKontakteAbspeichernClick),
        command("MenuKontaktListeNeuerKontakt", this, &V::ButtonKontakteNeuerKontaktClick),
        command("MenuKontaktListeKontaktKopieren", this, &V::ButtonKontakteKontaktKopierenClick),
        command("MenuKontaktListeKontaktLoeschen", this, &V::ButtonKontakteKontaktLoeschenClick),
        command("MenuKontaktListeDrucken", this, &V::ButtonKontakteAusdruckenClick),
        command("MenuKontaktListeExportTXT", this, &V::ButtonKontakteExportTXTClick),
        command("MenuKontaktListeExportXLS", this, &V::ButtonKontakteExportXLSClick),
        command("MenuKontaktListeExportHTM", this, &V::ButtonKontakteExportHTMClick),
        command("MenuKontaktListeExportCSVAlles", this, &V::ButtonKontakteExportCSVAllesClick),
        command("MenuKontaktListeExportCSVMyPhoneExplorer", this, &V::ButtonKontakteExportCSVMyPhoneClick),
        command("MenuKontaktListeExportCSVMail", this, &V::ButtonKontakteExportCSVClick),
        command("MenuKontaktListeImportCSVMail", this, &V::ButtonKontakteImportCSVClick),
        command("MenuKontaktListeSuche", this, &V::ButtonKontakteSucheClick),
        command("MenuKontaktListeGeburtstagslisteErstellen", this, &V::ButtonKontakteGeburtstagslisteClick),
        command("MenuKontaktListeJahrestagslisteErstellen", this, &V::ButtonKontakteJahrestagslisteClick),
    };
}

void ContactsView::PageControlKontakteChange()
{
    QTabWidget *pages = ui->PageControlKontakte;
    // All tabs are set anew, so the page left need not be known. With three pages and the second
    // one active, the marks become inactive, active, inactive.
    for (int i = 0; i < pages->count(); ++i)
        pages->setTabIcon(i, pageMark(i == pages->currentIndex() ? 1 : 0));
}
