/*
 * Searches one source list by words or by ticked categories and puts the rows found into the
 * dialog's own result list. openSearch resets that list, its captions and the search field, then
 * shows the dialog modally; both searches end in showResult, which also announces the count.
 * Taking a row over maps the chosen copy back to a row of the source and hands it to the setup's
 * selectRow before the dialog closes. Keys and focus changes of three controls arrive through
 * eventFilter, and their handlers run through Commands::run.
 */
#include "app/widgets/searchdialog.h"

#include "ui_searchdialog.h"

#include "app/listsearch.h"
#include "app/widgets/commands.h"
#include "app/widgets/listtablemodel.h"
#include "app/widgets/shellhost.h"
#include "app/widgets/statusline.h"
#include "app/widgets/windowparts.h"
#include "platform/services.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

constexpr int kColumnWidth = 120;

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

SearchDialog::SearchDialog(ShellHost &host, SearchDialogSetup setup, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::SearchDialog), m_host(host), m_setup(std::move(setup))
{
    // Both are used later without a check, and the source must outlive the dialog, which keeps
    // only the pointer. A null category list is allowed: itemTexts returns no texts for it.
    Q_ASSERT(m_setup.source && m_setup.selectRow);
    setObjectName(m_setup.windowName);
    ui->setupUi(this);
    StatusLine::install(ui->LabelSucheAnzahl);
    setSizeGripEnabled(false);
    setFixedSize(size());

    // The settings and the language files reach the result's columns by the list's name, at
    // start already: the columns exist before the start reader runs.
    m_result.setObjectName(QStringLiteral("JvListViewSuche"));
    // Having a parent does not make the dialog delete this member: it is destroyed before the base
    // class deletes its children, and leaves the child list by then.
    m_result.setParent(this);
    // The columns start without captions; prepare copies them from the source at each opening.
    m_result.setColumns(QList<ListColumn>(m_setup.columnCount, ListColumn{QString(), kColumnWidth}));
    ListTableView::bind(ui->JvListViewSuche, &m_result);
    // The chosen row stays visible while another control has the focus.
    QPalette palette = ui->JvListViewSuche->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    ui->JvListViewSuche->setPalette(palette);

    Commands::connect(ui->ButtonSucheFilterSetzen, this, &SearchDialog::ButtonSucheFilterSetzenClick);
    Commands::connect(ui->ButtonSucheKategorienFilter, this, &SearchDialog::ButtonSucheKategorienFilterClick);
    Commands::connect(ui->ButtonSucheOK, this, &SearchDialog::ButtonSucheOKClick);
    Commands::connect(ui->ButtonSucheExcelExport, this, &SearchDialog::ButtonSucheExcelExportClick);
    connect(ui->ButtonSucheAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->JvListViewSuche, &QAbstractItemView::doubleClicked, this,
            [this] { Commands::run([this] { JvListViewSucheDblClick(); }); });
    ui->LabeledEditSucheFilter->installEventFilter(this);
    ui->JvListViewSuche->installEventFilter(this);
    ui->CheckListBoxSucheKategorien->installEventFilter(this);
}

SearchDialog::~SearchDialog()
{
    // Only the struct of pointers goes here; the controls are children of the dialog and are
    // deleted with it.
    delete ui;
}

MessageTable &SearchDialog::messages() const
{
    return m_host.messages();
}

void SearchDialog::handOver(const QString &text)
{
    ui->EditSucheUebergabe->setText(text);
}

void SearchDialog::openSearch()
{
    try {
        // Preparing comes before showing, so that a failure leaves the dialog closed and the user
        // sees only the notice.
        prepare();
    } catch (const std::exception &error) {
        qWarning("search not prepared: %s", error.what());
        notice(Msg::SearchFailed);
        return;
    }
    showModal();
}

void SearchDialog::prepare()
{
    m_result.clear();
    {
        // The smaller count bounds the loop: with 5 result columns and 3 in the source, only
        // columns 0 to 2 get a caption.
        const ListTable::UpdateBracket update(m_result);
        // Captions only: the widths the settings gave hide columns.
        const int columns = std::min(m_result.columnCount(), m_setup.source->columnCount());
        for (int column = 0; column < columns; ++column)
            m_result.setColumnCaption(column, m_setup.source->column(column).caption);
    }
    showCount(QString());
    ui->LabeledEditSucheFilter->clear();
    // The handed-over text is used once: emptying the hidden edit lets the next opening start with
    // an empty search field.
    if (!ui->EditSucheUebergabe->text().isEmpty()) {
        ui->LabeledEditSucheFilter->setText(ui->EditSucheUebergabe->text());
        ui->EditSucheUebergabe->clear();
    }
    WindowParts::fillCategoryList({this}, ui->CheckListBoxSucheKategorien->objectName(), itemTexts(m_setup.categories));
}

void SearchDialog::setVisible(bool visible)
{
    // The base call comes first because it moves the focus while showing; FormShow then has the
    // last word on cursor and selection.
    PendrelDialog::setVisible(visible);
    if (visible)
        FormShow();
}

