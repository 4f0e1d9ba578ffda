#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The Enter and Exit handlers of an editing panel's field controls. Entering a control marks its
// list modified; leaving it writes the control's value into the selected record. Only a focus
// change the user makes between controls counts: a pop-up opening or closing (combo list,
// calendar, completer, context menu), a message box or dialog coming or going and a switch to
// another application leave the control entered. Otherwise a message box shown by an Enter
// handler would re-enter the control when it closes, and every message box would mark the list
// modified.
class PanelFocus : public QObject
{
    Q_OBJECT

public:
    explicit PanelFocus(QObject *parent = nullptr);
    ~PanelFocus() override;

    // Runs `enter` when `control` receives the focus and `exit` when it loses it.
    void bind(QWidget *control, std::function<void()> enter, std::function<void()> exit);

    // Runs the exit of the control that holds the focus in its window, if any: commands that do
    // not take the focus (menu items, tool buttons, the closing) write the value being typed
    // into its record before they run.
    void commitFocused();

    // The bound control that holds the focus in its window; nullptr when none does.
    QWidget *focusedControl() const;

    // What is known about one focus change of a bound control.
    struct Change
    {
        bool gained = false; // focus in; else focus out
        Qt::FocusReason reason = Qt::OtherFocusReason;
        bool popupOpen = false; // a pop-up is open
        bool modalOpen = false; // a modal window other than the control's own is open
        bool windowActive = false; // the control's window is the active window
    };
    // Whether the change is an Enter (gained) or an Exit (lost).
    static bool isEnterOrExit(const Change &change);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Handlers
    {
        QPointer<QWidget> control;
        std::function<void()> enter;
        std::function<void()> exit;
    };
    QHash<QObject *, Handlers> m_handlers;
};
