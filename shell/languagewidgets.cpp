/*
 * Presents the Qt objects of a window to the Language code as named components with a class, texts
 * and numbered items, so that one set of language keys can be read from and written to very
 * different widgets. WindowAdapter::components walks the object tree and wraps each suitable
 * object in one of three component types: a plain Qt object, a ListTable together with its view,
 * or the message table. The class recorded on an object, or else derived from its name, selects
 * the keys, and fits checks that the object can carry them. Components do not own what they wrap,
 * so they are meant for short use.
 */
#include "shell/languagewidgets.h"

#include "lists/listtable.h"
#include "config/messagetable.h"
#include "app/widgets/opendialogcomponent.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>

using Language::Property;

namespace LanguageWidgets {

namespace {

// Keeps the full hint on the object, since the tool tip receives only the part before the first
// bar.
const char *const kHintProperty = "vclHint";
const char *const kClassProperty = "vclClass";
const QString kMessageMemo = QStringLiteral("MemoGlobalLanguage");

// The window's own objects in creation order, without the objects of other windows it owns.
void collect(QObject *parent, QList<QObject *> &objects)
{
    // Parents come before their children. A dialog or main window is passed over together with
    // everything below it, because the recursion never enters it; such a window needs an adapter
    // of its own.
    for (QObject *child : parent->children()) {
        if (qobject_cast<QDialog *>(child) || qobject_cast<QMainWindow *>(child))
            continue;
        objects << child;
        collect(child, objects);
    }
}

// Climbs the parents because a page sits in a stack inside the QTabWidget, not directly under it.
// Callers go by the returned pointer, as the index is written only once a tab widget is found.
QTabWidget *tabWidgetOf(QWidget *page, int *index)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            *index = tabs->indexOf(page);
            // The search ends at the nearest tab widget. A label lying on a page also reaches it,
            // but indexOf gives -1 for anything that is not itself a page, and the result is null.
            return *index >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

// The link between a field and its label is the label's buddy. A field whose label has no buddy
// set counts as having no label, and its label texts read as empty.
QLabel *labelOf(QWidget *edit)
{
    QWidget *window = edit->window();
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() == edit)
            return label;
    }
    return nullptr;
}

// A final line break ends the last line and does not start another: "a\nb\n" gives two lines,
// "a\n\n" gives "a" and an empty one. Empty text gives none, where split alone would give one
// empty line.
QStringList memoLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// A component backed by a Qt object; texts its kind cannot carry read as empty.
class ObjectComponent : public Language::Component
{
public:
    ObjectComponent(QObject *object, QString vclClass) : m_object(object), m_class(std::move(vclClass)) { }

    QString name() const override { return m_object ? m_object->objectName() : QString(); }
    QString vclClass() const override { return m_class; }

    QString text(Property property) const override
    {
        QObject *o = m_object;
        if (!o)
            return QString();
        switch (property) {
        case Property::Caption: return caption(o);
        case Property::Hint: return hintOf(o);
        case Property::EditLabelCaption:
        case Property::EditLabelHint: {
            // Label texts are stored on a separate QLabel, so both properties are redirected to
            // it; an action or other non-widget has none.
            auto *edit = qobject_cast<QWidget *>(o);
            QLabel *label = edit ? labelOf(edit) : nullptr;
            if (!label)
                return QString();
            return property == Property::EditLabelCaption ? label->text() : hintOf(label);
        }
        case Property::Title:
        case Property::Filter: {
            auto *dialog = qobject_cast<OpenDialogComponent *>(o);
            if (!dialog)
                return QString();
            return property == Property::Title ? dialog->title : dialog->filter;
        }
        }
        return QString();
    }

