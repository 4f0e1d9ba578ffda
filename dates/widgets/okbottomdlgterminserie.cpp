/*
 * Computes a series of dates from a rhythm and a period, lists them for ticking, and appends a
 * copy of one existing date for each ticked entry. prefill must run first, since it sets the
 * target table, the date to copy and the feedback used at the end. The rest goes from computing
 * over ticking to creating. Changing an input empties the computed list, so that the dates offered
 * for creation match the inputs on display. Computing and creating give the message loop a turn
 * now and then, which keeps the window alive.
 */
#include "dates/widgets/okbottomdlgterminserie.h"

#include "ui_okbottomdlgterminserie.h"

#include "app/fieldtext.h"
#include "app/widgets/commands.h"
#include "app/widgets/shellhost.h"
#include "app/widgets/statusline.h"
#include "config/messagetable.h"
#include "dates/dateseries.h"
#include "dates/seriesdatelist.h"
#include "lists/listtable.h"
#include "platform/services.h"

#include <QElapsedTimer>
#include <QFocusEvent>

#include <stdexcept>

namespace {

// How long computing or creating runs between two turns of the message loop.
constexpr qint64 kEventSliceMs = 30;

// Lets the message loop run once every time slice, and once at the end.
class EventSlices
{
public:
    // The timer must be started here, because elapsed() has no defined result on a QElapsedTimer
    // that was not started.
    EventSlices() { m_timer.start(); }
    // True when the slice is over (the caller then hands over what it has and calls run()).
    bool due() const { return m_timer.elapsed() >= kEventSliceMs; }
    void run()
    {
        Services::processEvents();
        // Restarted after the events were handled, so that their time does not count towards the
        // next slice.
        m_timer.restart();
    }

private:
    QElapsedTimer m_timer;
};

} // namespace

