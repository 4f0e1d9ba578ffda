/*
 * Prints contacts and writes them as text, HTML and date lists. A command passes its work as a
 * lambda to runWritingCommand, which runs it in the busy bracket and turns an exception into a
 * failure text and a false result. Only after a true result does an export open its file, by then
 * outside the bracket. The single-contact commands check the selection first and take their text
 * mostly from the editing panel, while the others read the whole table. Both date lists share one
 * hidden grid.
 */
#include "contacts/widgets/contactsview.h"

#include "ui_contactsview.h"

#include "app/appstate.h"
#include "app/widgets/shellhost.h"
#include "config/messagetable.h"
#include "config/settings.h"
#include "contacts/birthdaylist.h"
#include "contacts/contacthtmlpage.h"
#include "contacts/widgets/contactpanel.h"
#include "contacts/widgets/okbottomdlggeburtstagslisteoption.h"
#include "platform/ansitext.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/services.h"

#include <QListWidget>

// Printing, the text and HTML exports and the birthday and anniversary lists. The texts are the
// core's (ContactBlock, ContactHtmlPage, BirthdayList); the handlers keep the busy bracket, the
// questions, the status texts and the focus, and hand the written file to the shell.

using F = ContactRecord::Field;

void ContactsView::setBirthdayListOptions(WindowProvider<TOKBottomDlgGeburtstagslisteOption> dialog)
{
    // Only the provider is kept here; the dialog itself is fetched when the birthday list command
    // calls it.
    m_birthdayListOptions = std::move(dialog);
}

ContactBlock::Layout ContactsView::blockLayout(ContactBlock::DateForm dateForm, ContactBlock::Extent extent) const
{
    ContactBlock::Layout layout;
    // Captions are appended in column order, so a caption's position in the layout equals its
    // column index in the table. The category texts below follow the order of the box in the same
    // way.
    for (const ListColumn &column : m_table.columns())
        layout.captions << column.caption;
    const QListWidget *box = ui->CheckListBoxKontakteKategorie;
    for (int i = 0; i < box->count(); ++i)
        layout.categoryItems << box->item(i)->text();
    layout.dateForm = dateForm;
    layout.extent = extent;
    return layout;
}

bool ContactsView::askExportQuestion(Msg question)
{
    return Services::messageBoxes().question(host().messages()[Msg::Confirmation], host().messages()[question]);
}

// Guard for the single-contact commands. It runs before runWritingCommand, so without a selection
// neither the busy bracket nor the status text is touched. selectedContactLines relies on it,
// because it uses the selected index without a check of its own.
bool ContactsView::contactSelectedOrNotice()
{
    if (m_table.selectedRow())
        return true;
    Services::processEvents();
    Services::messageBoxes().notice(host().messages()[Msg::NoContactSelected]);
    ui->JvListViewKontakte->setFocus();
    return false;
}

QStringList ContactsView::selectedContactLines()
{
    const int row = m_table.selectedIndex();
    // The notes are read from the row, so the memo writes its current text there first.
    try {
        // Runs the memo's exit rule by hand, since the command can start without the memo having
        // lost the focus. It stores the memo's value in the selected row.
        MemoKontakteSonstigesExit();
        Services::processEvents();
    } catch (const std::exception &error) {
        // A failed write-back does not stop the command: the block is then built with the notes
        // the row holds at that moment.
        qWarning("Writing back the notes failed: %s", error.what());
    }
    ContactPanel *panel = m_panel;
    const ListRow &stored = m_table.row(row);
    // Notes come from the row, every other field from the panel's control in its stored form. The
    // lambda refers to the local `stored`, so it must not outlive this call.
    const ContactBlock::FieldSource field = [panel, &stored](F f) {
        return f == F::Notes ? stored.field(F::Notes) : panel->storedValue(panel->bindingOf(f));
    };
    return ContactBlock::lines(field, blockLayout(ContactBlock::DateForm::Panel, ContactBlock::Extent::Whole));
}

// `work` reports failure by throwing a std::exception; a normal return counts as success. A new
// command must therefore throw on an error, or the success text is shown and the caller opens the
// file.
bool ContactsView::runWritingCommand(const std::function<void()> &work, const QString &success, const QString &failure)
{
    host().ButtonGlobalSetButtonsZuClick();
    bool done = false;
    try {
        work();
        // Replaces whatever progress text `work` has set, so that text is visible only while the
        // work runs.
        host().setStatusText(success);
        done = true;
    } catch (const std::exception &error) {
        qWarning("%s %s", qPrintable(failure), error.what());
        host().setStatusText(failure);
    }
    // Reached after success and after a caught exception alike, so the bracket opened above is
    // closed on both paths.
    host().ButtonGlobalSetButtonsAufClick();
    ui->JvListViewKontakte->setFocus();
    return done;
}

