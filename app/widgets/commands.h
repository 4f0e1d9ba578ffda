#pragma once

#include <QAbstractButton>
#include <QAction>

#include <exception>
#include <functional>

// Runs the commands that the event loop starts (clicks, menu items, timers). An exception that
// escapes a handler goes to the application's error handler here: none may cross the event loop.
// A command that runs another calls its handler directly, so the error reaches its caller first.
namespace Commands {

using ErrorHandler = std::function<void(const std::exception &)>;

void setErrorHandler(ErrorHandler handler);
void run(const std::function<void()> &command);

template<class Receiver> void connect(QAbstractButton *button, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, receiver,
                     [receiver, handler] { run([&] { (receiver->*handler)(); }); });
}

template<class Receiver> void connect(QAction *action, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(action, &QAction::triggered, receiver,
                     [receiver, handler] { run([&] { (receiver->*handler)(); }); });
}

} // namespace Commands
