/*
 * Ties the controls of the contact form to the fields of a contact row and converts between what a
 * control shows and the text the row stores. The constructor resolves a static table of control
 * names into bindings; fill() walks them to load a row, while storedValue() and valueOnLeaving()
 * read one control back and leave the storing to the caller. The kind in a binding decides both
 * the widget class that is cast to and the conversion in each direction. Beside that, the code
 * shows the photo or its placeholder and floats the notes memo over a spacer, so that it can grow
 * without moving its neighbours.
 */
#include "contacts/widgets/contactpanel.h"

#include "ui_contactsview.h"

#include "app/fieldtext.h"
#include "contacts/contactphotos.h"
#include "app/widgets/ansitextinput.h"
#include "app/widgets/namedchildren.h"
#include "app/widgets/tildememo.h"
#include "app/widgets/windowparts.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace {

using F = ContactRecord::Field;
using Kind = ContactPanel::Kind;

// One row of the table from which the constructor makes the bindings. The kind must fit the
// widget's real class, because fill() and storedValue() cast by it without a check: a combo box
// listed as Kind::Text would be treated as a QLineEdit.
struct ControlField
{
    const char *control;
    F field;
    Kind kind;
};

// Every field but Photo, in field order.
const ControlField kControls[] = {
    {"EditKontakteNachnameFirma", F::LastnameOrCompany, Kind::Text},
    {"EditKontakteVorname", F::Firstname, Kind::Text},
    {"EditKontakteStrasse", F::Street, Kind::Text},
    {"EditKontaktePLZ", F::PostalCode, Kind::Text},
    {"EditKontakteWohnort", F::City, Kind::Text},
    {"EditKontaktePrivatTelefon", F::PhonePrivate, Kind::Text},
    {"EditKontaktePrivatMobil", F::MobilePrivate, Kind::Text},
    {"EditKontaktePrivatFax", F::FaxPrivate, Kind::Text},
    {"EditKontaktePrivatEMail", F::EMailPrivate, Kind::Text},
    {"EditKontakteGeschaeftlichTelefon", F::PhoneBusiness, Kind::Text},
    {"EditKontakteGeschaeftlichMobil", F::MobileBusiness, Kind::Text},
    {"EditKontakteGeschaeftlichFax", F::FaxBusiness, Kind::Text},
    {"EditKontakteGeschaeftlichEMail", F::EMailBusiness, Kind::Text},
    {"DateTimePickerKontakteGeburtstag", F::Birthday, Kind::Date},
    {"MemoKontakteSonstiges", F::Notes, Kind::Notes},
    {"CheckBoxKontakteGeburtstag", F::BirthdayCheckOff, Kind::Flag},
    {"EditKontakteFeldLink", F::Link, Kind::Text},
    {"DateTimePickerKontakteJahrestag", F::Anniversary, Kind::Date},
    {"CheckBoxKontakteJahrestag", F::AnniversaryCheckOff, Kind::Flag},
    {"DateTimePickerKontakteTodestag", F::DayOfDeath, Kind::Date},
    {"CheckBoxKontakteTodestag", F::DayOfDeathCheckOff, Kind::Flag},
    {"EditKontakteFeld22", F::Field22, Kind::Text},
    {"EditKontakteFeld23", F::Field23, Kind::Text},
    {"EditKontakteFeld24", F::Field24, Kind::Text},
    {"EditKontakteFeld25", F::Field25, Kind::Text},
    {"EditKontakteFeld26", F::Field26, Kind::Text},
    {"EditKontakteFeld27", F::Field27, Kind::Text},
    {"EditKontakteFeld28", F::Field28, Kind::Text},
    {"CheckListBoxKontakteKategorie", F::Categories, Kind::Categories},
    {"EditKontaktePrivatWebseite", F::WebsitePrivate, Kind::Text},
    {"EditKontaktePrivatIMAdresse", F::IMAddressPrivate, Kind::Text},
    {"EditKontakteGeschaeftlichWebseite", F::WebsiteBusiness, Kind::Text},
    {"EditKontakteGeschaeftlichIMAdresse", F::IMAddressBusiness, Kind::Text},
    {"ComboBoxKontakteAnrede", F::Salutation, Kind::Item},
    {"EditKontakteBundesland", F::State, Kind::Text},
    {"EditKontakteStaat", F::Country, Kind::Text},
    {"CheckBoxKontakteExportVerbergen", F::HideInExports, Kind::Flag},
    {"EditKontakteFeld39", F::Field39, Kind::Text},
    {"EditKontakteFeld40", F::Field40, Kind::Text},
    {"EditKontakteFeld41", F::Field41, Kind::Text},
    {"EditKontakteFeld42", F::Field42, Kind::Text},
    {"EditKontakteFeld43", F::Field43, Kind::Text},
    {"EditKontakteFeld44", F::Field44, Kind::Text},
    {"EditKontakteFeld45", F::Field45, Kind::Text},
};
// This checks the count, not the order. bindingOf(field) computes a position from the field's
// number, so a new field needs its row here at the same place as in the enum, or a lookup returns
// a neighbour's control.
static_assert(std::size(kControls) == ContactRecord::FieldCount - 1);

