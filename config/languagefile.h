#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class IniFile;
class ProgramTexts;

// Language files: one section per window, named after it; the window's caption under
// "<window>.Caption", every other key "<component>.<property path>". Only components of the
// classes in the table below are touched, matched by exact class name.
namespace Language {

// The two language files beside the program.
inline const QString kGermanFile = QStringLiteral("language-german.ini");
inline const QString kEnglishFile = QStringLiteral("language-english.ini");

enum class Property { Caption, Hint, EditLabelCaption, EditLabelHint, Title, Filter };
// Indexed texts: a memo's lines or a list view's column captions.
enum class Items { None, Lines, Columns };

struct ClassKeys
{
    QList<std::pair<QString, Property>> properties; // key suffix (".Caption", ...) and property
    Items items = Items::None;
};

// The keys of a component class, in the order they are applied and written; nullptr for a
// class a language file leaves alone.
const ClassKeys *keysOf(const QString &vclClass);

// The class a component stands for, told by the kind prefix of its name ("ButtonX" is a
// TButton, "LabeledEditX" a TLabeledEdit, ...); empty when the prefix tells none. A component
// whose class differs from its prefix records it itself.
QString classFromName(const QString &name);

// The key of item i: "<name>.Lines[i]" or "<name>.Columns[i].Caption".
QString itemKey(const QString &name, Items items, int i);

// One component as the language files see it.
class Component
{
public:
    virtual ~Component() = default;
    virtual QString name() const = 0;
    virtual QString vclClass() const = 0;
    virtual QString text(Property property) const = 0;
    virtual void setText(Property property, const QString &text) = 0;
    // Lines or columns; a language file replaces existing ones only.
    virtual int itemCount() const { return 0; }
    virtual QString item(int) const { return QString(); }
    virtual void setItem(int, const QString &) { }
};

class Window
{
public:
    virtual ~Window() = default;
    virtual QString name() const = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    // The window's components in creation order.
    virtual std::vector<std::unique_ptr<Component>> components() = 0;
};

// ApplyLanguageFile: sets every text the file gives to the windows, in their order, and then to
// `texts` from the section ProgramTexts (keys of texts the program does not know are ignored).
// Each window and each component is handled on its own: an error skips only it. A key for a
// memo line beyond the memo changes nothing; a key for a column beyond the list ends that list.
void apply(const IniFile &file, const std::vector<Window *> &windows, ProgramTexts *texts = nullptr);

// WriteLanguageOutputFile: writes every window's texts in the same layout into a new file that
// replaces `path` atomically: the caption always, other single texts when not empty, every line
// and column caption; last the section ProgramTexts with every text of `texts`. Errors are
// swallowed; what was gathered before an error is still written. A failed write leaves the old
// file and is logged with the path and the reason.
void writeOutput(const QString &path, const std::vector<Window *> &windows, const ProgramTexts *texts = nullptr);

// The program's own texts as the language file that config.ini chooses sets them, for a notice
// shown before the start-up reads the settings. Nothing is written; a file that cannot be read
// leaves the built-in texts.
ProgramTexts chosenProgramTexts(const QString &configPath, const QString &programDir);

} // namespace Language
