// The settings: the default config.ini, the start reader, the language files, the window
// placement and the settings dialog's OK and Abbrechen.
#include "shell/settingscontroller.h"

#include "app/appstate.h"
#include "app/widgets/accessiblenames.h"
#include "app/widgets/screenplacement.h"
#include "app/widgets/shellhost.h"
#include "app/widgets/windowparts.h"
#include "config/configreader.h"
#include "config/defaultconfig.h"
#include "config/featureswitches.h"
#include "config/formplacement.h"
#include "config/inifile.h"
#include "config/settingsdialogrules.h"
#include "contacts/widgets/contactsview.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/services.h"
#include "shell/appwindows.h"
#include "shell/languagewidgets.h"
#include "shell/okbottomdlgkonfiguration.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>

namespace {

// The fields that hold a record's categories.
constexpr int kContactCategoriesField = 28;
constexpr int kDateCategoriesField = 6;
// Width of each result column after a reset, until the hidden ones are set to 0.
constexpr int kSearchColumnWidth = 120;

// Without a selected row this is a null QString, the same value fillCategoryList() has as its
// default for `ticked` at start.
QString selectedField(const ListTable &table, int field)
{
    const ListRow *row = table.selectedRow();
    return row ? row->field(field) : QString();
}

// The order of the casts matters: a QMenu is a QWidget too, but its entry in a menu bar or parent
// menu is its menuAction(), so hiding the menu as a widget would leave the entry standing. An
// object of another type is left as it is.
void hideObject(QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        menu->menuAction()->setVisible(false);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setVisible(false);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setVisible(false);
}

// One adapter per window; the main window's carries the message table.
struct LanguageWindows
{
    // Only the adapter whose window equals `mainWindow` gets `messages`. With a null `mainWindow`
    // no adapter gets it, which is how the entry kept for later dialogs uses this type.
    LanguageWindows(const QList<QWidget *> &all, QWidget *mainWindow, MessageTable *messages)
    {
        for (QWidget *window : all) {
            adapters.push_back(
                std::make_unique<LanguageWidgets::WindowAdapter>(window, window == mainWindow ? messages : nullptr));
            windows.push_back(adapters.back().get());
        }
    }
    // Owns the adapters. `windows` holds plain pointers to them in the same order, so this object
    // has to live until the Language call that uses them returns. The pointers stay valid when the
    // vector grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<LanguageWidgets::WindowAdapter>> adapters;
    std::vector<Language::Window *> windows;
};

} // namespace

// Keeps references only, so the five objects have to outlive the controller.
SettingsController::SettingsController(ShellHost &host, AppState &state, QMainWindow &window, ContactsView &contacts,
                                       DatesView &dates)
    : m_host(host), m_state(state), m_window(window), m_contacts(contacts), m_dates(dates)
{
}

// Each title is built anew from its base, so a repeated call does not append the user name twice.
void SettingsController::setCaptionsWithUserName()
{
    const QString blanks(6, QLatin1Char(' '));
    m_window.setWindowTitle(m_state.MainCaptionBase + blanks + m_settings.UserName);
    if (QWidget *dialog = appWindows().existing<TOKBottomDlgEreignisCheck>())
        dialog->setWindowTitle(m_state.EventCheckCaptionBase + blanks + m_settings.UserName);
}

// The replay comes first and the accessible names follow, in the same order as in
// ApplyLanguageFile(), where the texts are set before the names.
void SettingsController::windowCreated(QWidget *window)
{
    m_windowSettings.replay(window);
    AccessibleNames::apply(window, m_programTexts);
}

// The entry is kept only after every existing window took it. If `apply` throws, the remaining
// windows are skipped, nothing is kept and the exception goes to the caller.
void SettingsController::applyToWindows(const QString &key, const WindowSettingsLog::Apply &apply)
{
    for (QWidget *window : appWindows().all())
        apply(window);
    m_windowSettings.keep(key, apply);
}

