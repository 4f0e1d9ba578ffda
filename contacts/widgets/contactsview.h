#pragma once

#include "app/widgets/commandtable.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"

#include <QWidget>

class ContactPanel;
class DataFile;
class ListCommands;
class QKeyEvent;
class SearchDialog;
class ShellHost;
struct CommandFeedback;

namespace Ui {
class ContactsView;
}

// The contacts view of the main window (`PanelKontakte`): the contact list `JvListViewKontakte`
// with its table, the two-page editing panel, the count label and the buttons, and the contacts'
// commands. It reaches the main window only through its ShellHost.
class ContactsView : public QWidget
{
    Q_OBJECT

public:
    explicit ContactsView(QWidget *parent = nullptr);
    ~ContactsView() override;

    // Binds the list, the panel and the commands; once, before any command runs.
    void attach(ShellHost &host);
    // The view's commands for the main window's command table.
    QList<CommandBinding> commandBindings();

    // The data table behind JvListViewKontakte.
    ListTable &table() { return m_table; }
    // The hidden work grid of the birthday and anniversary lists (8 columns).
    TSortGrid &birthdayGrid() { return SortGridGebtagListe; }
    // The editing panel over the list.
    ContactPanel *panel() const { return m_panel; }
    QWidget *list() const;

    // --- Data file ---
    void ButtonKontakteDatenEinlesenClick();
    void ButtonKontakteCreateDBFileClick();
    void ButtonKontakteDatenSchreibenClick();
    void ButtonKontakteAbspeichernClick();
    void ButtonKontakteDatensicherungClick();
    void ButtonKontakteDatenwiederherstellungClick();

    // --- List commands ---
    void ButtonKontakteNeuerKontaktClick();
    void ButtonKontakteKontaktKopierenClick();
    void ButtonKontakteKontaktLoeschenClick();
    void JvListViewKontakteColumnClick(int column);

    // --- Editing panel ---
    // Fills the editing panel from the row the list selected (-1: none, the panel stays).
    void JvListViewKontakteSelectItem(int row);
    // Also run by the commands that read the selected contact's notes.
    void MemoKontakteSonstigesExit();
    void DateTimePickerKontakteGeburtstagChnge();
    void ButtonKontakteAlterClick();
    void ButtonKontakteSonstigesClick();
    void PageControlKontakteChange();

    // --- Commands whose work is still to be built ---
    void ButtonKontakteKontaktAusdruckenClick();
    void ButtonKontakteAusdruckenClick();
    void ButtonKontakteKontaktExportTXTClick();
    void ButtonKontakteExportTXTClick();
    void ButtonKontakteExportXLSClick();
    void ButtonKontakteExportHTMClick();
    void ButtonKontakteExportCSVAllesClick();
    void ButtonKontakteExportCSVMyPhoneClick();
    void ButtonKontakteExportCSVClick();
    void ButtonKontakteImportCSVClick();
    void ButtonKontakteSucheClick();
    void ButtonKontakteGeburtstagslisteClick();
    void ButtonKontakteJahrestagslisteClick();
    void ButtonKontakteCacheEMailPrivatClick();
    void ButtonKontakteCacheEMailGeschClick();
    void JvImgBtnKontakteCacheClick();
    void JvImgBtnKontakteCacheAdresseClick();
    void JvImgBtnKontakteEMailSchreibenClick();
    void JvImgBtnKontakteTelefonbuchSucheImInternetClick();
    void JvImgBtnKontakteKartenAnzeigeImInternetClick();
    void JvImgBtnKontakteWetterInternetClick();
    void JvImgBtnKontakteLinkAuswahlClick();
    void JvImgBtnKontakteLinkStartenClick();

    // --- Contact search ---
    // The dialog ButtonKontakteSucheClick opens; set once by the composition root, which also
    // starts the search on typing in the list.
    void setSearchDialog(SearchDialog *dialog);
    // A key pressed in the contact list: with search on typing, a letter or a digit opens the
    // search with it. True when the key was used up.
    bool JvListViewKontakteKeyDown(const QKeyEvent &event);

private:
    ShellHost &host() const;
    CommandFeedback feedback();
    DataFile dataFile();
    ListCommands listCommands();
    // The Enter and Exit rules of every field control of the panel.
    void contactFieldEnter();
    void contactFieldExit(const QWidget *control);
    // The control's value in its stored form into row `row`.
    void storeContactField(int row, const QWidget *control);
    // Enables the save button for a modified list outside a busy bracket.
    void contactsMarkedModified();

    Ui::ContactsView *ui;
    ContactPanel *m_panel = nullptr;
    ShellHost *m_host = nullptr;
    ListTable m_table;
    TSortGrid SortGridGebtagListe{8, 2, 1};

    // --- Contact search ---
    bool eventFilter(QObject *watched, QEvent *event) override;
    SearchDialog *m_searchDialog = nullptr;
};