    void setText(Property property, const QString &text) override
    {
        QObject *o = m_object;
        if (!o)
            return;
        switch (property) {
        case Property::Caption: setCaption(o, text); return;
        case Property::Hint: setHint(o, text); return;
        case Property::EditLabelCaption:
        case Property::EditLabelHint: {
            auto *edit = qobject_cast<QWidget *>(o);
            QLabel *label = edit ? labelOf(edit) : nullptr;
            if (!label)
                return;
            if (property == Property::EditLabelCaption)
                label->setText(text);
            else
                setHint(label, text);
            return;
        }
        case Property::Title:
        case Property::Filter:
            if (auto *dialog = qobject_cast<OpenDialogComponent *>(o))
                (property == Property::Title ? dialog->title : dialog->filter) = text;
            return;
        }
    }

    // Items are a memo's lines or a view's column headings. A combo box is neither and counts 0,
    // so its entries are not reached through this component.
    int itemCount() const override
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(m_object))
            return int(memoLines(memo->toPlainText()).size());
        if (auto *memo = qobject_cast<QTextEdit *>(m_object))
            return int(memoLines(memo->toPlainText()).size());
        if (auto *view = qobject_cast<QAbstractItemView *>(m_object))
            return view->model() ? view->model()->columnCount() : 0;
        return 0;
    }

    // For a memo, an index out of range gives an empty text. For a view the model is used
    // unchecked, so i must be below itemCount, which is 0 when there is no model.
    QString item(int i) const override
    {
        if (auto *view = qobject_cast<QAbstractItemView *>(m_object))
            return view->model()->headerData(i, Qt::Horizontal).toString();
        return memoLines(plainText()).value(i);
    }

    void setItem(int i, const QString &text) override
    {
        if (auto *view = qobject_cast<QAbstractItemView *>(m_object)) {
            view->model()->setHeaderData(i, Qt::Horizontal, text);
            return;
        }
        QStringList lines = memoLines(plainText());
        if (i < 0 || i >= lines.size())
            return;
        lines[i] = text;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(m_object))
            memo->setPlainText(lines.join(QLatin1Char('\n')));
        else if (auto *memo = qobject_cast<QTextEdit *>(m_object))
            memo->setPlainText(lines.join(QLatin1Char('\n')));
    }

private:
    QString plainText() const
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(m_object))
            return memo->toPlainText();
        if (auto *memo = qobject_cast<QTextEdit *>(m_object))
            return memo->toPlainText();
        return QString();
    }

    static QString caption(QObject *o)
    {
        if (auto *button = qobject_cast<QAbstractButton *>(o))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(o))
            return label->text();
        if (auto *group = qobject_cast<QGroupBox *>(o))
            return group->title();
        if (auto *menu = qobject_cast<QMenu *>(o))
            return menu->title();
        if (auto *action = qobject_cast<QAction *>(o))
            return action->text();
        // Comes last because labels, buttons, group boxes and menus are widgets too. A widget of
        // another kind has a caption only if it is a tab page, and then it is the text on the tab.
        if (auto *page = qobject_cast<QWidget *>(o)) {
            int index = -1;
            if (QTabWidget *tabs = tabWidgetOf(page, &index))
                return tabs->tabText(index);
        }
        return QString();
    }

    // Tests the kinds in the same order as caption, so a text is written to the place it was read
    // from. Keep the two in step when adding a kind.
    static void setCaption(QObject *o, const QString &text)
    {
        if (auto *button = qobject_cast<QAbstractButton *>(o))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(o))
            label->setText(text);
        else if (auto *group = qobject_cast<QGroupBox *>(o))
            group->setTitle(text);
        else if (auto *menu = qobject_cast<QMenu *>(o))
            menu->setTitle(text);
        else if (auto *action = qobject_cast<QAction *>(o))
            action->setText(text);
        else if (auto *page = qobject_cast<QWidget *>(o)) {
            int index = -1;
            if (QTabWidget *tabs = tabWidgetOf(page, &index))
                tabs->setTabText(index, text);
        }
    }

    // Becomes null when the object is deleted; texts then read as empty and writing them does
    // nothing.
    QPointer<QObject> m_object;
    QString m_class;
};

// A list view whose rows and columns live in a ListTable; the hint is the view's.
class TableComponent final : public Language::Component
{
public:
    TableComponent(ListTable *table, QObject *view) : m_table(table), m_view(view) { }