// The four colours are captured by value: a window created later gets the colours of the last
// call, even if m_konfigurationControls has changed since. The fixed key makes each call replace
// the former entry.
void SettingsController::applyGradients()
{
    const KonfigurationControls &c = m_konfigurationControls;
    applyToWindows(
        QStringLiteral("Gradients"),
        [contactsLeft = c.ColorContactsLeft, contactsRight = c.ColorContactsRight, datesLeft = c.ColorDatesLeft,
         datesRight = c.ColorDatesRight](QWidget *window) {
            const QList<QWidget *> windows{window};
            WindowParts::setGradient(windows, QStringLiteral("JvGradientKontakteOben1"), contactsLeft, contactsRight);
            WindowParts::setGradient(windows, QStringLiteral("JvGradientKontakteOben2"), contactsLeft, contactsRight);
            WindowParts::setGradient(windows, QStringLiteral("JvGradientTermineOben"), datesLeft, datesRight);
        });
}

// `name` is both the list's object name and the log key, so a refill replaces the entry for the
// same list and leaves the other list's entry alone. The ticks are kept with it as they were at
// this call.
void SettingsController::fillCategoryList(const QString &name, const QStringList &items, const QString &ticked)
{
    applyToWindows(
        name, [name, items, ticked](QWidget *window) { WindowParts::fillCategoryList({window}, name, items, ticked); });
}

// A hidden column keeps its place and only gets width 0, so the column indexes stay the same. With
// four columns and hidden {2, 5}, a reset sets all four to 120, then column 2 to 0, and skips 5.
// On replay the start's keyless entry comes before a later reset, which then overwrites its
// widths.
void SettingsController::setSearchResultColumns(bool resetWidths)
{
    // Only a reset sets every column: the start's hiding adds to what stands.
    applyToWindows(resetWidths ? QStringLiteral("SearchResultColumns") : QString(),
                   [resetWidths, hidden = m_settings.SearchResultHiddenColumns](QWidget *window) {
                       // applyToWindows() hands over every window, so each one but the contact
                       // search dialog is passed by here.
                       if (!qobject_cast<TOKBottomDlgSucheKontakte *>(window))
                           return;
                       auto *result = window->findChild<ListTable *>(QStringLiteral("JvListViewSuche"));
                       if (!result)
                           return;
                       if (resetWidths) {
                           for (int column = 0; column < result->columnCount(); ++column)
                               result->setColumnWidth(column, kSearchColumnWidth);
                       }
                       for (const int column : hidden) {
                           if (column < result->columnCount())
                               result->setColumnWidth(column, 0);
                       }
                   });
}

// On failure the method returns without ButtonGlobalSetButtonsAufClick(), since the main window is
// being closed. On success the two button calls form a pair.
void SettingsController::ButtonGlobalCreateConfigIniClick()
{
    m_host.ButtonGlobalSetButtonsZuClick();
    m_host.setStatusText(QStringLiteral("Konfigurationsdatei config.ini wird erstellt!"));
    try {
        DefaultConfig::write(m_state.ConfigFilePath, m_state.ProgramDir);
    } catch (const std::exception &error) {
        qWarning("config.ini not written: %s", error.what());
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[Msg::ConfigFileCreateFailed]);
        m_host.closeMainWindow();
        return;
    }
    m_host.setStatusText(QStringLiteral("Konfigurationsdatei config.ini wurde erfolgreich erstellt!"));
    m_host.ButtonGlobalSetButtonsAufClick();
    m_host.focusVisibleList();
}

