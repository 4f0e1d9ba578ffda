#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Holds the painting of a widget (and its children) while a run of steps changes it many times,
// so that it is painted once, at the end. A window that shows meanwhile, a dialog or a message,
// ends the hold as soon as it has painted itself (or hides unpainted): nothing stays over a
// widget that was never painted, and the new window does not wait for the held widget's paint
// to reach the screen.
class PaintHold final : public QObject
{
public:
    explicit PaintHold(QWidget *widget);
    ~PaintHold() override;
    PaintHold(const PaintHold &) = delete;
    PaintHold &operator=(const PaintHold &) = delete;

    // Ends the hold now; the widget is painted at the next turn of the event loop.
    void release();
    bool isHolding() const { return m_widget && m_holding; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    bool m_holding = false;
    bool m_windowShown = false;
};
