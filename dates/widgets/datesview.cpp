/*
 * Binds the list of dates to a group of entry fields and reads these back as the texts a record
 * stores. The constructor prepares what needs no host; attach, called once before host() is used,
 * connects focus changes, header clicks and selection changes to their handlers, which run inside
 * Commands::run. showRecord writes a row into the fields and fieldValue reads one field back, both
 * keyed by DateRecord::Field. fieldControl maps the same keys to widgets for the focus tracking.
 */
#include "dates/widgets/datesview.h"

#include "ui_datesview.h"

#include "app/fieldtext.h"
#include "app/widgets/ansitextinput.h"
#include "app/widgets/commands.h"
#include "app/widgets/listtablemodel.h"
#include "app/widgets/shellhost.h"
#include "app/widgets/tildememo.h"
#include "app/widgets/windowparts.h"
#include "dates/datelist.h"

#include <QHeaderView>
#include <QTableView>

DatesView::DatesView(QWidget *parent) : QWidget(parent), ui(new Ui::DatesView)
{
    ui->setupUi(this);
    ui->DateTimePickerTermineFaelligkeitsdatum->setDateRange(FieldText::earliestPickerDate(),
                                                             FieldText::latestPickerDate());
    TildeMemo::configure(ui->MemoTermineBeschreibung, kDescriptionWrapWidth);
    // The language files and the debug dump find the table by the list's name.
    m_table.setObjectName(QStringLiteral("JvListViewTermine"));
    // Parenting lets a search from the view find the table. As a member it is destroyed before the
    // QWidget base deletes its children, and its destructor takes it off the child list, so it is
    // not deleted twice.
    m_table.setParent(this);
    DateList::configure(m_table);
    ListTableView::bind(ui->JvListViewTermine, &m_table);
}

DatesView::~DatesView()
{
    // ui holds pointers to the widgets, not the widgets themselves; these belong to the view and
    // go with the QWidget base.
    delete ui;
}

ShellHost &DatesView::host() const
{
    // Q_ASSERT_X drops out of builds with QT_NO_DEBUG, so there the call order rests on the
    // caller.
    Q_ASSERT_X(m_host, "DatesView", "attach() first");
    return *m_host;
}

QWidget *DatesView::list() const
{
    return ui->JvListViewTermine;
}

void DatesView::attach(ShellHost &host)
{
    // A second call would connect the header and the selection again, and one click would run its
    // handler twice.
    Q_ASSERT(!m_host);
    m_host = &host;

    // Walks the enum by number, so the field values must run from 0 to FieldCount - 1 without a
    // gap, and fieldControl needs a case for each one.
    for (int f = 0; f < DateRecord::FieldCount; ++f) {
        const auto field = static_cast<DateRecord::Field>(f);
        // field is captured by value, as the loop variable is gone when the focus changes.
        // Entering runs the same handler for each field; leaving passes on the field it concerns.
        m_focus.bind(
            fieldControl(field), [this] { Commands::run([this] { dateFieldEnter(); }); },
            [this, field] { Commands::run([this, field] { dateFieldExit(field); }); });
    }
    // Gives the host a way to commit a field that still has the focus and so has not been left
    // yet.
    host.registerFieldCommitter([this] { m_focus.commitFocused(); });
    // The edits and the memo take only what the dates file can hold, at any length.
    const ProgramTexts &texts = host.programTexts();
    AnsiTextInput::installOnField(ui->EditTermineThema, texts);
    AnsiTextInput::installOnField(ui->EditTermineKontakt, texts);
    AnsiTextInput::install(ui->MemoTermineBeschreibung, texts);

    QTableView *list = ui->JvListViewTermine;
    // The header emits sectionClicked for clickable sections only.
    list->horizontalHeader()->setSectionsClickable(true);
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Commands::run([this, column] { JvListViewTermineColumnClick(column); }); });
    connect(&m_table, &ListTable::selectionChanged, this,
            [this] { Commands::run([this] { JvListViewTermineSelectItem(); }); });
}

QList<CommandBinding> DatesView::commandBindings()
{
    using V = DatesView;
    // Several names share a handler, so that a button and its menu entry do the same, as
    // ButtonTermineSuche and MenuTerminListeSuche do.
    return {
        // The view's buttons
        command("ButtonTermineAbspeichern", this, &V::ButtonTermineAbspeichernClick),
        command("ButtonTermineNeuerTermin", this, &V::ButtonTermineNeuerTerminClick),
        command("ButtonTermineTerminKopieren", this, &V::ButtonTermineTerminKopierenClick),
        command("ButtonTermineTerminAlsSerieKopieren", this, &V::ButtonTermineTerminAlsSerieKopierenClick),
        command("ButtonTermineTerminLoeschen", this, &V::ButtonTermineTerminLoeschenClick),
        command("ButtonTermineExportTXT", this, &V::ButtonTermineExportTXTClick),
        command("ButtonTermineSuche", this, &V::ButtonTermineSucheClick),
        command("ButtonTermineAufgabenliste", this, &V::ButtonTermineAufgabenlisteClick),
        // Menu items click their button
        command("MenuDateiDasiTermine", this, &V::ButtonTermineDatensicherungClick),
        command("MenuDateiDawiTermine", this, &V::ButtonTermineDatenwiederherstellungClick),
        command("MenuTerminExportTXT", this, &V::ButtonTermineTerminExportTXTClick),
        command("MenuTerminZwischenablage", this, &V::ButtonTermineTerminInZwischenablageClick),
        command("MenuTerminListeTermineSpeichern", this, &V::ButtonTermineAbspeichernClick),
        command("MenuTerminListeNeuerTermin", this, &V::ButtonTermineNeuerTerminClick),
        command("MenuTerminListeTerminKopieren", this, &V::ButtonTermineTerminKopierenClick),
        command("MenuTerminListeTerminAlsSerieKopieren", this, &V::ButtonTermineTerminAlsSerieKopierenClick),
        command("MenuTerminListeTerminLoeschen", this, &V::ButtonTermineTerminLoeschenClick),
        command("MenuTerminListeExportTXT", this, &V::ButtonTermineExportTXTClick),
        command("MenuTerminListeExportXLS", this, &V::ButtonTermineExportXLSClick),
        command("MenuTerminListeSuche", this, &V::ButtonTermineSucheClick),
        command("MenuTerminListeAufgabenlisteErstellen", this, &V::ButtonTermineAufgabenlisteClick),
    };
}