void ContactsView::writeTextFile(const QString &path, const QStringList &lines)
{
    // The lines are encoded completely before writeAtomically is entered, so an exception while
    // encoding leaves the file at `path` untouched.
    Files::writeAtomically(path, AnsiText::encodeLines(lines));
}

// Meant for the time after runWritingCommand has returned true. A failure to open changes nothing
// about the written file; the user only gets the notice chosen by the caller.
void ContactsView::openWrittenFile(const QString &path, Msg failure)
{
    if (Services::shell().open(path))
        return;
    Services::processEvents();
    Services::messageBoxes().notice(host().messages()[failure]);
}

// --- Printing and text export ---

void ContactsView::ButtonKontakteKontaktAusdruckenClick()
{
    if (!contactSelectedOrNotice())
        return;
    runWritingCommand(
        [this] {
            host().setStatusText(QStringLiteral("Kontakt wird ausgedruckt!"));
            // The lines are collected inside the work, so an exception from building them ends in
            // the same failure text as one from the printer.
            Printing::printer().print(QStringLiteral("Contact"), selectedContactLines());
        },
        QStringLiteral("Kontakt erfolgreich ausgedruckt!"), QStringLiteral("Abbruch beim Drucken des Kontakts!"));
}

void ContactsView::ButtonKontakteAusdruckenClick()
{
    runWritingCommand(
        [this] {
            host().setStatusText(QStringLiteral("Kontakte werden ausgedruckt!"));
            // Asked inside the bracket and before any line is built; Yes passes true as
            // `leaveOutHidden`. No selection is needed, because the lines come from the whole
            // table.
            const bool leaveOutHidden = askExportQuestion(Msg::ExportFilterQuestion);
            const ContactBlock::Layout layout =
                blockLayout(ContactBlock::DateForm::Stored, ContactBlock::Extent::Whole);
            Printing::printer().print(QStringLiteral("Contacts"),
                                      ContactBlock::listLines(m_table, layout, leaveOutHidden));
        },
        QStringLiteral("Kontakte erfolgreich ausgedruckt!"), QStringLiteral("Abbruch beim Drucken der Kontakte!"));
}

void ContactsView::ButtonKontakteKontaktExportTXTClick()
{
    if (!contactSelectedOrNotice())
        return;
    // A local copy, used for the writing, the status texts and the opening, so all of them name
    // the same file. The lambda may hold it by reference because it runs before this method
    // returns.
    const QString path = host().settings().SingleContactTxtPath;
    const bool written = runWritingCommand(
        [this, &path] {
            host().setStatusText(QStringLiteral("Kontakt wird nach ") + path + QStringLiteral(" gespeichert!"));
            writeTextFile(path, selectedContactLines());
        },
        QStringLiteral("Kontakt erfolgreich nach ") + path + QStringLiteral(" gespeichert!"),
        QStringLiteral("Abbruch beim Export des Kontakts!"));
    if (written)
        openWrittenFile(path, Msg::FileShowFailed);
}

void ContactsView::ButtonKontakteExportTXTClick()
{
    const QString path = host().settings().AllContactsTxtPath;
    const bool written = runWritingCommand(
        [this, &path] {
            // The two answers are independent: No here and Yes to the next question gives the
            // AddressOnly extent with `leaveOutHidden` true. Both are asked before the status text
            // announces the writing.
            const bool whole = askExportQuestion(Msg::ExportAllInformationQuestion);
            const bool leaveOutHidden = askExportQuestion(Msg::ExportFilterQuestion);
            host().setStatusText(QStringLiteral("Kontakte werden nach ") + path + QStringLiteral(" gespeichert!"));
            const ContactBlock::Layout layout =
                blockLayout(ContactBlock::DateForm::Rearranged,
                            whole ? ContactBlock::Extent::Whole : ContactBlock::Extent::AddressOnly);
            writeTextFile(path, ContactBlock::listLines(m_table, layout, leaveOutHidden));
        },
        QStringLiteral("Kontakte erfolgreich nach ") + path + QStringLiteral(" gespeichert!"),
        QStringLiteral("Abbruch beim Export der Kontakte!"));
    if (written)
        openWrittenFile(path, Msg::FileShowFailed);
}

// --- HTML export ---

