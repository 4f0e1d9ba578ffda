#include "app/widgets/accessiblenames.h"

#include "app/widgets/checklistaccessible.h"
#include "config/programtexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace AccessibleNames {

namespace {

const char *const kPartsProperty = "accessibleNameParts";
const char *const kGroupProperty = "accessibleGroup";
const char *const kPageTold = "accessiblePageTold";

// Qt's own drop-down interface but for the name: the accessible name, else the label's text
// (QAccessibleWidget), never the current item. The current item is the value, the one item
// selected in the box's list, which Qt moves there only when the list opens, and the box's text:
// Qt 6.4's bridge to AT-SPI carries neither values that are not numbers nor selections, so a
// screen reader reads a drop-down's current item as the text it shows.
class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ComboBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        selectCurrentInList(box);
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { selectCurrentInList(box); });
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *edit = box()->isEditable() ? box()->lineEdit() : nullptr;
        return edit && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }

    // An editable box's edit has the focus for assistive tools, though the box is its proxy.
    QAccessibleInterface *focusChild() const override { return box()->isEditable() ? child(1) : nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString &action) const override
    {
        return isOpenAction(action) ? QComboBox::tr("Open the combo box selection popup") : QString();
    }

    void doAction(const QString &action) override
    {
        if (!isOpenAction(action))
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // An editable box's text is that of its edit.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !box()->isEditable())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The current item as a text that is only read.
    QString text(int startOffset, int endOffset) const override
    {
        return box()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    static bool isOpenAction(const QString &action) { return action == showMenuAction() || action == pressAction(); }

    static void selectCurrentInList(QComboBox *box)
    {
        const QModelIndex current = box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
        // Selected only: the list's current item would take the focus from the box for
        // assistive tools while the list is closed.
        QItemSelectionModel *selection = box->view()->selectionModel();
        if (current.isValid())
            selection->select(current, QItemSelectionModel::ClearAndSelect);
        else
            selection->clearSelection();
    }
};

// Drop-down lists, check lists, and widgets that group inputs under a heading (property
// "accessibleGroup").
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox")) {
        if (auto *box = qobject_cast<QComboBox *>(object))
            return new ComboBoxAccessible(box);
    }
    if (CheckListAccessible::isFor(object) && className == QLatin1String(object->metaObject()->className()))
        return new CheckListAccessible(static_cast<QListView *>(object));
    // Only for the widget's own class: Qt's factory is asked for it only after this one.
    if (object->isWidgetType() && object->property(kGroupProperty).toBool()
        && className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

// Tells the current item of an item view that has taken the focus: Qt tells the view alone, and
// a screen reader then names the list without the item the keys are on.
void tellCurrentItem(QAbstractItemView *view)
{
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    if (!current.isValid() || !view->hasFocus())
        return;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    if (!accessible)
        return;
    // A list's items are its children in row order (CheckListAccessible).
    QAccessibleTableInterface *table = accessible->tableInterface();
    QAccessibleInterface *item =
        table ? table->cellAt(current.row(), current.column()) : accessible->child(current.row());
    if (item) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// A text as assistive tools read it: without the mnemonic marks.
QString plain(QString text)
{
    static const QString kDoubled = QStringLiteral("&&");
    static const QChar kMark = QLatin1Char('&');
    static const QChar kPlaceholder = QChar(0xFFFF);
    return text.replace(kDoubled, kPlaceholder).remove(kMark).replace(kPlaceholder, kMark);
}

// A page control's tab list is named by the page it shows.
void tellPage(QTabWidget *pages)
{
    const auto nameTabs = [pages] { pages->tabBar()->setAccessibleName(plain(pages->tabText(pages->currentIndex()))); };
    nameTabs();
    if (pages->property(kPageTold).toBool())
        return;
    pages->setProperty(kPageTold, true);
    QObject::connect(pages, &QTabWidget::currentChanged, pages, nameTabs);
}

QString textOf(const QObject *object)
{
    if (auto *label = qobject_cast<const QLabel *>(object))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (auto *group = qobject_cast<const QGroupBox *>(object))
        return group->title();
    if (auto *widget = qobject_cast<const QWidget *>(object); widget && widget->isWindow())
        return widget->windowTitle();
    return QString();
}

QString partText(QWidget *window, const QString &part, const ProgramTexts &texts)
{
    for (int i = 0; i < ProgramTexts::kCount; ++i) {
        if (ProgramTexts::key(ProgramText(i)) == part)
            return texts[ProgramText(i)];
    }
    if (window->objectName() == part)
        return textOf(window);
    for (QWidget *widget : window->findChildren<QWidget *>(part)) {
        if (widget->window() == window)
            return textOf(widget);
    }
    return QString();
}

// The window's own widgets, without those of the windows it owns.
template<class T> QList<T *> ownWidgets(QWidget *window)
{
    QList<T *> own = window->findChildren<T *>();
    own.removeIf([window](const T *widget) { return widget->window() != window; });
    return own;
}

} // namespace

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
            if (auto *view = qobject_cast<QAbstractItemView *>(now); view && !qobject_cast<QHeaderView *>(view)) {
                // After Qt's own event for the view, which follows the change of focus.
                QMetaObject::invokeMethod(
                    qApp, [view = QPointer<QAbstractItemView>(view)] { tellCurrentItem(view); }, Qt::QueuedConnection);
            }
        });
        return true;
    }();
    Q_UNUSED(installed);
}

void apply(QWidget *window, const ProgramTexts &texts)
{
    for (QLabel *label : ownWidgets<QLabel>(window)) {
        if (auto *view = qobject_cast<QAbstractItemView *>(label->buddy()))
            view->setAccessibleName(plain(label->text()));
    }
    for (QWidget *input : ownWidgets<QWidget>(window)) {
        const QStringList parts = input->property(kPartsProperty).toStringList();
        if (!parts.isEmpty())
            nameBy(input, parts, texts);
    }
    for (QListView *list : ownWidgets<QListView>(window)) {
        if (CheckListAccessible::isFor(list))
            CheckListAccessible::tellTicks(list);
    }
    for (QTabWidget *pages : ownWidgets<QTabWidget>(window))
        tellPage(pages);
}

void nameBy(QWidget *input, const QStringList &parts, const ProgramTexts &texts)
{
    input->setProperty(kPartsProperty, parts);
    QStringList name;
    for (const QString &part : parts)
        name << plain(partText(input->window(), part, texts)).simplified();
    input->setAccessibleName(name.join(QLatin1Char(' ')));
    // Screen readers name an input by the label it is labelled by, before its own name.
    for (QLabel *label : ownWidgets<QLabel>(input->window())) {
        if (label->buddy() == input)
            label->setAccessibleName(input->accessibleName());
    }
}

} // namespace AccessibleNames
