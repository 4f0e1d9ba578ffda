// The main window's configuration and language commands: the default config.ini, the start
// reader, the language files and the window placement.
#include "shell/form1.h"

#include "ui_form1.h"

#include "config/configreader.h"
#include "config/defaultconfig.h"
#include "config/featureswitches.h"
#include "config/formplacement.h"
#include "config/inifile.h"
#include "shell/appwindows.h"
#include "shell/languagewidgets.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "app/widgets/windowparts.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>

using WindowParts::fillCategoryList;
using WindowParts::objectsNamed;
using WindowParts::setGradient;

namespace {

QList<QWidget *> allWindows()
{
    return appWindows().all();
}

// Kinds are tested in this order because a QMenu is itself a QWidget. A menu's entry in the menu
// bar or parent menu belongs to its menuAction, so hiding the QMenu as a widget would leave the
// entry in place.
void hideObject(QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        menu->menuAction()->setVisible(false);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setVisible(false);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setVisible(false);
}

} // namespace

void TForm1::ButtonGlobalCreateConfigIniClick()
{
    ButtonGlobalSetButtonsZuClick();
    setStatusText(QStringLiteral("Konfigurationsdatei config.ini wird erstellt!"));
    try {
        DefaultConfig::write(m_state.ConfigFilePath, m_state.ProgramDir);
    } catch (const std::exception &error) {
        qWarning("config.ini not written: %s", error.what());
        Services::processEvents();
        Services::messageBoxes().notice(m_messages[21]);
        close();
        return;
    }
    setStatusText(QStringLiteral("Konfigurationsdatei config.ini wurde erfolgreich erstellt!"));
    ButtonGlobalSetButtonsAufClick();
    focusVisibleList();
}

