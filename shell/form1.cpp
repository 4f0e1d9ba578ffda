#include "shell/form1.h"

#include "ui_form1.h"

#include "app/folders.h"
#include "shell/appwindows.h"
#include "app/widgets/commands.h"
#include "contacts/contactcolumns.h"
#include "dates/alarmcontroller.h"
#include "dates/datelist.h"
#include "dates/widgets/alarmwindows.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/soundplayer.h"

#include <QCloseEvent>
#include <QTimer>

namespace {
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

void setPanelColour(QWidget *panel, const QColor &colour)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
}
} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::TForm1)
{
    // The pictures live in a static library, whose unreferenced initialiser the linker drops.
    Q_INIT_RESOURCE(gui);
    ui->setupUi(this);
    setPanelColour(ui->PanelUntenFarbe, kLime);

    contactsTable.setObjectName(QStringLiteral("JvListViewKontakte"));
    contactsTable.setParent(this);
    contactsTable.setColumns(ContactColumns::definitions());
    datesTable.setObjectName(QStringLiteral("JvListViewTermine"));
    datesTable.setParent(this);
    DateList::configure(datesTable);

    Commands::connect(ui->ButtonGlobalLanguageOutput, this, &TForm1::ButtonGlobalLanguageOutputClick);
    setUpShell();
    setUpContacts();
    setUpDates();

    setUpAlarm();
    FormCreate();
}

TForm1::~TForm1()
{
    delete ui;
}

void TForm1::FormCreate()
{
    Commands::setErrorHandler([this](const std::exception &error) { AppExceptionHandler(error); });
    m_state.ProductName = Folders::kProductName;
    const QString programDir = Folders::runningProgramDir();
    m_placementFile = Folders::dataDir(programDir) + QStringLiteral("conf-formplacement.ini");
    restorePlacement();
    Services::processEvents();
}

void TForm1::AppExceptionHandler(const std::exception &error)
{
    if (isSilencedError(error)) {
        qWarning("Silenced error: %s", error.what());
        return;
    }
    const auto *own = dynamic_cast<const PendrelError *>(&error);
    Services::messageBoxes().error(own ? own->message() : QString::fromLocal8Bit(error.what()));
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the message loop has started, so that a close in the start-up ends the program.
    QTimer::singleShot(0, this, [this] {
        Commands::run([this] { FormShow(); });
        Q_EMIT startupFinished();
    });
}

void TForm1::FormShow()
{
    try {
        runStartupSteps();
    } catch (const std::exception &error) {
        Services::processEvents();
        qWarning("Start-up failed: %s", error.what());
        Services::messageBoxes().notice(m_messages[9]);
    }
}

void TForm1::runStartupSteps()
{
    AppState &s = m_state;

    // 1
    Commands::setErrorHandler([this](const std::exception &error) { AppExceptionHandler(error); });
    s.ProductName = Folders::kProductName;
    s.ProgramDir = Folders::runningProgramDir();
    s.TrayStartRequested = 0;
    s.LanguageChanged = 0;
    s.GermanLanguageFilePath = s.ProgramDir + QStringLiteral("language-german.ini");
    s.EnglishLanguageFilePath = s.ProgramDir + QStringLiteral("language-english.ini");

    // 2
    if (Folders::isPortable(s.ProgramDir)) {
        setWindowTitle(windowTitle() + QStringLiteral(" - Portable Version"));
        setPanelColour(ui->PanelUntenFarbe, kRed);
    }
    s.DataDir = Folders::dataDir(s.ProgramDir);

    // 3
    s.UserProfileDir = Folders::userProfileDir();
    s.SystemDriveDir = Folders::systemDriveDir();

    // 4
    Files::makePath(s.DataDir + QStringLiteral("images/"));
    s.ConfigFilePath = s.DataDir + QStringLiteral("config.ini");

    // 5
    if (!Files::exists(s.ConfigFilePath)) {
        ButtonGlobalCreateConfigIniClick();
        if (!Files::exists(s.ConfigFilePath)) {
            Services::processEvents();
            Services::messageBoxes().notice(m_messages[8]);
            close();
            return;
        }
    }

    // 6 to 15
    readConfiguration();

    // 16
    if (startViewIsContacts())
        ToolButtonKontakteClick();
    else
        ToolButtonTermineClick();

    // 17
    s.MainCaptionBase = windowTitle();
    s.EventCheckCaptionBase = appWindows().OKBottomDlgEreignisCheck->windowTitle();
    setCaptionsWithUserName();

    // 18
    s.AlarmWindowOffset = 0;
    s.AlarmFirstRun = 1;
    s.ContactsModified = 0;
    s.DatesModified = 0;
    s.ButtonsEnabled = 0;
    s.DatesSortAscending = 1;
    s.ContactsSortAscending = 1;
    Services::processEvents();

    // 19
    ButtonKontakteDatenEinlesenClick();
    ButtonTermineDatenEinlesenClick();
    s.StartupDataLoaded = 1;
    if (m_closing)
        return;

    // 20
    setEventCheckStartupMode(true);
    if (m_settings.AutostartCheck)
        ButtonGlobalEreignisCheckClick();
    Services::processEvents();
    setEventCheckStartupMode(false);
    if (m_closing)
        return;

    // 21
    if (m_settings.AutostartAlarm)
        ButtonGlobalAlarmEinClick();
    Services::processEvents();
    if (m_closing)
        return;

    // 22
    if (s.TrayStartRequested == 1) {
        TimerErsterStartEventCheckInInfobereich->start();
        s.TrayStartRequested = 0;
    }
    Services::processEvents();
}

bool TForm1::startViewIsContacts() const
{
    return m_konfigurationControls.StartContacts;
}

void TForm1::setCaptionsWithUserName()
{
    const QString blanks(6, QLatin1Char(' '));
    setWindowTitle(m_state.MainCaptionBase + blanks + m_settings.UserName);
    appWindows().OKBottomDlgEreignisCheck->setWindowTitle(m_state.EventCheckCaptionBase + blanks + m_settings.UserName);
}

