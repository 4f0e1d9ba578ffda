#include "app/widgets/datalistcommands.h"

#include "app/widgets/shellhost.h"
#include "lists/listtable.h"

#include <QAbstractButton>
#include <QWidget>

DataListCommands::DataListCommands(Parts parts) : m_parts(std::move(parts))
{
}

void DataListCommands::load()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    if (!m_parts.dataFile().load(m_parts.loadSteps))
        return;
    host.focusVisibleList();
    host.ButtonGlobalSetButtonsAufClick();
}

void DataListCommands::create()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    if (!m_parts.dataFile().create()) {
        host.closeMainWindow();
        return;
    }
    host.ButtonGlobalSetButtonsAufClick();
    host.focusVisibleList();
}

void DataListCommands::write()
{
    m_parts.dataFile().write();
}

void DataListCommands::save()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    // A save that fails or is refused keeps the list modified, and so the save button and the
    // closing's refusal to drop the changes.
    if (m_parts.dataFile().save() == DataFile::SaveResult::Saved)
        m_parts.saveButton->setEnabled(false);
    host.ButtonGlobalSetButtonsAufClick();
    host.focusVisibleList();
}

void DataListCommands::backup()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    m_parts.dataFile().backup();
    host.ButtonGlobalSetButtonsAufClick();
    host.focusVisibleList();
}

void DataListCommands::restore()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    // The other list keeps its own Modified flag, so the closing may still save it.
    if (m_parts.dataFile().restore() == DataFile::CopyResult::Done)
        host.closeMainWindow();
    host.ButtonGlobalSetButtonsAufClick();
    host.focusVisibleList();
}

void DataListCommands::newRecord()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    if (m_parts.listCommands().newRecord() == ListCommands::Result::Done)
        m_parts.list->setFocus();
    host.ButtonGlobalSetButtonsAufClick();
    m_parts.firstField->setFocus();
}

void DataListCommands::copyRecord()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    // The list takes the focus before the copy, so that a field left now is written into the
    // record copied, and the copy keeps the place its caption sorts it to.
    if (m_parts.table->selectedRow())
        m_parts.list->setFocus();
    const ListCommands::Result result = m_parts.listCommands().copyRecord();
    host.ButtonGlobalSetButtonsAufClick();
    if (result != ListCommands::Result::NoSelection)
        m_parts.firstField->setFocus();
    else if (m_parts.focusListWhenNothingToCopy)
        m_parts.list->setFocus();
}

void DataListCommands::deleteRecord()
{
    ShellHost &host = *m_parts.host;
    host.ButtonGlobalSetButtonsZuClick();
    m_parts.listCommands().deleteRecord();
    host.ButtonGlobalSetButtonsAufClick();
    m_parts.list->setFocus();
}
