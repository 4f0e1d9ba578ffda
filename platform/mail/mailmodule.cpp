#include "platform/mail/mailmodule.h"

#include "platform/mail/curlmailtransport.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT MailTransport *pendrel_mail_create_transport()
{
    // No exception crosses into the program: it gets no transport and the send fails.
    try {
        if (!CurlMailTransport::initGlobal())
            return nullptr;
        return new CurlMailTransport();
    } catch (...) {
        return nullptr;
    }
}