// The reader works directly on m_state, m_settings and m_konfigurationControls, and the apply
// steps take their values from these members. An apply step moved ahead of its read step would
// therefore apply the previous values. Only the language step is caught here; an exception from
// another step ends the method and reaches the caller.
void SettingsController::readConfiguration()
{
    const IniFile file(m_state.ConfigFilePath);
    ConfigReader reader(file, m_state, m_settings, m_konfigurationControls);

    reader.readGeneral();
    try {
        Services::processEvents();
        ApplyLanguageFile();
        fillDateStatusItems();
        Services::processEvents();
    } catch (const std::exception &error) {
        qWarning("Language step failed: %s", error.what());
    }

    reader.readFiles();
    reader.readActivation();
    applyFeatureSwitches();
    reader.readDelimiter();
    reader.readEventCheck();
    reader.readAlarm();
    reader.readMailConfiguration();
    reader.readAdditional();
    applyAdditionalSettings();
    reader.readListViews(m_contacts.table(), m_dates.table());
    // The copy is taken after the last read step, so it holds the complete set. A settings dialog
    // created later receives it through windowCreated().
    applyToWindows(QString(), [controls = m_konfigurationControls](QWidget *window) {
        if (auto *dialog = qobject_cast<TOKBottomDlgKonfiguration *>(window))
            dialog->setControls(controls);
    });
}

// Replaces items 1 to 3 in place and leaves item 0 alone, so the number of items and the current
// index stay as they are. With fewer than four items nothing is changed.
void SettingsController::fillDateStatusItems()
{
    auto *status = m_window.findChild<QComboBox *>(QStringLiteral("ComboBoxTermineStatus"));
    if (!status || status->count() < 4)
        return;
    status->setItemText(1, m_messages[Msg::StatusOpen]);
    status->setItemText(2, m_messages[Msg::StatusInProgress]);
    status->setItemText(3, m_messages[Msg::StatusDone]);
}

// This only hides; nothing here shows an object again. The names are worked out once from
// DeactivatedFeatures and kept in the entry, and one name may match several objects in a window.
void SettingsController::applyFeatureSwitches()
{
    applyToWindows(QString(),
                   [names = FeatureSwitches::hiddenObjects(m_settings.DeactivatedFeatures)](QWidget *window) {
                       for (const QString &name : names) {
                           for (QObject *object : WindowParts::objectsNamed({window}, name))
                               hideObject(object);
                       }
                   });
}