void SearchDialog::FormShow()
{
    QLineEdit *edit = ui->LabeledEditSucheFilter;
    edit->setFocus();
    edit->deselect();
    // With "M" handed over the cursor stands at 1, behind it, so that typing goes on from there;
    // an empty field gives 0.
    edit->setCursorPosition(std::min<qsizetype>(1, edit->text().size()));
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->LabeledEditSucheFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Commands::run([this, key] { LabeledEditSucheFilterKeyDown(key); });
            // Taking the key here keeps it from the dialog's keyPressEvent, which could press the
            // default button as well.
            return true;
        }
    } else if (watched == ui->JvListViewSuche && event->type() == QEvent::KeyPress) {
        // Return on a result takes it over, as "Auswahl übernehmen" and a double click do.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Unlike in the search field, Return with Ctrl, Alt or Shift is left to the list; the
        // keypad flag does not count as a modifier.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Commands::run([this] { ButtonSucheOKClick(); });
            return true;
        }
    } else if (watched == ui->CheckListBoxSucheKategorien && event->type() == QEvent::FocusOut) {
        // The event is not taken, so the list still handles its own loss of focus.
        Commands::run([this] { CheckListBoxSucheKategorienExit(); });
    }
    return PendrelDialog::eventFilter(watched, event);
}

void SearchDialog::LabeledEditSucheFilterKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ButtonSucheFilterSetzenClick();
}

void SearchDialog::ButtonSucheFilterSetzenClick()
{
    const QString text = ui->LabeledEditSucheFilter->text();
    if (text.isEmpty()) {
        notice(Msg::EnterSearchTextFirst);
        return;
    }
    // The old count goes before the search starts, so that it does not stand beside a new search
    // that fails.
    showCount(QString());
    const QStringList words = ListSearch::words(text);
    ui->MemoSucheSuchfelder->setPlainText(words.join(QLatin1Char('\n')));
    // The result's column count also limits the fields in which the words are looked for.
    showResult(ListSearch::wordResult(*m_setup.source, text, m_result.columnCount()));
}

void SearchDialog::ButtonSucheKategorienFilterClick()
{
    QStringList ticked;
    const QListWidget *list = ui->CheckListBoxSucheKategorien;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    }
    if (ticked.isEmpty()) {
        notice(Msg::ChooseCategoryFirst);
        return;
    }
    showCount(QString());
    showResult(ListSearch::categoryResult(*m_setup.source, m_setup.categoryField, ticked));
}

void SearchDialog::CheckListBoxSucheKategorienExit()
{
    QListWidget *list = ui->CheckListBoxSucheKategorien;
    // Only the current item and the selection go; the ticks are check states and stay for the
    // category search.
    list->setCurrentItem(nullptr);
    list->clearSelection();
}

void SearchDialog::JvListViewSucheDblClick()
{
    ButtonSucheOKClick();
}

void SearchDialog::ButtonSucheOKClick()
{
    const ListRow *chosen = m_result.selectedRow();
    if (!chosen) {
        notice(Msg::NoSearchResultChosen);
        return;
    }
    // The chosen row is a copy, so its place in the source has to be found again. A negative
    // answer selects nothing, yet the dialog still closes as accepted.
    const int row = ListSearch::takeOverRow(*m_setup.source, *chosen);
    if (row >= 0)
        m_setup.selectRow(row);
    accept();
}

void SearchDialog::ButtonSucheExcelExportClick()
{
    try {
        m_host.ExportListToExcel(m_result, messages()[m_setup.sheetTitle], m_setup.sheetRoles);
    } catch (const std::exception &error) {
        // Otherwise the user would never learn that no workbook was written.
        qWarning("Search result not exported: %s", error.what());
        Services::processEvents();
        Services::messageBoxes().notice(messages()[Msg::FileShowFailed]);
    }
    // Reached after success and failure alike, so the focus returns to the result list either way.
    ui->JvListViewSuche->setFocus();
}

void SearchDialog::showResult(std::vector<ListRow> rows)
{
    m_result.setRows(std::move(rows));
    // Without a selected row, OK asks for a choice instead of taking over a row the user did not
    // pick.
    m_result.setSelectedIndex(-1);
    // Announcing moves the focus to the count line, away from the control that started the search.
    StatusLine::announce(ui->LabelSucheAnzahl, countText(QString::number(m_result.rowCount())), QString());
}

void SearchDialog::showCount(const QString &count)
{
    // Sets the text alone and leaves the focus where it is, unlike the announcement in showResult.
    ui->LabelSucheAnzahl->setText(countText(count));
}

QString SearchDialog::countText(const QString &count) const
{
    const QString label = messages()[Msg::Count];
    // A label "Count" with "12" gives "Count 12"; an empty count gives the label without a
    // trailing space.
    return count.isEmpty() ? label : label + QLatin1Char(' ') + count;
}

void SearchDialog::notice(Msg message)
{
    Services::processEvents();
    Services::messageBoxes().notice(messages()[message]);
}