// The notes memo's place in its row. The memo floats over it, so that it can grow upwards over
// the controls above without moving them.
class NotesPlace final : public QSpacerItem
{
public:
    NotesPlace(QSize size, std::function<void()> placed)
        : QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed), m_placed(std::move(placed))
    {
    }
    void setGeometry(const QRect &rect) override
    {
        // The rectangle is stored first, because the callback reads it back through geometry(). As
        // the layout calls this whenever it places the row, the memo follows a resize of the
        // window as well.
        QSpacerItem::setGeometry(rect);
        m_placed();
    }

private:
    std::function<void()> m_placed;
};

// The caption is the only record of the memo's state: notesEnlarged() reads it back from the
// button, so other code must not change that text.
const QString kNotesNormal = QStringLiteral(">");
const QString kNotesEnlarged = QStringLiteral("<");

// An edit repaints on every setText, and moving through the list leaves most fields as they
// are. An edit that can undo is set anew, so that no undo reaches another contact's value. The
// start of a long text shows, as it is read.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text || edit->isUndoAvailable())
        edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

ContactPanel::ContactPanel(Ui::ContactsView *form, QObject *parent) : QObject(parent), ui(form)
{
    // The form must have been through setupUi() by now, as the controls are looked up by their
    // object names.
    const NamedChildren named(*ui->PageControlKontakte->parentWidget());
    for (const ControlField &c : kControls) {
        auto *control = named.find<QWidget>(QString::fromLatin1(c.control));
        // A name missing from the form stops a debug build here and is given in the message.
        // fill() and storedValue() use the control without a null test.
        Q_ASSERT_X(control, "ContactPanel", c.control);
        m_bindings.append({control, c.field, c.kind});
    }

    TildeMemo::configure(ui->MemoKontakteSonstiges, kNotesWrapWidth);
    QTextEdit *memo = ui->MemoKontakteSonstiges;
    // Exactly one line shows; the next line's top would peep out under a bottom margin.
    const int margin = 2;
    memo->document()->setDocumentMargin(margin);
    // The margin counts once, for the top. With a line spacing of 15 and a frame of 1, for
    // example, this gives 15 + 2 + 2 = 19 pixels.
    const int oneLine = memo->fontMetrics().lineSpacing() + margin + 2 * memo->frameWidth();
    memo->setFixedHeight(oneLine);
    QBoxLayout *row = ui->horizontalLayoutKontakteSonstiges;
    // The index has to be taken before the removal; afterwards the layout no longer knows the
    // memo.
    const int index = row->indexOf(memo);
    // The memo only leaves the layout. It stays a child of the same parent, which is what lets
    // placeNotesMemo() position it freely.
    row->removeWidget(memo);
    m_notesPlace = new NotesPlace(QSize(memo->width(), oneLine), [this] { placeNotesMemo(); });
    // The layout takes ownership of the spacer, so m_notesPlace is a borrowed pointer and must not
    // be deleted here.
    row->insertItem(index, m_notesPlace);
    ui->ButtonKontakteSonstiges->setText(kNotesNormal);
    ui->ButtonKontakteSonstiges->setFixedHeight(oneLine);

    ui->ImageKontakteFotoLeer->setPixmap(placeholderPhoto());
    ui->ImageKontakteFoto->setVisible(false);
    ui->ImageKontakteFotoLeer->setVisible(true);
}

// Gives nullptr for a control without a field, such as the age edits that showAge() fills. The
// pointer leads into m_bindings, which changes in the constructor alone, so it holds as long as
// the panel lives.
const ContactPanel::Binding *ContactPanel::bindingOf(const QWidget *control) const
{
    for (const Binding &b : m_bindings) {
        if (b.control == control)
            return &b;
    }
    return nullptr;
}

// If Photo had the number 29, field 28 would be found at position 28 and field 30 at 29. Photo
// itself must not be passed: it has no binding, and the result would be that of the field before
// it.
const ContactPanel::Binding &ContactPanel::bindingOf(ContactRecord::Field field) const
{
    // The bindings stand in field order and skip Photo.
    return m_bindings.at(field < ContactRecord::Photo ? field : field - 1);
}