void SettingsController::applyAdditionalSettings()
{
    // The start only ever shows the button here; ButtonGlobalWriteKonfigClick() sets its
    // visibility both ways.
    if (m_settings.DebugMode) {
        if (auto *debug = m_window.findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug")))
            debug->setVisible(true);
    }

    applyGradients();
    fillCategoryList(QStringLiteral("CheckListBoxKontakteKategorie"), m_settings.ContactCategoryItems);
    fillCategoryList(QStringLiteral("CheckListBoxTermineKategorie"), m_settings.DateCategoryItems);
    setSearchResultColumns(false);
}

// Qt's own translation is switched before the file is opened, so it follows the language even if
// the file fails. An error from the file is logged and ends here, so callers carry on. The entry
// is kept as the last step: a file that failed is not given to later dialogs.
void SettingsController::ApplyLanguageFile()
{
    m_qtTranslation.follow(!m_konfigurationControls.LanguageEnglish);
    try {
        const IniFile file(m_settings.LanguageFilePath);
        LanguageWindows windows(appWindows().all(), &m_window, &m_messages);
        Language::apply(file, windows.windows, &m_programTexts);
        for (QWidget *window : appWindows().all())
            AccessibleNames::apply(window, m_programTexts);
        // A dialog created later gets the texts of every file so far: a file sets only the texts
        // it holds. The same file again replaces its earlier entry.
        const QString key = QLatin1String("Language ")
            + QLatin1String(QCryptographicHash::hash(file.bytes(), QCryptographicHash::Sha1).toHex());
        // The lambda carries its own IniFile, so LanguageFilePath may change before a dialog is
        // created. It passes neither message table nor program texts, because the call above has
        // already filled them. Applying file A, then B, then A again leaves the order B, A, so a
        // new dialog ends on A's texts.
        m_windowSettings.keep(key, [file](QWidget *window) {
            LanguageWindows one({window}, nullptr, nullptr);
            Language::apply(file, one.windows);
        });
    } catch (const std::exception &error) {
        qWarning("Language file not applied: %s", error.what());
    }
}

// ProgramDir is joined without a separator, so it has to end in one. Errors are not caught here
// and go to the caller.
void SettingsController::WriteLanguageOutputFile()
{
    // Every window's texts, also those of the dialogs not used yet.
    LanguageWindows windows(appWindows().every(), &m_window, &m_messages);
    Language::writeOutput(m_state.ProgramDir + QStringLiteral("Language-Output.ini"), windows.windows, &m_programTexts);
}

void SettingsController::ButtonGlobalLanguageOutputClick()
{
    WriteLanguageOutputFile();
}

// Also stores the path that savePlacement() writes to, so this has to run first. If reading
// throws, `kept` stays empty and the window is placed as on a first start.
void SettingsController::restorePlacement(const QString &placementFile)
{
    m_placementFile = placementFile;
    std::optional<FormPlacement::Rect> kept;
    try {
        kept = FormPlacement::read(m_placementFile);
    } catch (const std::exception &error) {
        qWarning("Window position not restored: %s", error.what());
    }
    // A stored size beyond the screen or a position on a screen that is gone would put the window
    // out of reach: it is fitted to the screens there are, as the first start's window is.
    new ScreenPlacement(m_window, kept);
}

void SettingsController::savePlacement()
{
    if (!Files::exists(m_state.DataDir))
        return;
    try {
        // normalGeometry() is the size and position outside the maximized or full-screen state. A
        // window of 800 x 600 that is closed while maximized is stored as 800 x 600.
        const QRect g = m_window.normalGeometry();
        FormPlacement::write(m_placementFile, {g.x(), g.y(), g.width(), g.height()});
    } catch (const std::exception &error) {
        qWarning("Window position not saved to %s: %s", qPrintable(m_placementFile), error.what());
    }
}

// The exception is caught between the two button calls, so ButtonGlobalSetButtonsAufClick() and
// the focus call run after a failure as well.
void SettingsController::ButtonGlobalKonfigurationClick()
{
    m_host.ButtonGlobalSetButtonsZuClick();
    try {
        m_host.setStatusText(QStringLiteral("Konfigurationsmenü!"));
        appWindows().dialog<TOKBottomDlgKonfiguration>()->showModal();
        m_host.setStatusText(QString());
    } catch (const std::exception &error) {
        qWarning("Settings dialog failed: %s", error.what());
        m_host.setStatusText(QStringLiteral("Abbruch beim Starten des Konfigurationsmenüs!"));
    }
    m_host.ButtonGlobalSetButtonsAufClick();
    m_host.focusVisibleList();
}

// The file is opened first and the dialog's keys are written into it, then it is saved once. An
// exception before save() leaves config.ini as it was.
bool SettingsController::writeDialogKeys(const KonfigurationControls &controls)
{
    const QString &path = m_state.ConfigFilePath;
    try {
        IniFile file(path);
        SettingsDialogRules::writeSaved(controls, file);
        file.save();
        return true;
    } catch (const std::exception &error) {
        // As every failed write: which file, and why.
        qWarning("Settings not saved to %s: %s", qPrintable(path), error.what());
        Services::processEvents();
        // The three texts go into one arg() call, which fills the placeholders in a single pass: a
        // percent sign and digit in the path is not taken for a placeholder.
        Services::messageBoxes().notice(m_programTexts[ProgramText::ConfigWriteFailed].arg(
            m_messages[Msg::ConfigSaveFailed], path, errorReason(error)));
        return false;
    }
}

// The values take effect in memory and in the windows before the file is written. If writing
// fails, they therefore stay in force for the running program, while config.ini keeps its old
// ones. An exception from the check leaves everything unchanged.
void SettingsController::ButtonGlobalWriteKonfigClick()
{
    TOKBottomDlgKonfiguration *dialog = appWindows().dialog<TOKBottomDlgKonfiguration>();
    try {
        // Every value is checked before anything is saved; the dialog shows what is saved.
        const KonfigurationControls c = SettingsDialogRules::checkedForSaving(dialog->controls(), m_settings);
        dialog->setControls(c);
        m_konfigurationControls = c;
        // Has to come before the refresh steps below, which read the user name, the category items
        // and the hidden columns from m_settings.
        SettingsDialogRules::applySaved(c, m_state, m_settings);
        setCaptionsWithUserName();

        // The flag is cleared as the last language step, so an exception on the way leaves it set
        // and the next OK repeats the whole step.
        if (m_state.LanguageChanged) {
            Services::processEvents();
            ApplyLanguageFile();
            Services::processEvents();
            // Repeated because the language file works on the windows' texts, and the user name
            // has to stand in the titles afterwards.
            setCaptionsWithUserName();
            // Each label holds word and number in one text, so both are rebuilt: 12 rows give the
            // new word for the count, a blank and 12.
            const auto showCount = [this](const char *label, const ListTable &table) {
                m_window.findChild<QLabel *>(QString::fromLatin1(label))
                    ->setText(m_messages[Msg::Count] + QLatin1Char(' ') + QString::number(table.rowCount()));
            };
            showCount("LabelKontakteAnzahl", m_contacts.table());
            showCount("LabelTermineAnzahl", m_dates.table());
            fillDateStatusItems();
            Services::processEvents();
            m_state.LanguageChanged = false;
        }

        // A full reset: widths the user dragged in the search results are replaced too.
        setSearchResultColumns(true);
        m_window.findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug"))->setVisible(c.Debug);
        applyGradients();
        // Each list has its own try, so a failure in one neither skips the other nor stops the
        // saving. The selected record's categories are passed along because the refill sets the
        // ticks anew.
        try {
            fillCategoryList(QStringLiteral("CheckListBoxKontakteKategorie"), m_settings.ContactCategoryItems,
                             selectedField(m_contacts.table(), kContactCategoriesField));
        } catch (const std::exception &error) {
            qWarning("Contact categories not refreshed: %s", error.what());
        }
        try {
            fillCategoryList(QStringLiteral("CheckListBoxTermineKategorie"), m_settings.DateCategoryItems,
                             selectedField(m_dates.table(), kDateCategoriesField));
        } catch (const std::exception &error) {
            qWarning("Date categories not refreshed: %s", error.what());
        }

        // writeDialogKeys() has already shown its notice, so this leaves without a second one and
        // without comparing the dates.
        if (!writeDialogKeys(c))
            return;
        m_dates.ButtonTermineCompareListviewClick();
    } catch (const std::exception &error) {
        qWarning("Settings not saved: %s", error.what());
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[Msg::ConfigSaveFailed]);
    }
}