TOKBottomDlgTerminserie::TOKBottomDlgTerminserie(ShellHost &host, QWidget *parent)
    : PendrelDialog(parent), ui(new Ui::TOKBottomDlgTerminserie), m_host(host)
{
    ui->setupUi(this);
    StatusLine::install(ui->LabelTerminserieAnzahl);
    // setModel does not take ownership, so the dialog is the model's parent and deletes it.
    m_dates = new SeriesDateList(this);
    ui->CheckListBoxTerminserie->setModel(m_dates);
    // Done before the pickers are connected below, since narrowing the range may move a date and
    // emit dateChanged.
    for (QDateEdit *picker : {ui->DateTimePickerTerminserieBeginn, ui->DateTimePickerTerminserieEnde})
        picker->setDateRange(FieldText::earliestPickerDate(), FieldText::latestPickerDate());

    Commands::connect(ui->ButtonTerminserieTermineErmitteln, this,
                      &TOKBottomDlgTerminserie::ButtonTerminserieTermineErmittelnClick);
    Commands::connect(ui->ButtonTerminserieTermineErstellen, this,
                      &TOKBottomDlgTerminserie::ButtonTerminserieTermineErstellenClick);
    connect(ui->ButtonTerminserieAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dates, &SeriesDateList::tickedByUser, this,
            [this] { Commands::run([this] { CheckListBoxTerminserieClickCheck(); }); });

    // The Change handlers of every input and the Click handlers of the radio buttons. setChecked
    // emits no click and a click comes also for a button already checked: toggled(true) is the
    // moment a rhythm becomes the checked one.
    const auto reset = [this] { Commands::run([this] { resetComputedDates(); }); };
    // currentIndexChanged also reports changes made by code, so the values set by prefill reset
    // the list as well.
    for (QComboBox *box : {ui->ComboBoxTerminserieMonatlichTag, ui->ComboBoxTerminserieMonatlichMonat,
                           ui->ComboBoxTerminserieJaehrlichTag, ui->ComboBoxTerminserieJaehrlichMonat,
                           ui->ComboBoxTerminserieJaehrlichJahr, ui->ComboBoxTerminserieWoechentlichWoche})
        connect(box, &QComboBox::currentIndexChanged, this, reset);
    connect(ui->MaskEditTerminserieTaeglichTage, &QLineEdit::textChanged, this, reset);
    for (QDateEdit *picker : {ui->DateTimePickerTerminserieBeginn, ui->DateTimePickerTerminserieEnde})
        connect(picker, &QDateEdit::dateChanged, this, reset);
    for (QRadioButton *radio : {ui->RadioButtonTerminserieMonatlich, ui->RadioButtonTerminserieJaehrlich,
                                ui->RadioButtonTerminserieTaeglich, ui->RadioButtonTerminserieWoechentlich}) {
        connect(radio, &QRadioButton::toggled, this, [reset](bool checked) {
            if (checked)
                reset();
        });
    }

    // An input's rhythm is chosen when the user makes the input his: a click into it or a value he
    // gives it. Tab only passes through, so it must not choose, which would empty the list.
    using D = TOKBottomDlgTerminserie;
    const QList<std::pair<QWidget *, void (D::*)()>> rhythmInputs = {
        {ui->ComboBoxTerminserieMonatlichTag, &D::ComboBoxTerminserieMonatlichEnter},
        {ui->ComboBoxTerminserieMonatlichMonat, &D::ComboBoxTerminserieMonatlichEnter},
        {ui->ComboBoxTerminserieJaehrlichTag, &D::ComboBoxTerminserieJaehrlichEnter},
        {ui->ComboBoxTerminserieJaehrlichMonat, &D::ComboBoxTerminserieJaehrlichEnter},
        {ui->ComboBoxTerminserieJaehrlichJahr, &D::ComboBoxTerminserieJaehrlichEnter},
        {ui->MaskEditTerminserieTaeglichTage, &D::MaskEditTerminserieTaeglichTageEnter},
        {ui->ComboBoxTerminserieWoechentlichWoche, &D::ComboBoxTerminserieWoechentlichWocheEnter}};
    // Each input is stored with its handler for the event filter and gets a signal for changed
    // values. C++17 does not let a lambda capture a structured binding by name, hence the separate
    // name in the capture.
    for (const auto &[input, chooseRhythm] : rhythmInputs) {
        m_rhythmOfInput.insert(input, chooseRhythm);
        input->installEventFilter(this);
        const auto choose = [this, handler = chooseRhythm] { Commands::run([this, handler] { (this->*handler)(); }); };
        // activated and textEdited come from the user alone. currentIndexChanged and textChanged
        // would also fire when prefill sets the boxes and would switch the rhythm by themselves.
        if (auto *box = qobject_cast<QComboBox *>(input))
            connect(box, &QComboBox::activated, this, choose);
        else if (auto *edit = qobject_cast<QLineEdit *>(input))
            connect(edit, &QLineEdit::textEdited, this, choose);
    }
    // The number of days is tidied when the field loses the focus, not while it is being typed.
    m_focus.bind(ui->MaskEditTerminserieTaeglichTage, {},
                 [this] { Commands::run([this] { MaskEditTerminserieTaeglichTageExit(); }); });
}

TOKBottomDlgTerminserie::~TOKBottomDlgTerminserie()
{
    delete ui;
}

bool TOKBottomDlgTerminserie::eventFilter(QObject *watched, QEvent *event)
{
    // Tells a click from Tab by the focus reason. For an object that is not in the map, value()
    // yields a null member pointer and nothing happens; the event goes on in either case, so the
    // input still gets its focus.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
        if (const auto chooseRhythm = m_rhythmOfInput.value(watched))
            Commands::run([this, chooseRhythm] { (this->*chooseRhythm)(); });
    }
    return PendrelDialog::eventFilter(watched, event);
}

int TOKBottomDlgTerminserie::itemNumber(const QComboBox *box)
{
    // Reads "15." as 15 and also accepts a text without the point. An empty box or a text that is
    // not a number gives 0, which computeDates passes on as it is.
    QString text = box->currentText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.toInt();
}

void TOKBottomDlgTerminserie::selectNumber(QComboBox *box, int number)
{
    // The counterpart of itemNumber: 7 looks for the entry "7.". If there is no such entry,
    // findText returns -1 and the box is left without a choice.
    box->setCurrentIndex(box->findText(QString::number(number) + QLatin1Char('.')));
}

QString TOKBottomDlgTerminserie::countText(int count) const
{
    return m_host.messages()[Msg::Count] + QLatin1Char(' ') + QString::number(count);
}