void ContactPanel::fill(const ListRow &row, const QString &photosFolder)
{
    // Only the address is kept, so the row must not go away while it is still in use here;
    // forgetShownRow() drops it.
    m_shownRow = &row;
    for (const Binding &b : std::as_const(m_bindings)) {
        const QString &value = row.field(b.field);
        switch (b.kind) {
        case Kind::Text: setTextIfChanged(static_cast<QLineEdit *>(b.control), value); break;
        case Kind::Item: {
            auto *box = static_cast<QComboBox *>(b.control);
            box->setCurrentIndex(FieldText::itemIndex(WindowParts::comboItems(box), value));
            break;
        }
        case Kind::Date: {
            // Only the user's change of a picker refreshes the age display.
            auto *picker = static_cast<QDateEdit *>(b.control);
            // Without the blocker setDate() would emit dateChanged, to which
            // ContactsView::attach() connects the birthday handler. It ends with the braces of
            // this case.
            const QSignalBlocker blocker(picker);
            picker->setDate(FieldText::pickerDate(value));
            break;
        }
        case Kind::Flag: static_cast<QCheckBox *>(b.control)->setChecked(FieldText::isFlagSet(value)); break;
        case Kind::Notes: TildeMemo::setLines(static_cast<QTextEdit *>(b.control), FieldText::tildeLines(value)); break;
        case Kind::Categories: {
            // A category the list lacks is not shown and stays in the field.
            auto *list = static_cast<QListWidget *>(b.control);
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                item->setCheckState(FieldText::hasCategory(value, item->text()) ? Qt::Checked : Qt::Unchecked);
            }
            break;
        }
        }
        // Photo has no binding and would never get its turn in this loop. Tying it to one
        // particular field loads it exactly once per fill.
        if (b.field == ContactRecord::Categories)
            refreshPhoto(photosFolder, row.field(ContactRecord::Photo));
    }
}

void ContactPanel::refreshPhoto(const QString &photosFolder, const QString &photo)
{
    showPhoto(ContactPhotos::shownPath(photosFolder, photo));
}

void ContactPanel::showPhoto(const QString &path)
{
    QPixmap photo;
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path);
        // Turns the picture upright by its EXIF orientation as it is read, so the comparison with
        // the box below uses the sides as the user sees them.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (!image.isNull()) {
            // The limit is the label's current size. In a box of 140 by 175 a picture of 560 by
            // 560 shrinks to 140 by 140, while one of 100 by 100 is not blown up.
            const QSize box = ui->ImageKontakteFoto->size();
            photo = QPixmap::fromImage(image.width() > box.width() || image.height() > box.height()
                                           ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                           : image);
        }
    }
    // A file that is missing or no picture shows the placeholder.
    ui->ImageKontakteFoto->setPixmap(photo);
    // Both labels depend on the same test, so that one of them shows and the other does not.
    ui->ImageKontakteFoto->setVisible(!photo.isNull());
    ui->ImageKontakteFotoLeer->setVisible(photo.isNull());
}

// ContactsView::attach() calls this, as the texts come from the host and are not at hand in the
// constructor.
void ContactPanel::installTextInput(const ProgramTexts &texts)
{
    for (const Binding &b : std::as_const(m_bindings)) {
        if (b.kind == Kind::Text)
            AnsiTextInput::installOnField(static_cast<QLineEdit *>(b.control), texts);
        else if (b.kind == Kind::Notes)
            AnsiTextInput::install(static_cast<QTextEdit *>(b.control), texts);
    }
}

// Item and Date pass the stored text to their conversion together with what the control shows, so
// a salutation missing from the list survives a mere visit to the box. The other kinds take
// storedValue() and ignore `stored`.
QString ContactPanel::valueOnLeaving(const Binding &b, const QString &stored)
{
    switch (b.kind) {
    case Kind::Item: {
        auto *box = static_cast<QComboBox *>(b.control);
        return FieldText::itemOnLeaving(WindowParts::comboItems(box), box->currentIndex(), stored);
    }
    case Kind::Date: return FieldText::dateOnLeaving(stored, static_cast<QDateEdit *>(b.control)->date());
    default: return storedValue(b);
    }
}

QString ContactPanel::storedValue(const Binding &b)
{
    switch (b.kind) {
    case Kind::Text: return static_cast<QLineEdit *>(b.control)->text();
    case Kind::Item: {
        auto *box = static_cast<QComboBox *>(b.control);
        return FieldText::itemText(WindowParts::comboItems(box), box->currentIndex());
    }
    case Kind::Date: return FieldText::dateText(static_cast<QDateEdit *>(b.control)->date());
    case Kind::Flag: return FieldText::flagText(static_cast<QCheckBox *>(b.control)->isChecked());
    case Kind::Notes: {
        auto *memo = static_cast<QTextEdit *>(b.control);
        // This changes the memo itself, so that the screen and the stored text agree. It has to
        // come before the lines are read.
        TildeMemo::removeTrailingEmptyLines(memo);
        return ContactFields::notesText(TildeMemo::displayedLines(memo));
    }
    case Kind::Categories: {
        auto *list = static_cast<QListWidget *>(b.control);
        QStringList ticked;
        // The ticked names are gathered in list order, whatever order the user ticked them in.
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                ticked << list->item(i)->text();
        }
        return FieldText::categoryList(ticked);
    }
    }
    return QString();
}

