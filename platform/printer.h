#pragma once

#include <QString>
#include <QStringList>

// The printer the print commands send their text to, behind an interface that tests replace.
// The GUI library installs the desktop's printer at start.
class Printer
{
public:
    virtual ~Printer() = default;
    // Prints `lines`, one paragraph each, at once as the job `documentName`. Raises PendrelError
    // when there is no usable printer or the job cannot be started.
    virtual void print(const QString &documentName, const QStringList &lines) = 0;
};

namespace Printing {

Printer &printer();
// Installs a printer; the caller keeps ownership. nullptr restores the default, which refuses
// every job.
void setPrinter(Printer *printer);

} // namespace Printing
