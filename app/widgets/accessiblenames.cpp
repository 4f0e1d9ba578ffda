#include "app/widgets/accessiblenames.h"

#include "config/programtexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace AccessibleNames {

namespace {

const char *const kPartsProperty = "accessibleNameParts";
const char *const kGroupProperty = "accessibleGroup";
const char *const kTicksTold = "accessibleTicksTold";
const char *const kPageTold = "accessiblePageTold";

// Qt's own drop-down interface but for the name: the accessible name, else the label's text
// (QAccessibleWidget), never the current item. The current item is the value and the one item
// selected in the box's list, which Qt moves there only when the list opens.
class ComboBoxAccessible final : public QAccessibleWidget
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

// Drop-down lists, and widgets that group inputs under a heading (property "accessibleGroup").
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox")) {
        if (auto *box = qobject_cast<QComboBox *>(object))
            return new ComboBoxAccessible(box);
    }
    // Only for the widget's own class: Qt's factory is asked for it only after this one.
    if (object->isWidgetType() && object->property(kGroupProperty).toBool()
        && className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

// A tick set or cleared in a check list is told as its item's change of state, which Qt's item
// views do not tell.
void tellTicks(QAbstractItemView *view)
{
    if (!view->model() || view->property(kTicksTold).toBool())
        return;
    view->setProperty(kTicksTold, true);
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view,
                     [view](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                         if (!QAccessible::isActive() || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
                             return;
                         QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
                         QAccessible::State checked;
                         checked.checked = true;
                         for (int row = from.row(); list && row <= to.row(); ++row) {
                             if (QAccessibleInterface *item = list->child(row)) {
                                 QAccessibleStateChangeEvent event(item, checked);
                                 QAccessible::updateAccessibility(&event);
                             }
                         }
                     });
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
    for (QAbstractItemView *view : ownWidgets<QAbstractItemView>(window))
        tellTicks(view);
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
}

} // namespace AccessibleNames