// The reader fills m_state, m_settings and m_konfigurationControls section by section, and each
// apply step follows the reads it draws on. The language step has its own try, so a failure there
// is logged and the remaining sections are still read.
void TForm1::readConfiguration()
{
    const IniFile file(m_state.ConfigFilePath, DefaultConfig::kFilePermissions);
    ConfigReader reader(file, m_state, m_settings, m_konfigurationControls);

    reader.readGeneral();
    try {
        Services::processEvents();
        ApplyLanguageFile();
        // Must follow ApplyLanguageFile: the status texts are copied out of m_messages, which the
        // language file may just have replaced.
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
    reader.readListViews(contactsTable, datesTable);
    appWindows().OKBottomDlgKonfiguration->setControls(m_konfigurationControls);
}

// Entry 0 keeps its text; entries 1, 2 and 3 take messages 138, 139 and 141. Index 3 needs at
// least four entries, so a shorter or absent box is left alone.
void TForm1::fillDateStatusItems()
{
    auto *status = findChild<QComboBox *>(QStringLiteral("ComboBoxTermineStatus"));
    if (!status || status->count() < 4)
        return;
    status->setItemText(1, m_messages[138]);
    status->setItemText(2, m_messages[139]);
    status->setItemText(3, m_messages[141]);
}

// This only hides. An object hidden once is not shown again here when its feature leaves the
// setting during the same run.
void TForm1::applyFeatureSwitches()
{
    for (const QString &name : FeatureSwitches::hiddenObjects(m_settings.DeactivatedFeatures)) {
        for (QObject *object : objectsNamed(name))
            hideObject(object);
    }
}

void TForm1::applyAdditionalSettings()
{
    if (m_settings.DebugMode) {
        if (auto *debug = findChild<QWidget *>(QStringLiteral("ButtonGlobalDebug")))
            debug->setVisible(true);
    }

    const KonfigurationControls &c = m_konfigurationControls;
    setGradient(QStringLiteral("JvGradientKontakteOben1"), c.ColorContactsLeft, c.ColorContactsRight);
    setGradient(QStringLiteral("JvGradientKontakteOben2"), c.ColorContactsLeft, c.ColorContactsRight);
    setGradient(QStringLiteral("JvGradientTermineOben"), c.ColorDatesLeft, c.ColorDatesRight);

    fillCategoryList(QStringLiteral("CheckListBoxKontakteKategorie"), m_settings.ContactCategoryItems);
    fillCategoryList(QStringLiteral("CheckListBoxTermineKategorie"), m_settings.DateCategoryItems);

    if (QWidget *search = appWindows().OKBottomDlgSucheKontakte) {
        if (auto *result = search->findChild<ListTable *>(QStringLiteral("JvListViewSuche"))) {
            // Width 0 makes a column disappear while its data stays in the table. With five
            // columns, a configured 4 is applied and a 5 is skipped, since the list comes from the
            // configuration and may name columns the table does not have.
            for (const int column : m_settings.SearchResultHiddenColumns) {
                if (column < result->columnCount())
                    result->setColumnWidth(column, 0);
            }
        }
    }
}

void TForm1::ApplyLanguageFile()
{
    try {
        const IniFile file(m_settings.LanguageFilePath);
        // The adapters own the objects; the second vector holds plain pointers to them for
        // Language::apply. Growing the first vector moves the unique_ptrs, not the adapters, so
        // those pointers stay valid until both vectors go.
        std::vector<std::unique_ptr<LanguageWidgets::WindowAdapter>> adapters;
        std::vector<Language::Window *> windows;
        for (QWidget *window : allWindows()) {
            // Only this window is handed the message table, so the messages are offered once and
            // not again by each dialog.
            adapters.push_back(std::make_unique<LanguageWidgets::WindowAdapter>(
                window, window == this ? &m_messages : nullptr));
            windows.push_back(adapters.back().get());
        }
        Language::apply(file, windows);
    } catch (const std::exception &error) {
        qWarning("Language file not applied: %s", error.what());
    }
}

// Builds the same adapters as ApplyLanguageFile, so the written file covers the same texts that
// can be read back. There is no catch here: an exception goes to the caller. ProgramDir must end
// in a separator, as the file name is appended directly.
void TForm1::WriteLanguageOutputFile()
{
    std::vector<std::unique_ptr<LanguageWidgets::WindowAdapter>> adapters;
    std::vector<Language::Window *> windows;
    for (QWidget *window : allWindows()) {
        adapters.push_back(
            std::make_unique<LanguageWidgets::WindowAdapter>(window, window == this ? &m_messages : nullptr));
        windows.push_back(adapters.back().get());
    }
    Language::writeOutput(m_state.ProgramDir + QStringLiteral("Language-Output.ini"), windows);
}

void TForm1::ButtonGlobalLanguageOutputClick()
{
    WriteLanguageOutputFile();
}

void TForm1::restorePlacement()
{
    try {
        const auto rect = FormPlacement::read(m_placementFile);
        if (!rect)
            return;
        const QRect geometry(rect->left, rect->top, rect->width, rect->height);
        // A position on a screen that is gone would put the window out of reach.
        for (const QScreen *screen : QGuiApplication::screens()) {
            // Any overlap with one screen's usable area is enough. With a single screen 1920 wide,
            // a window saved at x = 1900 is restored, while one saved at x = 1920 or beyond is not
            // and keeps its default place.
            if (screen->availableGeometry().intersects(geometry)) {
                setGeometry(geometry);
                return;
            }
        }
    } catch (const std::exception &error) {
        qWarning("Window position not restored: %s", error.what());
    }
}

void TForm1::savePlacement()
{
    if (!Files::exists(m_state.DataDir))
        return;
    try {
        // normalGeometry gives the unmaximised rectangle, so a window closed while maximised does
        // not store the full-screen size as its ordinary one. Like setGeometry in
        // restorePlacement, it leaves out the window frame, so the window does not creep between
        // runs.
        const QRect g = normalGeometry();
        FormPlacement::write(m_placementFile, {g.x(), g.y(), g.width(), g.height()});
    } catch (const std::exception &error) {
        qWarning("Window position not saved to %s: %s", qPrintable(m_placementFile), error.what());
    }
}
