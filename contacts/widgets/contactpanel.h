#pragma once

#include "app/widgets/panelfocus.h"
#include "contacts/contactfields.h"
#include "contacts/contactrecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>

class ProgramTexts;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpacerItem;
class QTextEdit;

namespace Ui {
class ContactsView;
}

// The editing panel of the contacts view: one control per field of the selected contact. It keeps
// no copy of the record; it shows a row's fields and gives each control's value back in the
// field's stored form. The handlers that move values between the list and the panel belong to
// the main window.
class ContactPanel : public QObject
{
    Q_OBJECT

public:
    // How a control shows its field.
    enum class Kind {
        Text, // edit: the text unchanged
        Item, // drop-down list: the item text
        Date, // date picker: DateText
        Flag, // check box: FlagText
        Notes, // memo: TildeText of the displayed lines
        Categories, // check list: CategoryList
    };
    struct Binding
    {
        QWidget *control = nullptr;
        ContactRecord::Field field = ContactRecord::LastnameOrCompany;
        Kind kind = Kind::Text;
    };

    ContactPanel(Ui::ContactsView *ui, QObject *parent = nullptr);

    // The 44 field controls, in field order (every field but Photo).
    const QList<Binding> &bindings() const { return m_bindings; }
    const Binding *bindingOf(const QWidget *control) const;
    const Binding &bindingOf(ContactRecord::Field field) const;

    // Every control from `row`; the photo from `photosFolder` (with its trailing separator).
    void fill(const ListRow &row, const QString &photosFolder);
    // The row the panel was last filled from while it is still selected; nullptr once the list
    // has no selection (the row may then be gone).
    const ListRow *shownRow() const { return m_shownRow; }
    void forgetShownRow() { m_shownRow = nullptr; }

    // The edits and the memo take only what the contacts file can hold, at any length;
    // `texts` tells the user what was left out.
    void installTextInput(const ProgramTexts &texts);

    // The control's value in the field's stored form. The memo first loses its trailing empty
    // lines.
    QString storedValue(const Binding &binding);
    // What leaving the control stores into a field holding `stored`: its value, but a stored
    // text the control could not show (an unreadable date, a salutation the list lacks) stays
    // as long as the control shows what it made of it.
    QString valueOnLeaving(const Binding &binding, const QString &stored);
    // What leaving the control does to the control once its value is stored.
    void afterStore(const Binding &binding);
    // Leaving the category list removes its highlight, also without a selected record.
    void clearCategoryHighlight();

    QDate birthday() const;
    QDate dayOfDeath() const;
    void showAge(const ContactFields::AgeDisplay &age);

    // Enlarges the notes memo upwards or brings it back; the button's caption tells which.
    void toggleNotesSize();
    bool notesEnlarged() const;
    static constexpr int kNotesGrowth = 52;
    static constexpr int kNotesWrapWidth = 220;

    // The Enter and Exit handlers of the field controls.
    PanelFocus &focus() { return m_focus; }

    // The picture shown for a contact without a photo.
    static QPixmap placeholderPhoto();
    // Shows the photo the value `photo` names in `photosFolder`, read anew from the file (also one
    // rewritten under the same name); the placeholder when there is none.
    void refreshPhoto(const QString &photosFolder, const QString &photo);

private:
    void showPhoto(const QString &path);
    // Lays the memo over its place in the layout, grown upwards when enlarged.
    void placeNotesMemo();
    // The controls the enlarged memo lies over leave the Tab chain until it shrinks again.
    void takeCoveredControlsOutOfTabChain();

    Ui::ContactsView *ui;
    QList<Binding> m_bindings;
    PanelFocus m_focus;
    QSpacerItem *m_notesPlace = nullptr;
    QHash<QWidget *, Qt::FocusPolicy> m_coveredByNotes; // with the policy each had
    const ListRow *m_shownRow = nullptr;
};