void TOKBottomDlgTerminserie::prefill(const QString &topic, QDate dueDate, Target target)
{
    // Stored before anything else: the create button's handler works on this table and this
    // source.
    m_target = std::move(target);
    resetComputedDates();

    // Only the first "***" stands for the topic; a topic may hold "***" itself.
    QString heading = m_host.messages()[Msg::SeriesHeading];
    // The topic is cut to 30 characters and the dots follow even a shorter one, so "Dentist"
    // becomes "Dentist...". A heading without the mark stays as it is.
    const qsizetype mark = heading.indexOf(QStringLiteral("***"));
    if (mark >= 0)
        heading.replace(mark, 3, topic.left(30) + QStringLiteral("..."));
    ui->LabelTerminserieUeberschrift->setText(heading);

    ui->RadioButtonTerminserieMonatlich->setChecked(true);
    const QDate today = Services::clock().today();
    ui->DateTimePickerTerminserieBeginn->setDate(today);
    // addMonths falls back to the last day of a shorter month: 31 January 2023 gives 29 February
    // 2024.
    ui->DateTimePickerTerminserieEnde->setDate(today.addMonths(13));

    // Day and month come from the date to be copied, for the monthly and the yearly rhythm alike;
    // the intervals start at their first entry.
    selectNumber(ui->ComboBoxTerminserieMonatlichTag, dueDate.day());
    selectNumber(ui->ComboBoxTerminserieJaehrlichTag, dueDate.day());
    selectNumber(ui->ComboBoxTerminserieJaehrlichMonat, dueDate.month());
    for (QComboBox *interval : {ui->ComboBoxTerminserieMonatlichMonat, ui->ComboBoxTerminserieJaehrlichJahr,
                                ui->ComboBoxTerminserieWoechentlichWoche})
        interval->setCurrentIndex(0);
}

void TOKBottomDlgTerminserie::resetComputedDates()
{
    // Creating is blocked until a new computation has produced dates. The label keeps its caption
    // but loses the number.
    ui->ButtonTerminserieTermineErstellen->setEnabled(false);
    m_dates->clear();
    ui->LabelTerminserieAnzahl->setText(m_host.messages()[Msg::Count]);
}

QList<QDate> TOKBottomDlgTerminserie::computeDates() const
{
    // The checked radio button decides which inputs are read. The daily rhythm is what remains
    // when the other three are not checked; it takes the number of days as text and ignores the
    // end date.
    const QDate begin = ui->DateTimePickerTerminserieBeginn->date();
    const QDate end = ui->DateTimePickerTerminserieEnde->date();
    if (ui->RadioButtonTerminserieMonatlich->isChecked())
        return DateSeries::monthly(itemNumber(ui->ComboBoxTerminserieMonatlichTag),
                                   itemNumber(ui->ComboBoxTerminserieMonatlichMonat), begin, end);
    if (ui->RadioButtonTerminserieJaehrlich->isChecked())
        return DateSeries::yearly(itemNumber(ui->ComboBoxTerminserieJaehrlichTag),
                                  itemNumber(ui->ComboBoxTerminserieJaehrlichMonat),
                                  itemNumber(ui->ComboBoxTerminserieJaehrlichJahr), begin, end);
    if (ui->RadioButtonTerminserieWoechentlich->isChecked())
        return DateSeries::weekly(itemNumber(ui->ComboBoxTerminserieWoechentlichWoche), begin, end);
    return DateSeries::daily(ui->MaskEditTerminserieTaeglichTage->text(), begin);
}

void TOKBottomDlgTerminserie::ButtonTerminserieTermineErmittelnClick()
{
    resetComputedDates();
    // Lets the emptied list and the disabled button be painted before the computation begins.
    Services::processEvents();

    // The dates go into the list a slice at a time, so that a long series shows as it grows.
    const QList<QDate> dates = computeDates();
    EventSlices slices;
    qsizetype added = 0;
    for (qsizetype i = 1; i <= dates.size(); ++i) {
        // Hands over the dates from `added` up to i, at the end of a slice or with the last date.
        // With 5 dates and a slice that ends at i = 3, mid(0, 3) goes first and mid(3, 2) at i =
        // 5. An empty series skips the loop.
        if (i == dates.size() || slices.due()) {
            m_dates->append(dates.mid(added, i - added));
            added = i;
            slices.run();
        }
    }

    // Enabled after the last slice, and not at all for an empty series.
    ui->ButtonTerminserieTermineErstellen->setEnabled(m_dates->count() > 0);
    StatusLine::announce(ui->LabelTerminserieAnzahl, countText(m_dates->count()), QString());
    Services::processEvents();
}

