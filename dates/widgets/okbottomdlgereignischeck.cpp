/*
 * Shows the events found by a check in a tickable list and leads from an item to its record, its
 * contact card or out of the dialog. addItems stores text, colour and flags in the list items, and
 * the delegate reads them back when it paints. The event filter turns double clicks, Ctrl+clicks
 * and Ctrl+Return into calls of the handlers. An item is tied to its event by its row alone: the
 * handlers pass that row with the result grid to EventCheckDialog, so list and grid must stay in
 * the same order.
 */
#include "dates/widgets/okbottomdlgereignischeck.h"

#include "ui_okbottomdlgereignischeck.h"

#include "app/widgets/colorconvert.h"
#include "app/appstate.h"
#include "app/widgets/commands.h"
#include "app/widgets/shellhost.h"
#include "dates/eventcheckdialogs.h"
#include "dates/widgets/recordselector.h"
#include "platform/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws an item in its own colour; a selected item on white instead of the selection colours,
// so that the colour stays readable. The check box of an item that cannot be ticked is greyed.
class EventItemDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option comes in const and bare; initStyleOption fills the copy with the item's text,
        // font and check state, which the steps below rely on.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();

        // The box gets its own option without focus and selection, so that it looks the same on a
        // selected item. The style draws this primitive by State_On or State_Off, so the check
        // state has to be translated into them.
        QStyleOptionViewItem check(opt);
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        check.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            check.state &= ~QStyle::State_Enabled;

        QRect textRect = opt.rect;
        // QRect::right() is the last column inside the box. With a box at x 3 and 13 wide it is
        // 15, so the text area starts at 16 and the text itself, moved by 2 more, at 18.
        textRect.setLeft(check.rect.right() + 1);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        // The order of drawing matters: the base colour covers the whole item, then comes the box,
        // and the white of a selection covers just the text area. Filling later would paint over
        // the box or the text.
        painter->fillRect(opt.rect, opt.palette.brush(QPalette::Base));
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
        if (selected)
            painter->fillRect(textRect, Qt::white);
        painter->setFont(opt.font);
        // The value is the one addItems stored under ColourRole. It is not a QRgb, so it has to go
        // through ColorConvert before Qt can use it.
        painter->setPen(ColorConvert::toQColor(index.data(TOKBottomDlgEreignisCheck::ColourRole).toUInt()));
        painter->drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, opt.text);
        if (opt.state & QStyle::State_HasFocus) {
            // A plain dotted frame: a style's focus frame may fill the item with its own colour.
            painter->setPen(QPen(opt.palette.color(QPalette::Text), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // A one pixel pen draws the right and bottom edges just outside the rectangle; taking
            // 1 off both keeps the frame within the item.
            painter->drawRect(textRect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width comes from the base class and the height is the largest of three values. With
        // a font height of 16 and a check box of 13 the item is 16 high; with a font of 11 it
        // stays at 13.
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        const int height = std::max({TOKBottomDlgEreignisCheck::kItemHeight, option.fontMetrics.height(),
                                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget)});
        return QSize(size.width(), height);
    }
};

} // namespace

TOKBottomDlgEreignisCheck::TOKBottomDlgEreignisCheck(ShellHost &host, const TSortGrid &grid, RecordSelector &records,
                                                     QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgEreignisCheck), m_host(host), m_grid(grid), m_records(records)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // setItemDelegate does not take ownership, so the list is made the delegate's parent and
    // deletes it.
    ui->CheckListBoxEreignisCheck->setItemDelegate(new EventItemDelegate(ui->CheckListBoxEreignisCheck));
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // the filter has to sit on both.
    ui->CheckListBoxEreignisCheck->viewport()->installEventFilter(this);
    ui->CheckListBoxEreignisCheck->installEventFilter(this);

    Commands::connect(ui->ButtonEreignisCheckEMail, this, &TOKBottomDlgEreignisCheck::ButtonEreignisCheckEMailClick);
    Commands::connect(ui->ButtonEreignisCheckWeiterZumProgramm, this,
                      &TOKBottomDlgEreignisCheck::ButtonEreignisCheckWeiterZumProgrammClick);
    Commands::connect(ui->ButtonEreignisCheckInfobereich, this,
                      &TOKBottomDlgEreignisCheck::ButtonEreignisCheckInfobereichClick);
    Commands::connect(ui->ButtonEreignisCheckBeenden, this,
                      &TOKBottomDlgEreignisCheck::ButtonEreignisCheckBeendenClick);
    // Hides the two buttons of the program start until a caller asks for them.
    setStartupCheck(false);
}

TOKBottomDlgEreignisCheck::~TOKBottomDlgEreignisCheck()
{
    delete ui;
}

void TOKBottomDlgEreignisCheck::clearItems()
{
    ui->CheckListBoxEreignisCheck->clear();
}

void TOKBottomDlgEreignisCheck::addItems(const std::vector<EventCheck::Item> &items)
{
    // Items are appended, so a refill needs clearItems() first; otherwise item k would no longer
    // stand for grid row k + 1.
    for (const EventCheck::Item &event : items) {
        auto *item = new QListWidgetItem(event.text);
        // An event that is not enabled still gets a check state below, so its box is drawn;
        // without ItemIsUserCheckable a click cannot tick it and the delegate greys it.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (event.enabled)
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(Qt::Unchecked);
        item->setData(ColourRole, event.colour);
        ui->CheckListBoxEreignisCheck->addItem(item);
    }
}

