#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// A second start reaches the program that works with the same data folder: that program listens
// on a local socket named from the folder, in the user's private runtime folder, and a start that
// finds the folder locked asks it to show its main window. Both ends refuse a peer of another
// user. The folder's lock stays the one-program rule; the socket only carries the request.
namespace RunningProgram {

// Where the program working with `dataDir` listens.
QString socketPath(const QString &dataDir);

// Asks the program working with `dataDir` to show its main window. True once it has answered
// that it did; false when none listens, it is another user's, or it does not answer in time.
bool askToShowWindow(const QString &dataDir, int timeoutMs = 3000);

// The running program's end: emits showWindowRequested for each request of a start on its folder.
class Listener : public QObject
{
    Q_OBJECT

public:
    explicit Listener(QObject *parent = nullptr);
    ~Listener() override;

    // Listens for starts on `dataDir`. Call it only while holding the folder's lock: a socket
    // left there by a program that crashed is replaced. False (with reason()) when it cannot.
    bool listen(const QString &dataDir);
    const QString &reason() const { return m_reason; }

Q_SIGNALS:
    void showWindowRequested();

private:
    void answer();

    int m_socket = -1;
    QString m_path;
    QString m_reason;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace RunningProgram