QWidget *DatesView::fieldControl(DateRecord::Field field) const
{
    switch (field) {
    case DateRecord::Topic: return ui->EditTermineThema;
    case DateRecord::DueDate: return ui->DateTimePickerTermineFaelligkeitsdatum;
    case DateRecord::DueTime: return ui->DateTimePickerTermineFaelligkeitszeit;
    case DateRecord::Priority: return ui->ComboBoxTerminePrio;
    case DateRecord::Status: return ui->ComboBoxTermineStatus;
    case DateRecord::CheckOff: return ui->CheckBoxTerminDeaktiviert;
    case DateRecord::Categories: return ui->CheckListBoxTermineKategorie;
    case DateRecord::Contact: return ui->EditTermineKontakt;
    case DateRecord::Description: return ui->MemoTermineBeschreibung;
    }
    // A value without a case above, such as FieldCount, has no control.
    return nullptr;
}

void DatesView::showRecord(const ListRow &row)
{
    // Keeps the row's address, not a copy, so it is valid as long as the row stays in place.
    m_shownRow = &row;
    const DateRecord record(row);
    ui->EditTermineThema->setText(record[DateRecord::Topic]);
    ui->DateTimePickerTermineFaelligkeitsdatum->setDate(FieldText::pickerDate(record[DateRecord::DueDate]));
    ui->DateTimePickerTermineFaelligkeitszeit->setTime(FieldText::pickerTime(record[DateRecord::DueTime]));
    // A text the list does not hold shows no item.
    const auto select = [&record](QComboBox *box, DateRecord::Field field) {
        box->setCurrentIndex(FieldText::itemIndex(WindowParts::comboItems(box), record[field]));
    };
    select(ui->ComboBoxTerminePrio, DateRecord::Priority);
    select(ui->ComboBoxTermineStatus, DateRecord::Status);
    ui->CheckBoxTerminDeaktiviert->setChecked(FieldText::isFlagSet(record[DateRecord::CheckOff]));

    // Names the category list no longer holds stay in the field until the list writes it again.
    QListWidget *categories = ui->CheckListBoxTermineKategorie;
    // Each item is set, ticked or not, so ticks of the record shown before do not stay behind.
    for (int i = 0; i < categories->count(); ++i) {
        QListWidgetItem *item = categories->item(i);
        const bool ticked = FieldText::hasCategory(record[DateRecord::Categories], item->text());
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }

    ui->EditTermineKontakt->setText(record[DateRecord::Contact]);
    TildeMemo::setLines(ui->MemoTermineBeschreibung, FieldText::tildeLines(record[DateRecord::Description]));
}

QString DatesView::fieldValue(DateRecord::Field field, const QString &stored) const
{
    switch (field) {
    case DateRecord::Topic: return ui->EditTermineThema->text();
    case DateRecord::DueDate:
        // The picker shows a date even for a record that has none, so the date alone cannot tell
        // the two apart; the stored text goes along with it.
        return FieldText::dateOnLeaving(stored, ui->DateTimePickerTermineFaelligkeitsdatum->date());
    case DateRecord::DueTime:
        return FieldText::timeOnLeaving(stored, ui->DateTimePickerTermineFaelligkeitszeit->time());
    case DateRecord::Priority:
    case DateRecord::Status: {
        const QComboBox *box = field == DateRecord::Priority ? ui->ComboBoxTerminePrio : ui->ComboBoxTermineStatus;
        // With no item chosen the index is -1 and the box has no text to give, so the stored text
        // is passed in as well.
        return FieldText::itemOnLeaving(WindowParts::comboItems(box), box->currentIndex(), stored);
    }
    case DateRecord::CheckOff: return FieldText::flagText(ui->CheckBoxTerminDeaktiviert->isChecked());
    case DateRecord::Categories: {
        QStringList ticked;
        const QListWidget *categories = ui->CheckListBoxTermineKategorie;
        // Names are gathered in the order of the list, not in that of the stored text.
        for (int i = 0; i < categories->count(); ++i) {
            if (categories->item(i)->checkState() == Qt::Checked)
                ticked << categories->item(i)->text();
        }
        return FieldText::categoryList(ticked);
    }
    case DateRecord::Contact: return ui->EditTermineKontakt->text();
    case DateRecord::Description: {
        // The memo's own line count: a text ending in a line break has no empty line after it.
        QStringList lines = TildeMemo::displayedLines(ui->MemoTermineBeschreibung);
        // One empty piece is dropped, no more: "a", "" becomes "a", while "a", "", "" keeps "a",
        // "".
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return FieldText::tildeText(lines);
    }
    }
    return QString();
}

void DatesView::clearCategoryHighlight()
{
    QListWidget *categories = ui->CheckListBoxTermineKategorie;
    // Current item and selection are separate in Qt, so both are reset; the check marks are not
    // touched.
    categories->setCurrentItem(nullptr);
    categories->clearSelection();
}
