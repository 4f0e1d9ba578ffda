#include "platform/printer.h"

#include "platform/errors.h"

namespace {

// Until the GUI installs its printer, a job is a programming error.
class MissingPrinter final : public Printer
{
public:
    void print(const QString &documentName, const QStringList &) override
    {
        throw PendrelError(QStringLiteral("No printer installed for: %1").arg(documentName));
    }
};

MissingPrinter g_missing;
Printer *g_printer = &g_missing;

} // namespace

namespace Printing {

Printer &printer()
{
    return *g_printer;
}

void setPrinter(Printer *printer)
{
    g_printer = printer ? printer : &g_missing;
}

} // namespace Printing
