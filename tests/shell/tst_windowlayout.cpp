/*
 * Checks the geometry of windows that are built but never shown. Each test gets freshly built
 * windows from init(), forces their layout with grab(), hands the root widget to checkLayout() and
 * then to save(); the order matters, as sizes are not settled before the grab. Tests with a _data
 * function repeat this per row. The last test looks at no geometry but compares the exported
 * language file with expected texts.
 */
#include "dates/widgets/okbottomdlgterminserie.h"
#include "shell/okbottomdlginfo.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "support/testwindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Needs a live TestWindows, as it asks for the settings dialog through appWindows(). The result is
// null when the dialog has no tab widget of that name.
QTabWidget *settingsPageControl()
{
    return appWindows().dialog<TOKBottomDlgKonfiguration>()->findChild<QTabWidget *>(
        QStringLiteral("PageControlKonfiguration"));
}

} // namespace

// The main window, the about box, the series dialog and the settings dialog at their built sizes: every text fits its
// control, every control lies inside its parent, and no two controls overlap. With PENDREL_SCREENSHOTS set to a folder,
// each window and page is saved there as a picture.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void mainWindow();
    void aboutBox();
    void seriesDialog();
    void mailWindows_data();
    void mailWindows();
    void settingsPages_data();
    void settingsPages();
    void languageFilesReachTheTexts();

private:
    static void checkLayout(QWidget *root);
    static void save(QWidget *widget, const QString &name);

    // Set only between init() and cleanup(); the _data functions run before init() and so find it
    // null.
    std::unique_ptr<TestWindows> m_windows;
};

void TestWindowLayout::init()
{
    m_windows = std::make_unique<TestWindows>();
    m_windows->create();
}

void TestWindowLayout::cleanup()
{
    // Moved into a local so that the windows are destroyed on leaving, even when the check below
    // fails and returns early.
    const std::unique_ptr<TestWindows> windows = std::move(m_windows);
    QVERIFY2(windows->unexpectedQuestions().isEmpty(), qPrintable(windows->unexpectedQuestions()));
}

void TestWindowLayout::save(QWidget *widget, const QString &name)
{
    // An unset variable reads as an empty string, and then nothing is written.
    const QString folder = qEnvironmentVariable("PENDREL_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A failed QVERIFY2 leaves only this function: the test is marked as failed, but its caller goes
// on and still saves the picture.
void TestWindowLayout::checkLayout(QWidget *root)
{
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // The windows are not shown, so isVisible() would be false throughout; isVisibleTo(root)
        // skips just what is hidden within root, such as the tab pages not selected. Dialogs owned
        // by the main window are children too, but windows of their own.
        if (!w->isVisibleTo(root) || w->isWindow())
            continue;
        const QString name = w->objectName();
        QWidget *parent = w->parentWidget();
        // Must come before the QAbstractButton case, which would match push buttons as well and
        // hold them to their minimum size hint.
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            // Push buttons ask for a width of their own taste; the caption is what must fit.
            const int text = button->fontMetrics().horizontalAdvance(button->text()) + 6;
            // A caption 60 pixels wide, for example, needs a button of at least 66.
            QVERIFY2(button->width() >= text, qPrintable(name + QStringLiteral(" is cut off")));
        } else if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(name + QStringLiteral(" is cut off")));
            // Wrapped text grows taller as it gets narrower, so the height needed is taken at the
            // width the control really has.
            const int needed = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
            QVERIFY2(w->height() >= needed, qPrintable(name + QStringLiteral(" is cut off in height")));
        }
        // Only children of a parent with a layout are compared; names starting with "qt_" belong
        // to Qt's own inner widgets.
        if (parent && parent->layout() && !name.startsWith(QLatin1String("qt_"))) {
            // Both rectangles are in the parent's coordinates. In a parent 100 wide, a child at x
            // 90 may be 10 wide, but not 11.
            QVERIFY2(parent->rect().contains(w->geometry()),
                     qPrintable(name + QStringLiteral(" lies outside its parent")));
            for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (sibling == w || !sibling->isVisibleTo(root) || sibling->isWindow()
                    || sibling->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                // Touching edges pass: a control at x 0, 50 wide, ends at pixel 49 and does not
                // intersect one starting at 50.
                QVERIFY2(!w->geometry().intersects(sibling->geometry()),
                         qPrintable(name + QStringLiteral(" overlaps ") + sibling->objectName()));
            }
        }
    }
}

void TestWindowLayout::mainWindow()
{
    TForm1 *form = appWindows().Form1;
    form->resize(779, 660);
    form->ToolButtonKontakteClick();
    form->grab(); // lays the window out
    checkLayout(form);
    save(form, QStringLiteral("form1-contacts"));
    form->ToolButtonTermineClick();
    // The view just switched to needs its own layout pass before it is measured.
    form->grab();
    checkLayout(form);
    save(form, QStringLiteral("form1-dates"));
}

