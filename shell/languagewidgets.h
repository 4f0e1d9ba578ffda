#pragma once

#include "config/languagefile.h"

#include <QPointer>
#include <QWidget>

class MessageTable;
class QObject;

// The language files' view of the program's windows. Each named object of a window is a
// component of the class recorded in its dynamic property "vclClass", or else of the class its
// name's kind prefix tells (Language::classFromName). Texts map onto Qt as:
//   Caption            button, label, check and radio text; group box title; tab text of a page;
//                      menu title or action text
//   Hint               the whole text in the property "vclHint"; the tool tip shows the part
//                      before a "|"
//   EditLabel.Caption  the text of the QLabel whose buddy is the edit
//   Lines[i]           line i of a plain-text memo; of MemoGlobalLanguage: message [i]
//   Columns[i].Caption the caption of column i of the ListTable child with the list view's name
//                      (else the view model's header)
//   Title, Filter      of an OpenDialogComponent
// Objects of a kind that cannot carry their class's texts are left alone.
namespace LanguageWidgets {

class WindowAdapter final : public Language::Window
{
public:
    // `messages` stands for the memo MemoGlobalLanguage of the main window.
    explicit WindowAdapter(QWidget *window, MessageTable *messages = nullptr);

    QString name() const override;
    QString caption() const override;
    void setCaption(const QString &caption) override;
    std::vector<std::unique_ptr<Language::Component>> components() override;

private:
    QPointer<QWidget> m_window;
    MessageTable *m_messages;
};

// The class a component stands for: its "vclClass" property, else its name's prefix.
QString vclClassOf(const QObject *object);

// The hint of a component as the language files see it, and its setter.
QString hintOf(const QObject *object);
void setHint(QObject *object, const QString &hint);

} // namespace LanguageWidgets
