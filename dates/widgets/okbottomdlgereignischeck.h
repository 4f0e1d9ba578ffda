#pragma once

#include "app/widgets/pendreldialog.h"
#include "app/widgets/windowprovider.h"
#include "dates/eventcheck.h"

#include <vector>

class RecordSelector;
class TFormGeburtstagsMailIntern;
class TOKBottomDlgKontakteGeburtstagsMailVorlage;
class ShellHost;
class TSortGrid;

namespace Ui {
class TOKBottomDlgEreignisCheck;
}

// The result of the event check: one coloured item per row of the event check's result grid
// SortGridEreignisCheck (item k belongs to grid row k + 1). Only living contacts' birthdays and
// anniversaries can be ticked, for birthday mails; every item can be selected to go to its record.
class TOKBottomDlgEreignisCheck : public PendrelDialog
{
    Q_OBJECT

public:
    // `grid` is the check's result grid; `records` selects an item's record in the main window.
    TOKBottomDlgEreignisCheck(ShellHost &host, const TSortGrid &grid, RecordSelector &records,
                              QWidget *parent = nullptr);
    ~TOKBottomDlgEreignisCheck() override;

    Ui::TOKBottomDlgEreignisCheck *ui;

    // The item's colour, a ColorText::Color (blue-green-red).
    static constexpr int ColourRole = Qt::UserRole + 1;
    // The smallest item height; a taller font gets its own line height.
    static constexpr int kItemHeight = 13;

    // Empties the check list.
    void clearItems();
    // Adds one item per result row, unticked.
    void addItems(const std::vector<EventCheck::Item> &items);

    // The check of the program start shows "Beenden" and "Im Infobereich ablegen"; every later
    // check hides them.
    void setStartupCheck(bool on);
    bool startupCheck() const { return m_startupCheck; }

    void CheckListBoxEreignisCheckDblClick();
    void ButtonEreignisCheckWeiterZumProgrammClick();
    void ButtonEreignisCheckInfobereichClick();
    void ButtonEreignisCheckBeendenClick();
    // Ctrl + left button released over item `item`, or Ctrl+Return on it: the contact's phones and
    // mail addresses.
    void CheckListBoxEreignisCheckMouseUp(int item);
    void ButtonEreignisCheckEMailClick();

    // The template dialog and the mail window of the birthday mail, created on first use.
    void setMailWindows(WindowProvider<TOKBottomDlgKontakteGeburtstagsMailVorlage> templateDialog,
                        WindowProvider<TFormGeburtstagsMailIntern> mailWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedItem() const;
    // Shows the view of the item's record and selects the record; errors are ignored.
    void goToRecordOfItem(int item);

    ShellHost &m_host;
    const TSortGrid &m_grid;
    RecordSelector &m_records;
    bool m_startupCheck = false;

    // --- Birthday mail ---
    // The birthday mail for the person of grid row `row`.
    void writeBirthdayMail(int row);
    WindowProvider<TOKBottomDlgKontakteGeburtstagsMailVorlage> m_templateDialog;
    WindowProvider<TFormGeburtstagsMailIntern> m_mailWindow;
};
