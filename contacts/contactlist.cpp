/*
 * Ties the shared list code to contacts. configure() gives a table its columns and compare
 * handler, kind() supplies the texts, messages and state members for new, copy and delete, and
 * sheetRoles() names two sub-items. No contact is held here, and the field numbers come from
 * ContactRecord.
 */
#include "contacts/contactlist.h"

#include "lists/listtextcompare.h"
#include "contacts/contactcolumns.h"
#include "contacts/contactrecord.h"

// Columns and fields are matched by position, so a field added without its column, or the reverse,
// stops the build here.
static_assert(ContactColumns::kCount == ContactRecord::FieldCount);

namespace ContactList {

int JvListViewKontakteCompare(const ListRow &a, const ListRow &b, int column)
{
    return ListTextCompare::compareRows(a, b, column);
}

void configure(ListTable &table)
{
    ListTextCompare::configureDataList(table, ContactColumns::definitions(), JvListViewKontakteCompare);
}

const ListKind &kind()
{
    static const ListKind k = [] {
        ListKind d;
        d.fieldCount = ContactRecord::FieldCount;
        // A pointer to member, not a value: it is applied to an AppState later, so this shared
        // object holds no state itself.
        d.modified = &AppState::ContactsModified;
        d.sortAscending = &AppState::ContactsSortAscending;
        // With the photo name kept, two contacts would name one file, and removing the photo of
        // one would delete the other's picture.
        d.fieldClearedInCopy = ContactRecord::Photo;
        d.newStarted = QStringLiteral("Neuer Kontakt wird eingefügt!");
        d.newDone = QStringLiteral("Neuer Kontakt erfolgreich eingefügt!");
        d.newFailed = QStringLiteral("Abbruch beim Einfügen eines neuen Kontakts!");
        d.copyStarted = QStringLiteral("Kontakt wird kopiert!");
        d.copyDone = QStringLiteral("Kontakt erfolgreich kopiert!");
        d.copyFailed = QStringLiteral("Abbruch beim Kopieren des Kontakts!");
        d.deleteStarted = QStringLiteral("Kontakt wird gelöscht!");
        d.deleteDone = QStringLiteral("Kontakt erfolgreich gelöscht!");
        d.deleteCancelled = QStringLiteral("Kontakt-Löschung abgebrochen!");
        d.deleteFailed = QStringLiteral("Abbruch beim Löschen des Kontakts!");
        d.lastRecordStatus =
            QStringLiteral("Der letzte verbleibende Kontakt kann nicht gelöscht werden! Sie können ihn aber abändern!");
        d.noSelectionStatus = QStringLiteral("Bitte wählen Sie zuerst einen Kontakt aus!");
        d.lastRecordMessage = Msg::LastContactNotDeletable;
        d.noSelectionMessage = Msg::SelectContactFirst;
        d.deleteQuestion = Msg::DeleteContactQuestion;
        d.listName = ProgramText::ContactsListName;
        return d;
    }();
    return k;
}

// The sub-items the contacts' workbooks write in forms of their own: the notes and the categories.
SheetRoles sheetRoles()
{
    // Sub-items count from 0 after the caption: Notes, field 14, is sub-item 13, and Categories,
    // field 28, is sub-item 27.
    return {ContactRecord::Notes - 1, ContactRecord::Categories - 1};
}

} // namespace ContactList