void ContactsView::ButtonKontakteExportHTMClick()
{
    const QString path = host().settings().AllContactsHtmPath;
    const bool written = runWritingCommand(
        [this, &path] {
            host().setStatusText(QStringLiteral("Datensätze werden in Webdatei exportiert!"));
            const bool leaveOutHidden = askExportQuestion(Msg::ExportFilterQuestion);
            const MessageTable &messages = host().messages();
            // The page is written directly to the output that writeAtomically hands over, not
            // collected as a list of lines first as in the text exports.
            Files::writeAtomically(path, [&](Files::Output &out) {
                ContactHtmlPage::write(out, m_table, messages[Msg::PrivateContactsLabel],
                                       messages[Msg::BusinessContactsLabel], leaveOutHidden);
            });
        },
        QStringLiteral("Datensätze erfolgreich in Webdatei exportiert!"),
        QStringLiteral("Abbruch beim Export der Datensätze!"));
    if (written)
        openWrittenFile(path, Msg::FileShowFailed);
}

// --- Birthday and anniversary lists ---

void ContactsView::writeDateList(ContactRecord::Field dateField, const QString &path,
                                 const BirthdayList::Options &options)
{
    const MessageTable &messages = host().messages();
    // The grid is shared by the birthday and the anniversary list, so it must be filled with the
    // wanted date field before the lines are read from it. Reading first would give the rows of
    // the previous list.
    BirthdayList::fillGrid(SortGridGebtagListe, m_table, dateField, u' ' + messages[Msg::Deceased],
                           host().state().GridSortOptions);
    writeTextFile(path, BirthdayList::lines(SortGridGebtagListe, messages, options));
}

void ContactsView::ButtonKontakteGeburtstagslisteClick()
{
    // Checked only in builds with assertions enabled; the provider has to be set before this
    // command runs.
    Q_ASSERT_X(m_birthdayListOptions, "ContactsView", "setBirthdayListOptions() first");
    const QString path = host().settings().BirthdayListPath;
    const bool written = runWritingCommand(
        [this, &path] {
            host().setStatusText(QStringLiteral("Geburtstagsliste wird erstellt und nach ") + path
                                 + QStringLiteral(" gespeichert!"));
            // However the dialog is closed, its ticks count.
            TOKBottomDlgGeburtstagslisteOption *dialog = m_birthdayListOptions();
            // The ticks are read after this call returns, so they reflect what the user left in
            // the dialog.
            dialog->showModal();
            BirthdayList::Options options;
            options.title = host().messages()[Msg::BirthdayListTitle];
            options.yearAddition = dialog->withComingBirthday();
            options.phones = dialog->withPhoneNumbers();
            // The question appears only when the coming birthday was ticked. With the tick, No
            // gives `roundOnly` true and Yes gives false; without it, `roundOnly` is false and
            // nothing is asked.
            options.roundOnly = options.yearAddition && !askExportQuestion(Msg::AllBirthdaysQuestion);
            options.currentYear = Services::clock().today().year();
            writeDateList(F::Birthday, path, options);
        },
        QStringLiteral("Geburtstagsliste wurde erfolgreich erstellt und nach ") + path
            + QStringLiteral(" gespeichert!"),
        QStringLiteral("Abbruch beim Erzeugen der Geburtsatgsliste!"));
    if (written)
        openWrittenFile(path, Msg::BirthdayListShowFailed);
}

void ContactsView::ButtonKontakteJahrestagslisteClick()
{
    const QString path = host().settings().AnniversaryListPath;
    const bool written = runWritingCommand(
        [this, &path] {
            BirthdayList::Options options;
            // No options dialog here: `yearAddition` is fixed to true below, so the question is
            // asked on each run, and No limits the list to round anniversaries. `phones` keeps the
            // default of Options.
            options.roundOnly = !askExportQuestion(Msg::AllAnniversariesQuestion);
            host().setStatusText(QStringLiteral("Jahrestagsliste wird erstellt und nach ") + path
                                 + QStringLiteral(" gespeichert!"));
            options.title = host().messages()[Msg::AnniversaryListTitle];
            options.yearAddition = true;
            options.currentYear = Services::clock().today().year();
            writeDateList(F::Anniversary, path, options);
        },
        QStringLiteral("Jahrestagsliste wurde erfolgreich erstellt und nach ") + path + QStringLiteral(" gespeichert!"),
        QStringLiteral("Abbruch beim Erzeugen der Jahrestagsliste!"));
    if (written)
        openWrittenFile(path, Msg::AnniversaryListShowFailed);
}
