// The settings dialog's commands on the main window: opening it, its OK and its Abbrechen.
#include "shell/form1.h"

#include "ui_contactsview.h"
#include "ui_datesview.h"

#include "config/configreader.h"
#include "config/defaultconfig.h"
#include "config/inifile.h"
#include "config/settingsdialogrules.h"
#include "shell/appwindows.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "app/widgets/windowparts.h"
#include "contacts/widgets/contactsview.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "dates/widgets/datesview.h"
#include "platform/services.h"

#include <QLabel>

namespace {

// The fields that hold a record's categories.
constexpr int kContactCategoriesField = 28;
constexpr int kDateCategoriesField = 6;
// Every search result column is set to this width before the hidden ones are set to 0.
constexpr int kSearchColumnWidth = 120;

// Gives an empty string when no row is selected, so the category lists can be refilled without a
// selection.
QString selectedField(const ListTable &table, int field)
{
    const ListRow *row = table.selectedRow();
    return row ? row->field(field) : QString();
}

} // namespace

// Runs the dialog inside the busy bracket. A std::exception is caught here, so the bracket is
// opened again and the focus returns to the list after a failure too.
void TForm1::ButtonGlobalKonfigurationClick()
{
    ButtonGlobalSetButtonsZuClick();
    try {
        setStatusText(QStringLiteral("Konfigurationsmenü!"));
        appWindows().OKBottomDlgKonfiguration->showModal();
        // Reached only when showModal() returned normally; after an exception the failure text
        // stays in the status bar instead.
        setStatusText(QString());
    } catch (const std::exception &error) {
        qWarning("Settings dialog failed: %s", error.what());
        setStatusText(QStringLiteral("Abbruch beim Starten des Konfigurationsmenüs!"));
    }
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

// Works in a fixed order: check the values, take them over into the members, refresh the windows,
// write the file. If the check throws, neither m_konfigurationControls is assigned nor the file
// saved.
void TForm1::ButtonGlobalWriteKonfigClick()
{
    TOKBottomDlgKonfiguration *dialog = appWindows().OKBottomDlgKonfiguration;
    try {
        // Every value is checked before anything is saved; the dialog shows what is saved.
        const KonfigurationControls c = SettingsDialogRules::checkedForSaving(dialog->controls(), m_settings);
        dialog->setControls(c);
        m_konfigurationControls = c;
        SettingsDialogRules::applySaved(c, m_state, m_settings);
        setCaptionsWithUserName();

        // This flag limits the language reload to an OK that follows a language change. It is
        // cleared as the last step, so an exception on the way leaves it at 1 and the next OK runs
        // the block again.
        if (m_state.LanguageChanged == 1) {
            Services::processEvents();
            ApplyLanguageFile();
            Services::processEvents();
            // Set a second time so that the captions with the user name are in place after the
            // language file has been applied.
            setCaptionsWithUserName();
            // The count labels are built from a message text, so they must be rebuilt from the new
            // language: message 58, a space and the row count, ending in " 12" for 12 rows.
            contactsView()->ui->LabelKontakteAnzahl->setText(m_messages[58] + QLatin1Char(' ')
                                                             + QString::number(contactsTable.rowCount()));
            datesView()->ui->LabelTermineAnzahl->setText(m_messages[58] + QLatin1Char(' ')
                                                         + QString::number(datesTable.rowCount()));
            fillDateStatusItems();
            Services::processEvents();
            m_state.LanguageChanged = 0;
        }

        // Without a result list of that name the column step is skipped.
        if (auto *result = appWindows().OKBottomDlgSucheKontakte->findChild<ListTable *>(QStringLiteral("JvListViewSuche"))) {
            // All columns are widened first, so that one no longer listed as hidden becomes
            // visible again.
            for (int column = 0; column < result->columnCount(); ++column)
                result->setColumnWidth(column, kSearchColumnWidth);
            for (const int column : m_settings.SearchResultHiddenColumns) {
                // An index past the last column is ignored: with 5 columns, 4 is hidden and 7 is
                // skipped.
                if (column < result->columnCount())
                    result->setColumnWidth(column, 0);
            }
        }
        findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug"))->setVisible(c.Debug);
        WindowParts::setGradient(QStringLiteral("JvGradientKontakteOben1"), c.ColorContactsLeft, c.ColorContactsRight);
        WindowParts::setGradient(QStringLiteral("JvGradientKontakteOben2"), c.ColorContactsLeft, c.ColorContactsRight);
        WindowParts::setGradient(QStringLiteral("JvGradientTermineOben"), c.ColorDatesLeft, c.ColorDatesRight);
        // Each category list has its own try block, so a failure in one is only logged and stops
        // neither the other list nor the writing of the file.
        try {
            WindowParts::fillCategoryList(QStringLiteral("CheckListBoxKontakteKategorie"), m_settings.ContactCategoryItems,
                                          selectedField(contactsTable, kContactCategoriesField));
        } catch (const std::exception &error) {
            qWarning("Contact categories not refreshed: %s", error.what());
        }
        try {
            WindowParts::fillCategoryList(QStringLiteral("CheckListBoxTermineKategorie"), m_settings.DateCategoryItems,
                                          selectedField(datesTable, kDateCategoriesField));
        } catch (const std::exception &error) {
            qWarning("Date categories not refreshed: %s", error.what());
        }

        IniFile file(m_state.ConfigFilePath, DefaultConfig::kFilePermissions);
        // Writes the checked values in c, the same ones the dialog was given above.
        SettingsDialogRules::writeSaved(c, file);
        file.save();

        // Runs only once save() has returned without an exception.
        ButtonTermineCompareListviewClick();
    } catch (const std::exception &error) {
        // The log gets the technical reason, the user the translated message 26.
        qWarning("Settings not saved: %s", error.what());
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[26]);
    }
}

// Puts the stored configuration back into the state, the settings and the dialog, replacing what
// was entered there. The file is opened const and never saved here.
void TForm1::ButtonGlobalReadKonfigClick()
{
    TOKBottomDlgKonfiguration *dialog = appWindows().OKBottomDlgKonfiguration;
    try {
        // Read back over what the controls show now, so that a language choice put back counts
        // as a click.
        m_konfigurationControls = dialog->controls();
        const IniFile file(m_state.ConfigFilePath, DefaultConfig::kFilePermissions);
        ConfigReader(file, m_state, m_settings, m_konfigurationControls).readBack();
        dialog->setControls(m_konfigurationControls);
    } catch (const std::exception &error) {
        qWarning("Settings not read back: %s", error.what());
        // What was read before the error stands.
        dialog->setControls(m_konfigurationControls);
        // Lets pending events be handled before the message box comes up.
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[17]);
    }
}