// ConfigReader writes into m_konfigurationControls. If the file cannot be opened, the member still
// equals what the dialog shows, and setting it in the catch block changes nothing for the user.
void SettingsController::ButtonGlobalReadKonfigClick()
{
    TOKBottomDlgKonfiguration *dialog = appWindows().dialog<TOKBottomDlgKonfiguration>();
    try {
        // Read back over what the controls show now, so that a language choice put back counts
        // as a click.
        m_konfigurationControls = dialog->controls();
        const IniFile file(m_state.ConfigFilePath);
        ConfigReader(file, m_state, m_settings, m_konfigurationControls).readBack();
        dialog->setControls(m_konfigurationControls);
    } catch (const std::exception &error) {
        qWarning("Settings not read back: %s", error.what());
        // What was read before the error stands.
        dialog->setControls(m_konfigurationControls);
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[Msg::ReadConfigFailed]);
    }
}

// Uses existing(), not dialog(): without a settings dialog the stored values stay.
void SettingsController::takeDialogControls()
{
    if (TOKBottomDlgKonfiguration *dialog = appWindows().existing<TOKBottomDlgKonfiguration>())
        m_konfigurationControls = dialog->controls();
}

// Only marks the change. The language file is applied by ButtonGlobalWriteKonfigClick(), which
// also clears the mark.
void SettingsController::languageClicked()
{
    m_state.LanguageChanged = true;
}
