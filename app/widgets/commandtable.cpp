/*
 * Connects named actions and buttons to handlers kept in one list. Each connection holds the
 * table's address and a position in m_bindings, not the handler, so the table must stay in place
 * while its objects can fire, and entries must keep their order. Bindings are added before
 * connectAll(); calling it again would connect the earlier ones twice.
 */
#include "app/widgets/commandtable.h"

#include "app/widgets/commands.h"
#include "app/widgets/namedchildren.h"

#include <QAbstractButton>
#include <QAction>

CommandTable::CommandTable(std::function<void()> commitTypedField) : m_commitTypedField(std::move(commitTypedField))
{
}

void CommandTable::add(const QList<CommandBinding> &bindings)
{
    m_bindings += bindings;
}

void CommandTable::connectAll(QObject *root)
{
    const NamedChildren named(*root);
    for (int i = 0; i < m_bindings.size(); ++i) {
        const CommandBinding &binding = m_bindings[i];
        // As the connection's context, the owner ends it when destroyed, so its handler is not
        // called afterwards.
        QObject *context = binding.owner ? binding.owner : root;
        // The handler is looked up at each run, so that a replaced handler takes effect.
        const auto run = [this, i] { this->run(i); };
        if (auto *action = named.find<QAction>(binding.objectName)) {
            QObject::connect(action, &QAction::triggered, context, run);
        } else if (auto *button = named.find<QAbstractButton>(binding.objectName)) {
            QObject::connect(button, &QAbstractButton::clicked, context, run);
        } else {
            Q_ASSERT_X(false, "CommandTable::connectAll", qPrintable(binding.objectName));
            qWarning("No command object named %s", qPrintable(binding.objectName));
        }
    }
}

void CommandTable::replaceHandler(const QString &objectName, std::function<void()> handler)
{
    for (CommandBinding &binding : m_bindings) {
        if (binding.objectName == objectName)
            binding.handler = handler;
    }
}

void CommandTable::run(int index) const
{
    Commands::run([this, index] {
        // Inside the same guarded run as the command: if the commit throws, the handler is skipped
        // and the error is reported.
        if (m_commitTypedField)
            m_commitTypedField();
        m_bindings[index].handler();
    });
}
