#pragma once

#include "app/widgets/windowprovider.h"

#include <QList>

#include <array>
#include <type_traits>

class QWidget;

class TForm1;
class TOKBottomDlgEreignisCheck;
class TOKBottomDlgEreignisCheckLeer;
class TFormGeburtstagsMailIntern;
class TOKBottomDlgInfo;
class TOKBottomDlgKonfiguration;
class TOKBottomDlgSucheKontakte;
class TOKBottomDlgGeburtstagslisteOption;
class TOKBottomDlgKontakteGeburtstagsMailVorlage;
class TOKBottomDlgTelefonbuchSuche;
class TOKBottomDlgAlarmAnzeige;
class TOKBottomDlgTerminserie;
class TOKBottomDlgSucheTermine;

namespace AppDialogs {

template<class... Ts> struct List
{
    static constexpr int size = int(sizeof...(Ts));
};

// The main window's dialogs in their fixed order: the order of the language files' sections.
using Order =
    List<TOKBottomDlgEreignisCheck, TOKBottomDlgEreignisCheckLeer, TFormGeburtstagsMailIntern, TOKBottomDlgInfo,
         TOKBottomDlgKonfiguration, TOKBottomDlgSucheKontakte, TOKBottomDlgGeburtstagslisteOption,
         TOKBottomDlgKontakteGeburtstagsMailVorlage, TOKBottomDlgTelefonbuchSuche, TOKBottomDlgAlarmAnzeige,
         TOKBottomDlgTerminserie, TOKBottomDlgSucheTermine>;

template<class T, class... Ts> constexpr int indexIn(List<Ts...>)
{
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    for (int i = 0; i < int(sizeof...(Ts)); ++i) {
        if (same[i])
            return i;
    }
    return -1;
}

template<class T> constexpr int index = indexIn<T>(Order());

template<class T> constexpr int slot()
{
    static_assert(index<T> >= 0, "not a dialog of the main window");
    return index<T>;
}

} // namespace AppDialogs

// The program's thirteen windows, living as long as the main window, which owns the dialogs.
// The main window and the two event-check dialogs (the start-up's check shows one of them) are
// created at once; every other dialog on its first use, when it gets whatever the settings gave
// the windows so far (SettingsController::windowCreated). In every window a click into a date or
// time field selects the section under the pointer (SectionClick).
struct AppWindows
{
    TForm1 *Form1 = nullptr;

    // Creates the main window (hidden), installs the desktop services and creates the dialogs
    // the start-up needs.
    void create();
    // Deletes the main window with its dialogs.
    void destroy();

    // Dialog T, created on the first call.
    template<class T> T *dialog() { return static_cast<T *>(dialogAt(AppDialogs::slot<T>())); }
    // What a view or dialog that opens dialog T holds.
    template<class T> WindowProvider<T> provider()
    {
        return [this] { return dialog<T>(); };
    }
    // Dialog T, or nullptr while it has not been used.
    template<class T> T *existing() const { return static_cast<T *>(m_dialogs[AppDialogs::slot<T>()]); }

    // The windows that exist, in their fixed order.
    QList<QWidget *> all() const;
    // Every window in its fixed order; the dialogs not used yet are created first.
    QList<QWidget *> every();

private:
    QWidget *dialogAt(int index);

    std::array<QWidget *, AppDialogs::Order::size> m_dialogs{};
};

AppWindows &appWindows();