void TestWindowLayout::aboutBox()
{
    QWidget *info = appWindows().dialog<TOKBottomDlgInfo>();
    info->grab();
    checkLayout(info);
    save(info, QStringLiteral("info"));
}

void TestWindowLayout::seriesDialog()
{
    QWidget *series = appWindows().dialog<TOKBottomDlgTerminserie>();
    series->grab();
    checkLayout(series);
    save(series, QStringLiteral("terminserie"));
}

void TestWindowLayout::mailWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("template dialog") << "OKBottomDlgKontakteGeburtstagsMailVorlage" << QSize(371, 326);
    QTest::newRow("mail window") << "FormGeburtstagsMailIntern" << QSize(580, 492);
}

void TestWindowLayout::mailWindows()
{
    QFETCH(QString, name);
    QFETCH(QSize, clientSize);
    QWidget *window = nullptr;
    // every() also creates the dialogs not used so far, so a window can be found by object name
    // alone.
    for (QWidget *w : appWindows().every()) {
        if (w->objectName() == name)
            window = w;
    }
    QVERIFY(window);
    window->grab();
    QCOMPARE(window->size(), clientSize);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    checkLayout(window);
    save(window, name);
}

void TestWindowLayout::settingsPages_data()
{
    QTest::addColumn<int>("page");
    // Windows made for the rows only; each row gets fresh ones.
    TestWindows windows;
    windows.create();
    QTabWidget *pages = settingsPageControl();
    QVERIFY(pages && pages->count() > 0);
    // The rows come from the dialog itself, so a page added there is checked without a change
    // here. Only the index outlives these windows; the test looks the dialog up again.
    for (int i = 0; i < pages->count(); ++i)
        QTest::newRow(qPrintable(pages->widget(i)->objectName())) << i;
}

void TestWindowLayout::settingsPages()
{
    QFETCH(int, page);
    TOKBottomDlgKonfiguration *dialog = appWindows().dialog<TOKBottomDlgKonfiguration>();
    // Selected before the grab, since checkLayout() sees only the current page.
    settingsPageControl()->setCurrentIndex(page);
    dialog->grab();
    checkLayout(dialog);
    save(dialog, QStringLiteral("konfiguration-%1").arg(page));
}

void TestWindowLayout::languageFilesReachTheTexts()
{
    // The language files find each text by component name and class.
    TForm1 *form = m_windows->form;
    // Set before the export, so that the file lands in the test's own folder, where it is read
    // back below.
    form->state().ProgramDir = m_windows->install.programDir;
    form->settingsController().WriteLanguageOutputFile();
    const QString output =
        QString::fromLatin1(readFile(m_windows->install.programDir + QStringLiteral("Language-Output.ini")));
    for (const char *line : {
             "ToolButtonKontakte.Caption=Kontakte",
             "MenuKontaktListeImportCSVMail.Caption=Import <-- CSV (Mail)",
             "TabSheetKontakte2.Caption=Weitere Kontaktinfos",
             "GroupBoxKontakteOben1.Caption=Kontakt",
             "JvImgBtnKontakteCache.Caption=In Zwischenablage (Alle Infos)",
             "JvListViewKontakte.Columns[0].Caption=Nachname/Firma",
             "ButtonTermineTerminAlsSerieKopieren.Caption=Als Serie kopieren",
             "OKBottomDlgKonfiguration.Caption=Konfiguration",
             "LabeledEditKonfigurationAllgemeinesName.EditLabel.Caption=Name (wird in Titelleiste angezeigt):",
             "CheckBoxKonfigurationAlarmAlleVomTagBeiProgrammstart.Caption=Versäumte Alarme des ganzen Tages",
             "RadioButtonKonfigurationTermineSort2Descending.Caption=Absteigend",
             "MemoTelefonbuchSuche.Lines[4]=Ggf. können Sie hier die Internet-Verknüpfungen abändern.",
             "ButtonInfo.Caption=OK",
             "LabeledEditGeburtstagsMailInternBlindkopie.EditLabel.Caption=Blindkopie:",
             "ButtonGeburtstagsMailInternMailSenden.Caption=E-Mail versenden",
             "ButtonKontakteGeburtstagsMailVorlageWeiter.Caption=Weiter",
         }) {
        // The file is decoded as Latin-1 and the literals as UTF-8, so the "ä" in "Versäumte", one
        // byte there and two here, compares equal. The match ignores which section a line stands
        // in.
        QVERIFY2(output.contains(QString::fromUtf8(line)), line);
    }
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