    QString name() const override { return m_table->objectName(); }
    QString vclClass() const override { return QStringLiteral("TJvListView"); }
    QString text(Property property) const override
    {
        // Falls back to the table when no view bears its name, so a hint can still be stored and
        // read back.
        return property == Property::Hint ? hintOf(m_view ? m_view.data() : m_table.data()) : QString();
    }
    void setText(Property property, const QString &text) override
    {
        if (property == Property::Hint)
            setHint(m_view ? m_view.data() : m_table.data(), text);
    }
    int itemCount() const override { return m_table->columnCount(); }
    QString item(int i) const override { return m_table->column(i).caption; }
    void setItem(int i, const QString &text) override { m_table->setColumnCaption(i, text); }

private:
    QPointer<ListTable> m_table;
    QPointer<QObject> m_view;
};

// The message table, which stands in the memo MemoGlobalLanguage.
class MessagesComponent final : public Language::Component
{
public:
    // Items go to the message table itself and not into the memo's text; the memo only carries the
    // hint. It may be null, and then the hint reads as empty and is not stored.
    MessagesComponent(MessageTable &messages, QObject *memo) : m_messages(messages), m_memo(memo) { }

    QString name() const override { return kMessageMemo; }
    QString vclClass() const override { return QStringLiteral("TMemo"); }
    QString text(Property property) const override
    {
        return property == Property::Hint && m_memo ? hintOf(m_memo) : QString();
    }
    void setText(Property property, const QString &text) override
    {
        if (property == Property::Hint && m_memo)
            setHint(m_memo, text);
    }
    int itemCount() const override { return int(m_messages.lines().size()); }
    QString item(int i) const override { return m_messages.at(i); }
    void setItem(int i, const QString &text) override { m_messages.setLine(i, text); }

private:
    // A reference, so the table must outlive the component.
    MessageTable &m_messages;
    QPointer<QObject> m_memo;
};

// Whether the object's kind can carry the texts of `vclClass`.
bool fits(QObject *o, const QString &vclClass)
{
    if (vclClass == QLatin1String("TLabel"))
        return qobject_cast<QLabel *>(o);
    if (vclClass == QLatin1String("TGroupBox"))
        return qobject_cast<QGroupBox *>(o);
    if (vclClass == QLatin1String("TTabSheet")) {
        auto *page = qobject_cast<QWidget *>(o);
        int index = -1;
        // True only for the page itself, not for a widget lying on it, as tabWidgetOf returns null
        // for those.
        return page && tabWidgetOf(page, &index);
    }
    if (vclClass == QLatin1String("TMenuItem"))
        return qobject_cast<QMenu *>(o) || qobject_cast<QAction *>(o);
    if (vclClass == QLatin1String("TLabeledEdit"))
        return qobject_cast<QLineEdit *>(o);
    if (vclClass == QLatin1String("TJvOpenDialog"))
        return qobject_cast<OpenDialogComponent *>(o);
    if (vclClass == QLatin1String("TComboBox"))
        return qobject_cast<QComboBox *>(o);
    if (vclClass == QLatin1String("TMemo"))
        return qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o);
    if (vclClass == QLatin1String("TJvListView"))
        return qobject_cast<QAbstractItemView *>(o);
    // TButton, TCheckBox, TRadioButton, TToolButton, TJvImgBtn
    return qobject_cast<QAbstractButton *>(o);
}

} // namespace

QString vclClassOf(const QObject *object)
{
    // A recorded class wins over the name, even when it is an empty string, because isValid asks
    // only whether the property exists.
    const QVariant recorded = object->property(kClassProperty);
    return recorded.isValid() ? recorded.toString() : Language::classFromName(object->objectName());
}