void TOKBottomDlgTerminserie::CheckListBoxTerminserieClickCheck()
{
    // Replaces the total in the same label by the number of ticked dates, until the next
    // computation or reset.
    ui->LabelTerminserieAnzahl->setText(m_host.messages()[Msg::Ticked] + QLatin1Char(' ')
                                        + QString::number(m_dates->tickedCount()));
}

void TOKBottomDlgTerminserie::ButtonTerminserieTermineErstellenClick()
{
    const MessageTable &messages = m_host.messages();
    const int ticked = m_dates->tickedCount();
    if (ticked == 0) {
        Services::messageBoxes().notice(messages[Msg::NothingTicked]);
        return;
    }
    // One date has a sentence of its own; for more, the number is set between two parts: start, "
    // 3 ", end.
    const QString question = ticked == 1 ? messages[Msg::CreateDateQuestion]
                                         : messages[Msg::CreateDatesQuestionStart] + QLatin1Char(' ')
            + QString::number(ticked) + QLatin1Char(' ') + messages[Msg::CreateDatesQuestionEnd];
    if (!Services::messageBoxes().question(messages[Msg::Confirmation], question))
        return;

    ListTable &table = *m_target.table;
    try {
        // The position is looked up now because rows may have moved since prefill. A missing
        // source is thrown into the same branch as a failed copy, so both end with the same
        // message.
        const int source = table.indexOf(m_target.source);
        if (source < 0)
            throw std::runtime_error("the date copied is no longer in the list");
        EventSlices slices;
        // The callback gives the message loop a turn during the copying once a slice is over.
        const int appended = DateSeries::appendCopies(table, table.row(source), m_dates->tickedTexts(), [&slices] {
            if (slices.due())
                slices.run();
        });
        if (appended > 0) {
            m_target.markModified();
            m_target.feedback.showStatus(QStringLiteral("Termin erfolgreich kopiert!"));
        }
    } catch (const std::exception &) {
        // The count is read from the table again, and returning before accept() leaves the dialog
        // open with its ticks.
        m_target.feedback.showCount(countText(table.rowCount()));
        m_target.feedback.showStatus(QStringLiteral("Abbruch beim Kopieren des Termins!"));
        return;
    }
    m_target.feedback.showCount(countText(table.rowCount()));
    Services::messageBoxes().notice(messages[Msg::DatesCreated]);
    Services::processEvents();
    accept();
}

void TOKBottomDlgTerminserie::MaskEditTerminserieTaeglichTageExit()
{
    QLineEdit *count = ui->MaskEditTerminserieTaeglichTage;
    const QString text = DateSeries::dailyCountOnExit(count->text());
    // A changed text emits textChanged, which empties the computed dates. A count that is already
    // in order is left alone, and so is the list.
    if (text != count->text())
        count->setText(text);
}

void TOKBottomDlgTerminserie::ComboBoxTerminserieMonatlichEnter()
{
    // If the rhythm is already checked, toggled is not emitted and the computed dates stay. A real
    // change unchecks the former button and resets them; the three handlers below work the same
    // way.
    ui->RadioButtonTerminserieMonatlich->setChecked(true);
}

void TOKBottomDlgTerminserie::ComboBoxTerminserieJaehrlichEnter()
{
    ui->RadioButtonTerminserieJaehrlich->setChecked(true);
}

void TOKBottomDlgTerminserie::MaskEditTerminserieTaeglichTageEnter()
{
    ui->RadioButtonTerminserieTaeglich->setChecked(true);
}

void TOKBottomDlgTerminserie::ComboBoxTerminserieWoechentlichWocheEnter()
{
    ui->RadioButtonTerminserieWoechentlich->setChecked(true);
}