void TOKBottomDlgEreignisCheck::setStartupCheck(bool on)
{
    m_startupCheck = on;
    ui->ButtonEreignisCheckInfobereich->setVisible(on);
    ui->ButtonEreignisCheckBeenden->setVisible(on);
}

int TOKBottomDlgEreignisCheck::selectedItem() const
{
    // The result is -1 without a selection. goToRecordOfItem hands that value on to
    // EventCheckDialog::recordOfItem as it is.
    const QList<QListWidgetItem *> selected = ui->CheckListBoxEreignisCheck->selectedItems();
    return selected.isEmpty() ? -1 : ui->CheckListBoxEreignisCheck->row(selected.first());
}

bool TOKBottomDlgEreignisCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->CheckListBoxEreignisCheck && event->type() == QEvent::KeyPress) {
        // Ctrl+Return is the keyboard's Ctrl+click: the card of the item the list is at.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, which is masked out first. The
        // comparison is exact, so Ctrl+Shift+Return is left to the list.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        const int row = ui->CheckListBoxEreignisCheck->currentRow();
        if (row >= 0)
            Commands::run([this, row] { CheckListBoxEreignisCheckMouseUp(row); });
        // The key counts as handled even when the list has no current item, so neither the list
        // nor the dialog acts on it.
        return true;
    }
    if (watched != ui->CheckListBoxEreignisCheck->viewport())
        return PendrelDialog::eventFilter(watched, event);
    switch (event->type()) {
    // The first left press of the pair has already made the item current, so the handler can work
    // from the selection.
    case QEvent::MouseButtonDblClick: Commands::run([this] { CheckListBoxEreignisCheckDblClick(); }); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The position is relative to the viewport, which is what itemAt expects; the result is
        // null beside the items.
        QListWidgetItem *item = ui->CheckListBoxEreignisCheck->itemAt(mouse->position().toPoint());
        if (!(mouse->modifiers() & Qt::ControlModifier)) {
            // A click on an item's check box selects the item too, as a click beside it does.
            if (item && event->type() == QEvent::MouseButtonPress)
                ui->CheckListBoxEreignisCheck->setCurrentItem(item);
            return false;
        }
        // Ctrl + click takes the item under the mouse; it never toggles the selection or the tick.
        if (!item)
            return true;
        // The press makes the item current and the release opens the card. The release looks up
        // the item under the mouse afresh, so after a drag the card belongs to the item where the
        // button was let go.
        if (event->type() == QEvent::MouseButtonPress) {
            ui->CheckListBoxEreignisCheck->setCurrentItem(item);
        } else {
            const int row = ui->CheckListBoxEreignisCheck->row(item);
            Commands::run([this, row] { CheckListBoxEreignisCheckMouseUp(row); });
        }
        return true;
    }
    default: return false;
    }
}

void TOKBottomDlgEreignisCheck::CheckListBoxEreignisCheckDblClick()
{
    ButtonEreignisCheckWeiterZumProgrammClick();
}

void TOKBottomDlgEreignisCheck::ButtonEreignisCheckWeiterZumProgrammClick()
{
    // The jump comes first, while the selection is still in place. It catches its own exceptions,
    // so the dialog closes with accept() even if nothing was selected or the record could not be
    // reached.
    goToRecordOfItem(selectedItem());
    accept();
}

void TOKBottomDlgEreignisCheck::goToRecordOfItem(int item)
{
    try {
        const ListTable &contacts = m_records.table(MainView::Contacts);
        // An event may stem from a contact or from a date, so both tables are needed to find the
        // record. Without a target the main window keeps its view.
        const auto target = EventCheckDialog::recordOfItem(m_grid, item, contacts, m_records.table(MainView::Dates));
        if (!target)
            return;
        const MainView view =
            target->list == EventCheckDialog::RecordList::Dates ? MainView::Dates : MainView::Contacts;
        // The view is switched before the row is selected in it.
        m_records.showView(view);
        // The list's selection handler fills the editing panel.
        m_records.select(view, target->row);
    } catch (const std::exception &error) {
        qWarning("Going to the event's record failed: %s", error.what());
    }
}

void TOKBottomDlgEreignisCheck::ButtonEreignisCheckInfobereichClick()
{
    // Set before reject(), which ends the dialog and gives control back to the code that showed
    // it.
    m_host.state().TrayStartRequested = true;
    reject();
}

void TOKBottomDlgEreignisCheck::ButtonEreignisCheckBeendenClick()
{
    // The closing may still ask whether to save modified lists.
    reject();
    // The dialog is closed first, so that it no longer stands modal in front of the main window
    // when that is told to close.
    m_host.closeMainWindow();
}

void TOKBottomDlgEreignisCheck::CheckListBoxEreignisCheckMouseUp(int item)
{
    try {
        // Works on the row passed in and not on the selection. An item without a card shows no
        // message.
        const auto card = EventCheckDialog::contactCardOfItem(m_grid, item, m_records.table(MainView::Contacts));
        if (card)
            Services::messageBoxes().notice(*card);
    } catch (const std::exception &error) {
        qWarning("Showing the contact card failed: %s", error.what());
    }
}
