#pragma once

#include "app/commandfeedback.h"
#include "app/widgets/panelfocus.h"
#include "app/widgets/pendreldialog.h"
#include "lists/listtable.h"

#include <QDate>
#include <QHash>

#include <functional>

class QComboBox;
class ShellHost;
class SeriesDateList;

namespace Ui {
class TOKBottomDlgTerminserie;
}

// "Termin als Serie kopieren": computes the dates of a series of the selected date in a rhythm
// and a time window, and appends one copy of the date for each date the user leaves ticked.
class TOKBottomDlgTerminserie : public PendrelDialog
{
    Q_OBJECT

public:
    // Where the copies go, given by the dates view for one opening.
    struct Target
    {
        ListTable *table = nullptr;
        // The date copied, kept by identity: another row selected or the list sorted meanwhile
        // change nothing.
        ListRowHandle source;
        // The status bar and the dates view's count label.
        CommandFeedback feedback;
        // Marks the dates modified (and offers the save button outside a busy bracket).
        std::function<void()> markModified;
    };

    explicit TOKBottomDlgTerminserie(ShellHost &host, QWidget *parent = nullptr);
    ~TOKBottomDlgTerminserie() override;

    // Readies the dialog for `target`: the list emptied, the heading from `topic`, monthly with
    // the days and month of `dueDate` (1 January 1900 for none), Beginn today and Ende 13 months
    // later. The daily count keeps its value.
    void prefill(const QString &topic, QDate dueDate, Target target);

    void ButtonTerminserieTermineErmittelnClick();
    void ButtonTerminserieTermineErstellenClick();
    void CheckListBoxTerminserieClickCheck();
    void MaskEditTerminserieTaeglichTageExit();
    // Check the radio button of an input's rhythm: run for a click into the input and for a value
    // the user gives it, not when Tab passes through.
    void ComboBoxTerminserieMonatlichEnter();
    void ComboBoxTerminserieJaehrlichEnter();
    void MaskEditTerminserieTaeglichTageEnter();
    void ComboBoxTerminserieWoechentlichWocheEnter();
    // Every change of an input throws the computed dates away.
    void resetComputedDates();

    // The dialog's list of computed dates.
    SeriesDateList &dates() { return *m_dates; }

    Ui::TOKBottomDlgTerminserie *ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The number of a drop-down's item: its text without the final ".".
    static int itemNumber(const QComboBox *box);
    static void selectNumber(QComboBox *box, int number);
    QList<QDate> computeDates() const;
    QString countText(int count) const;

    ShellHost &m_host;
    SeriesDateList *m_dates = nullptr;
    PanelFocus m_focus;
    // The rhythm's handler of each input that belongs to one rhythm.
    QHash<QObject *, void (TOKBottomDlgTerminserie::*)()> m_rhythmOfInput;
    Target m_target;
};
