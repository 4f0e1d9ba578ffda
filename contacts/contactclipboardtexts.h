#pragma once

#include "contacts/contactrecord.h"

#include <QString>
#include <QStringList>

#include <functional>

// The texts a contact hands to the clipboard and to a mail, built from the values the editing
// panel shows.
namespace ContactClipboardTexts {

struct Source
{
    // A field's value in its stored form (dates as DateText, categories as CategoryList, the
    // notes as TildeText).
    std::function<QString(ContactRecord::Field)> value;
    // The field's column caption as the contact list shows it now.
    std::function<QString(ContactRecord::Field)> caption;
};

// The whole contact, one line per item that is set.
QStringList fullText(const Source &contact);
// The postal address; its fourth line is always empty.
QStringList addressText(const Source &contact);
// The lines as the clipboard's HTML: each escaped, joined by "<br>".
QString html(const QStringList &lines);
// The lines as the clipboard's plain text, each ended by "\n".
QString plainText(const QStringList &lines);

// "private,business" when both are set, else the one that is.
QString mailRecipients(const QString &privateAddress, const QString &businessAddress);

} // namespace ContactClipboardTexts
