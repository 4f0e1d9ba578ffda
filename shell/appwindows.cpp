/*
 * Builds the program's windows and connects them. The main window comes first, because make takes
 * grids, records and settings from it for the dialogs' constructors; the two event-check dialogs
 * follow, and the views receive providers that build a dialog when it is asked for. Requests for a
 * dialog end in dialogAt, which fills an empty slot of m_dialogs once and returns the same window
 * afterwards. New dialogs come from the table in makeAt, whose order has to match the slots.
 */
#include "shell/appwindows.h"

#include "app/widgets/accessiblenames.h"
#include "app/widgets/focusedpage.h"
#include "app/widgets/sectionclick.h"
#include "dates/widgets/eventcheckcommand.h"
#include "shell/form1.h"
#include "shell/okbottomdlginfo.h"
#include "shell/okbottomdlgkonfiguration.h"
#include "shell/settingscontroller.h"
#include "contacts/widgets/okbottomdlggeburtstagslisteoption.h"
#include "contacts/widgets/okbottomdlgsuchekontakte.h"
#include "contacts/widgets/okbottomdlgtelefonbuchsuche.h"
#include "dates/widgets/formgeburtstagsmailintern.h"
#include "dates/widgets/okbottomdlgalarmanzeige.h"
#include "dates/widgets/okbottomdlgereignischeck.h"
#include "dates/widgets/okbottomdlgereignischeckleer.h"
#include "dates/widgets/okbottomdlgkontaktegeburtstagsmailvorlage.h"
#include "dates/widgets/okbottomdlgsuchetermine.h"
#include "dates/widgets/okbottomdlgterminserie.h"
#include "contacts/widgets/contactsview.h"
#include "dates/widgets/datesview.h"
#include "dates/widgets/recordselector.h"
#include "platform/widgets/modulemailtransport.h"
#include "platform/widgets/desktopservices.h"
#include "platform/widgets/qtprinter.h"

#include <QListWidget>

namespace {

// Dialog T with what it needs, a child of the main window.
template<class T> QWidget *make(AppWindows &windows)
{
    TForm1 &form = *windows.Form1;
    if constexpr (std::is_same_v<T, TOKBottomDlgEreignisCheck>) {
        auto *dialog = new T(form, form.eventCheck().grid(), form.records(), &form);
        // Providers, not windows: calling dialog<T>() here would build both mail windows at
        // start-up along with this dialog.
        dialog->setMailWindows(windows.provider<TOKBottomDlgKontakteGeburtstagsMailVorlage>(),
                               windows.provider<TFormGeburtstagsMailIntern>());
        return dialog;
    } else if constexpr (std::is_same_v<T, TFormGeburtstagsMailIntern>) {
        // The callback keeps a reference to windows, which therefore has to outlive the dialog.
        // The settings dialog is built only when the callback runs.
        return new T(
            form, std::make_unique<ModuleMailTransport>(),
            [&windows] { windows.dialog<TOKBottomDlgKonfiguration>()->showModal(); }, &form);
    } else if constexpr (std::is_same_v<T, TOKBottomDlgKonfiguration>) {
        return new T(form.settingsController(), &form);
    } else if constexpr (std::is_same_v<T, TOKBottomDlgSucheKontakte>) {
        // The category list is found by its object name, so renaming it in the form yields a null
        // pointer here, not a compile error. The same holds for the dates search below.
        return new T(
            form, form.contactsView()->table(),
            form.findChild<QListWidget *>(QStringLiteral("CheckListBoxKontakteKategorie")),
            [records = &form.records()](int row) { records->select(MainView::Contacts, row); }, &form);
    } else if constexpr (std::is_same_v<T, TOKBottomDlgSucheTermine>) {
        return new T(
            form, form.datesView()->table(),
            form.findChild<QListWidget *>(QStringLiteral("CheckListBoxTermineKategorie")),
            [records = &form.records()](int row) { records->select(MainView::Dates, row); }, &form);
    } else if constexpr (std::is_constructible_v<T, ShellHost &, QWidget *>) {
        // Tested after the named types, so that their own constructors are chosen first; a dialog
        // that takes a host gets the main window in both roles.
        return new T(form, &form);
    } else {
        return new T(&form);
    }
}

template<class... Ts> QWidget *makeAt(AppWindows &windows, int index, AppDialogs::List<Ts...>)
{
    // One maker for each type in the list, in list order: index 0 builds
    // TOKBottomDlgEreignisCheck, index 11 TOKBottomDlgSucheTermine. The index comes from the same
    // list through slot<T>(), which is what makes the static_cast in dialog<T>() correct.
    static constexpr std::array<QWidget *(*)(AppWindows &), sizeof...(Ts)> makers = {&make<Ts>...};
    return makers[size_t(index)](windows);
}

} // namespace

AppWindows &appWindows()
{
    static AppWindows windows;
    return windows;
}

void AppWindows::create()
{
    AccessibleNames::install();
    FocusedPage::install();
    Form1 = new TForm1;
    AccessibleNames::apply(Form1, Form1->programTexts());
    SectionClick::installIn(Form1);
    // The start installed these services with no window, for notices before the main window
    // existed; this call gives them the main window.
    DesktopServices::install(Form1);
    QtPrinter::install();
    TOKBottomDlgEreignisCheck *eventCheck = dialog<TOKBottomDlgEreignisCheck>();
    TOKBottomDlgEreignisCheckLeer *noEvents = dialog<TOKBottomDlgEreignisCheckLeer>();
    Form1->eventCheck().setDialogs(eventCheck, noEvents);
    ContactsView *contacts = Form1->contactsView();
    contacts->setMailWindow(provider<TFormGeburtstagsMailIntern>());
    contacts->setSearchDialog(provider<TOKBottomDlgSucheKontakte>());
    contacts->setBirthdayListOptions(provider<TOKBottomDlgGeburtstagslisteOption>());
    contacts->setPhonebookDialog(provider<TOKBottomDlgTelefonbuchSuche>());
    DatesView *dates = Form1->datesView();
    dates->setSeriesDialog(provider<TOKBottomDlgTerminserie>());
    dates->setSearchDialog(provider<TOKBottomDlgSucheTermine>());
}

// Clearing the whole object afterwards resets Form1 and the slots, which would otherwise point to
// deleted windows.
void AppWindows::destroy()
{
    delete Form1; // owns the dialogs
    *this = AppWindows();
}

QWidget *AppWindows::dialogAt(int index)
{
    // A reference to the slot, so the assignment below also records the window. It is stored
    // before windowCreated runs, and a request for the same dialog from there finds it instead of
    // building a second one.
    QWidget *&window = m_dialogs[size_t(index)];
    if (!window) {
        Q_ASSERT(Form1);
        window = makeAt(*this, index, AppDialogs::Order());
        SectionClick::installIn(window);
        Form1->settingsController().windowCreated(window);
    }
    return window;
}

QList<QWidget *> AppWindows::all() const
{
    QList<QWidget *> existing;
    if (Form1)
        existing << Form1;
    for (QWidget *window : m_dialogs) {
        if (window)
            existing << window;
    }
    return existing;
}

QList<QWidget *> AppWindows::every()
{
    for (int i = 0; i < int(m_dialogs.size()); ++i)
        dialogAt(i);
    return all();
}