QString hintOf(const QObject *object)
{
    const QVariant hint = object->property(kHintProperty);
    // A hint set to empty text is still valid and is returned as empty, without falling back to
    // the tool tip.
    if (hint.isValid())
        return hint.toString();
    if (auto *widget = qobject_cast<const QWidget *>(object))
        return widget->toolTip();
    // An action with the text "&Drucken" and no tip reports "Drucken". That equals its text
    // without the ampersand, so the hint counts as empty.
    if (auto *action = qobject_cast<const QAction *>(object)) {
        // An action without a tool tip of its own reports its text.
        return action->toolTip() == QString(action->text()).remove(QLatin1Char('&')) ? QString() : action->toolTip();
    }
    return QString();
}

void setHint(QObject *object, const QString &hint)
{
    object->setProperty(kHintProperty, hint);
    // "Speichern|Speichert alle Kontakte" shows "Speichern" as the tip, while hintOf still returns
    // the whole. Without a bar the entire hint is the tip.
    const QString tip = hint.section(QLatin1Char('|'), 0, 0);
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->setToolTip(tip);
        // The page's own tool tip appears over its area, not over its tab, so a tab page passes
        // the tip on to the tab as well.
        int index = -1;
        if (QTabWidget *tabs = tabWidgetOf(widget, &index))
            tabs->setTabToolTip(index, tip);
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        action->setToolTip(tip);
    }
}

// Neither pointer is owned, and both must outlive the adapter. A null message table means this
// window has no messages to offer.
WindowAdapter::WindowAdapter(QWidget *window, MessageTable *messages) : m_window(window), m_messages(messages)
{
}

QString WindowAdapter::name() const
{
    return m_window->objectName();
}

QString WindowAdapter::caption() const
{
    return m_window->windowTitle();
}

void WindowAdapter::setCaption(const QString &caption)
{
    m_window->setWindowTitle(caption);
}

// Works in two passes, because a table and its view share one name and may stand in either order
// in the tree. The first pass gathers the names, the second builds the components in creation
// order. Objects without a name are left out, since a language key could not address them.
std::vector<std::unique_ptr<Language::Component>> WindowAdapter::components()
{
    QList<QObject *> objects;
    collect(m_window, objects);

    QSet<QString> tableNames;
    QHash<QString, QObject *> viewsByName;
    for (QObject *o : objects) {
        if (qobject_cast<ListTable *>(o))
            tableNames.insert(o->objectName());
        else if (qobject_cast<QAbstractItemView *>(o) && !o->objectName().isEmpty())
            viewsByName.insert(o->objectName(), o);
    }

    std::vector<std::unique_ptr<Language::Component>> result;
    bool messagesPlaced = false;
    for (QObject *o : objects) {
        const QString name = o->objectName();
        if (name.isEmpty())
            continue;
        if (m_messages && name == kMessageMemo) {
            // Only the first memo of this name stands for the messages; a further one is skipped
            // and does not become an ordinary memo either.
            if (!messagesPlaced)
                result.push_back(std::make_unique<MessagesComponent>(*m_messages, o));
            messagesPlaced = true;
            continue;
        }
        if (auto *table = qobject_cast<ListTable *>(o)) {
            // With no view of that name, value gives null and the component works on the table
            // alone. A table of any other class is left out altogether.
            if (vclClassOf(o) == QLatin1String("TJvListView"))
                result.push_back(std::make_unique<TableComponent>(table, viewsByName.value(name)));
            continue;
        }
        if (qobject_cast<QAbstractItemView *>(o) && tableNames.contains(name))
            continue; // its table stands for it
        const QString cls = vclClassOf(o);
        // Drops objects whose class has no language keys, and those whose name suggests a class
        // their real type does not match.
        if (!Language::keysOf(cls) || !fits(o, cls))
            continue;
        result.push_back(std::make_unique<ObjectComponent>(o, cls));
    }
    // Without a memo in the window the messages are still offered, at the end of the list, so they
    // can be translated all the same.
    if (m_messages && !messagesPlaced)
        result.push_back(std::make_unique<MessagesComponent>(*m_messages, nullptr));
    return result;
}

} // namespace LanguageWidgets
