#pragma once

// The pointer's sign that a command is at work: the busy cursor over every window of the program
// from show() to hide(). Like the busy bracket it follows, it does not nest: one hide() ends any
// number of show()s. A window that waits for the user meanwhile (a message box, a dialog) holds a
// Pause, so that the ordinary pointer shows over it while it waits.
namespace BusyCursor {

void show();
void hide();

class Pause
{
public:
    Pause();
    ~Pause();
    Pause(const Pause &) = delete;
    Pause &operator=(const Pause &) = delete;
};

} // namespace BusyCursor