void ContactPanel::afterStore(const Binding &b)
{
    // The small memo shows a single line; without the scroll it would stay at the place last
    // edited instead of the start of the notes.
    if (b.kind == Kind::Notes)
        TildeMemo::scrollToTop(static_cast<QTextEdit *>(b.control));
}

void ContactPanel::clearCategoryHighlight()
{
    QListWidget *list = ui->CheckListBoxKontakteKategorie;
    list->clearSelection();
    // Clearing the selection leaves the current row in place, so that is reset too. The check
    // marks are not touched.
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
}

// Read from the picker and not from the row, so a date just chosen counts before it is stored.
// dayOfDeath() works alike.
QDate ContactPanel::birthday() const
{
    return ui->DateTimePickerKontakteGeburtstag->date();
}

QDate ContactPanel::dayOfDeath() const
{
    return ui->DateTimePickerKontakteTodestag->date();
}

// These three edits have no binding, so nothing here reads them back into a row.
void ContactPanel::showAge(const ContactFields::AgeDisplay &age)
{
    setTextIfChanged(ui->EditKontakteAlter, age.age);
    setTextIfChanged(ui->EditKontakteLebtage, age.daysLived);
    setTextIfChanged(ui->EditKontakteNochTage, age.daysToBirthday);
}

bool ContactPanel::notesEnlarged() const
{
    return ui->ButtonKontakteSonstiges->text() != kNotesNormal;
}

void ContactPanel::toggleNotesSize()
{
    // The caption must change first, because placeNotesMemo() asks notesEnlarged() which size to
    // lay out.
    ui->ButtonKontakteSonstiges->setText(notesEnlarged() ? kNotesNormal : kNotesEnlarged);
    placeNotesMemo();
}

void ContactPanel::placeNotesMemo()
{
    QTextEdit *memo = ui->MemoKontakteSonstiges;
    // The place's geometry is in the coordinates of the memo's parent, which holds the layout.
    QRect place = m_notesPlace->geometry();
    // setTop() moves the upper edge and keeps the lower one. A place at top 300 with height 19
    // ends at 318; grown by 52 it starts at 248 and is 71 high.
    if (notesEnlarged())
        place.setTop(place.top() - kNotesGrowth);
    // The constructor fixed the height to one line, so a plain resize could not enlarge the memo.
    // Its width is left alone.
    memo->setFixedHeight(place.height());
    memo->move(place.topLeft());
    // Widgets later in the stacking order would otherwise be painted over the enlarged memo.
    memo->raise();
    takeCoveredControlsOutOfTabChain();
}

void ContactPanel::takeCoveredControlsOutOfTabChain()
{
    // Every policy taken away earlier is given back first. This runs on each layout pass, and
    // without the step a second run would lose the policies a control had before.
    for (auto it = m_coveredByNotes.cbegin(); it != m_coveredByNotes.cend(); ++it)
        it.key()->setFocusPolicy(it.value());
    m_coveredByNotes.clear();
    if (!notesEnlarged())
        return;
    QTextEdit *memo = ui->MemoKontakteSonstiges;
    QWidget *area = memo->parentWidget();
    const QList<QWidget *> controls = area->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Leaves out the memo, its own parts such as the viewport, and controls the Tab key does
        // not reach anyway.
        if (control == memo || memo->isAncestorOf(control) || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        // Controls may sit in nested containers, where geometry() counts from another parent.
        // Mapping to `area` gives the coordinates the memo uses. A partly covered control counts
        // as covered.
        if (QRect(control->mapTo(area, QPoint()), control->size()).intersects(memo->geometry())) {
            m_coveredByNotes.insert(control, control->focusPolicy());
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
}

QPixmap ContactPanel::placeholderPhoto()
{
    // A grey head and shoulders on a light ground.
    QPixmap picture(140, 175);
    picture.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    // A one pixel pen draws the right and bottom lines at x + width and y + height, so the full
    // size would put them outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC4, 0xC4, 0xC4));
    painter.drawEllipse(QPointF(70, 68), 27, 31);
    QPainterPath shoulders;
    shoulders.moveTo(20, 175);
    // The curve begins and ends on the bottom edge. Its middle reaches y = (175 + 3 * 120 + 3 *
    // 120 + 175) / 8 = 133.75, below the head, which ends at 68 + 31 = 99.
    shoulders.cubicTo(20, 120, 120, 120, 120, 175);
    painter.drawPath(shoulders);
    return picture;
}
