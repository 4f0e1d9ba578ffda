#pragma once

#include "app/widgets/commandtable.h"
#include "app/widgets/windowprovider.h"
#include "contacts/contactblock.h"
#include "contacts/contactclipboardtexts.h"
#include "lists/listtable.h"
#include "lists/sortgrid.h"

#include <QWidget>

class ContactPanel;
namespace ContactExchange {
enum class CsvForm : int;
}
class TFormGeburtstagsMailIntern;
class DataFile;
class DataListCommands;
class ListCommands;
class ListRow;
class OpenDialogComponent;
class QMenu;
class QKeyEvent;
class SearchDialog;
class ShellHost;
class TOKBottomDlgTelefonbuchSuche;
struct CommandFeedback;
class TOKBottomDlgGeburtstagslisteOption;
enum class Msg : int;
namespace BirthdayList {
struct Options;
}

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

    // The phone-book dialog, created on first use.
    void setPhonebookDialog(WindowProvider<TOKBottomDlgTelefonbuchSuche> dialog)
    {
        m_phonebookDialog = std::move(dialog);
    }

    // --- Contact search ---
    // The dialog ButtonKontakteSucheClick opens; set once by the composition root, which also
    // starts the search on typing in the list.
    void setSearchDialog(WindowProvider<SearchDialog> dialog);
    // A key pressed in the contact list: with search on typing, a letter or a digit opens the
    // search with it. True when the key was used up.
    bool JvListViewKontakteKeyDown(const QKeyEvent &event);

    // The birthday list's options dialog; once, before the list is asked for.
    void setBirthdayListOptions(WindowProvider<TOKBottomDlgGeburtstagslisteOption> dialog);

    // The mail window an e-mail to the contact opens, created on first use.
    void setMailWindow(WindowProvider<TFormGeburtstagsMailIntern> window) { m_mailWindow = std::move(window); }

private:
    ShellHost &host() const;
    CommandFeedback feedback();
    DataFile dataFile();
    ListCommands listCommands();
    DataListCommands commands();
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

    // --- Photos, the link and the web look-ups (contactsview_photos.cpp, contactsview_weblookups.cpp) ---
    void JvImgBtnKontakteFotoAuswahlClick();
    void JvImgBtnKontakteFotoLoeschenClick();
    void PopupMenuKontakteFotoKopierenClick();
    void ImageKontakteFotoMouseDown(Qt::MouseButton button);
    // The photo buttons' icons, the photo's pop-up menu and the two open-file dialogs.
    void createPhotoAndLinkControls();
    QString photosFolder() const;
    // Message [15] after a pass of the message loop, the focus to the list.
    void reportNoContactSelected();
    // The contact's present row; -1, told to the user, once it has left the list.
    int rowStillListedOrNotice(const ListRowHandle &contact);
    // The field the photo or link commands changed marks the list modified.
    void contactChangedOutsidePanel();
    // Map and weather: the address from `urlTemplate` and the selected contact, opened after the
    // bracket closes.
    void showContactOnTheWeb(const QString &startedText, const QString &abortText, const QString &urlTemplate,
                             QString (*address)(const QString &, const ListRow &));

    OpenDialogComponent *JvOpenDialogFoto = nullptr;
    OpenDialogComponent *JvOpenDialog1 = nullptr;
    QMenu *PopupMenuKontakteFoto = nullptr;
    WindowProvider<TOKBottomDlgTelefonbuchSuche> m_phonebookDialog;

    // --- CSV exports, CSV import and workbook ---
    void exportContactsCsv(ContactExchange::CsvForm form);
    // The rows of the last CSV import (hidden, unsorted).
    ListTable JvListViewImportCSV;
    OpenDialogComponent *JvOpenDialog3 = nullptr;

    // --- Contact search ---
    bool eventFilter(QObject *watched, QEvent *event) override;
    WindowProvider<SearchDialog> m_searchDialog;

    // --- Printing, text and HTML exports, birthday lists (contactsview_exports.cpp) ---
    // The block's captions and categories as the list and the category box show them.
    ContactBlock::Layout blockLayout(ContactBlock::DateForm dateForm, ContactBlock::Extent extent) const;
    // A yes/no question under message [137]; true for Yes.
    bool askExportQuestion(Msg question);
    // Without a selected row: message [15] and the focus on the list.
    bool contactSelectedOrNotice();
    // The selected contact's block from the panel, its notes from the row.
    QStringList selectedContactLines();
    // Runs `work` in the busy bracket and shows `success` or, on any error, `failure`; the focus
    // then goes to the list. True when it succeeded.
    bool runWritingCommand(const std::function<void()> &work, const QString &success, const QString &failure);
    static void writeTextFile(const QString &path, const QStringList &lines);
    // The shell opens the file; message `failure` when it cannot.
    void openWrittenFile(const QString &path, Msg failure);
    void writeDateList(ContactRecord::Field dateField, const QString &path, const BirthdayList::Options &options);

    WindowProvider<TOKBottomDlgGeburtstagslisteOption> m_birthdayListOptions;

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
    WindowProvider<TFormGeburtstagsMailIntern> m_mailWindow;
};
