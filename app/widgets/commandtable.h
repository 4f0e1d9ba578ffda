#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;

// One command that a menu item, tool button or button starts: the object (QAction or
// QAbstractButton) found by its objectName, the view or window that owns the handler, and the
// handler.
struct CommandBinding
{
    QString objectName;
    QObject *owner = nullptr;
    std::function<void()> handler;
};

// Binds `handler` of `owner` as the command of the object named `objectName`.
template<class Owner> CommandBinding command(const char *objectName, Owner *owner, void (Owner::*handler)())
{
    return {QString::fromLatin1(objectName), owner, [owner, handler] { (owner->*handler)(); }};
}

// The menus', tool bar's and buttons' commands as data, connected by one routine. Every command
// runs under Commands::run and first writes the field being typed in into its record: a menu
// item or tool button takes no focus, so its command would otherwise miss what was typed.
class CommandTable
{
public:
    explicit CommandTable(std::function<void()> commitTypedField);

    void add(const QList<CommandBinding> &bindings);
    // Connects every binding to its object among `root` and its children. Each object must exist.
    void connectAll(QObject *root);

    const QList<CommandBinding> &bindings() const { return m_bindings; }

    // Puts `handler` in the place of the named command's: the object, its connection and the
    // commit before the command stay as they are. For tests that probe the wiring.
    void replaceHandler(const QString &objectName, std::function<void()> handler);

private:
    void run(int index) const;

    std::function<void()> m_commitTypedField;
    QList<CommandBinding> m_bindings;
};
