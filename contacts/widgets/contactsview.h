#pragma once

#include "app/widgets/commandtable.h"
#include "contacts/contactclipboardtexts.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"

#include <QWidget>

class ContactPanel;
class TFormGeburtstagsMailIntern;
class DataFile;
class ListCommands;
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

    // The mail window an e-mail to the contact opens; created after the view.
    void setMailWindow(TFormGeburtstagsMailIntern *window) { m_mailWindow = window; }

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

    // --- Clipboard texts and e-mail ---
    struct ContactCommandTexts
    {
        QString start;
        QString end;
        QString error;
    };
    // Runs `work` inside the busy bracket with the status texts, the focus on the list at its
    // end; with `needsSelection`, no selected contact shows message [15] instead.
    void runContactCommand(bool needsSelection, const ContactCommandTexts &texts, const std::function<void()> &work);
    // The panel's values and the list's current column captions.
    ContactClipboardTexts::Source clipboardSource();
    void copyToClipboard(const QStringList &lines);
    TFormGeburtstagsMailIntern *m_mailWindow = nullptr;
};
