/*
 * Moves texts between an INI language file and the program's windows, in both directions. A fixed
 * table maps a component's class name to key suffixes and properties; apply() and writeOutput()
 * both walk windows, then their components, through this table and itemKey(), so a written file is
 * read back under the same keys. The program texts follow the windows in a section of their own. A
 * std::exception is caught and logged at the level where it arises, and the walk goes on with the
 * next item. chosenProgramTexts() reuses apply() without windows.
 */
#include "config/languagefile.h"

#include "config/configrules.h"
#include "config/inifile.h"
#include "config/programtexts.h"

#include <QHash>

#include <exception>

namespace Language {

namespace {

const QString kCaption = QStringLiteral(".Caption");
const QString kHint = QStringLiteral(".Hint");

// A class that is not entered here is passed over by reading and writing alike, since both start
// from keysOf(). The order inside each property list is the order of the keys in a written file.
QHash<QString, ClassKeys> buildClassTable()
{
    const ClassKeys captionAndHint{{{kCaption, Property::Caption}, {kHint, Property::Hint}}, Items::None};
    QHash<QString, ClassKeys> table;
    for (const char *cls : {"TButton", "TLabel", "TCheckBox", "TGroupBox", "TTabSheet", "TToolButton", "TRadioButton",
                            "TJvImgBtn", "TMenuItem"})
        table.insert(QLatin1String(cls), captionAndHint);
    table.insert(QStringLiteral("TLabeledEdit"),
                 {{{QStringLiteral(".EditLabel.Caption"), Property::EditLabelCaption},
                   {QStringLiteral(".EditLabel.Hint"), Property::EditLabelHint}},
                  Items::None});
    table.insert(
        QStringLiteral("TJvOpenDialog"),
        {{{QStringLiteral(".Title"), Property::Title}, {QStringLiteral(".Filter"), Property::Filter}}, Items::None});
    table.insert(QStringLiteral("TComboBox"), {{{kHint, Property::Hint}}, Items::None});
    table.insert(QStringLiteral("TMemo"), {{{kHint, Property::Hint}}, Items::Lines});
    table.insert(QStringLiteral("TJvListView"), {{{kHint, Property::Hint}}, Items::Columns});
    return table;
}

const QHash<QString, ClassKeys> &classTable()
{
    // Built on the first call and not changed afterwards, so the pointers keysOf() hands out into
    // it stay valid until the program exits.
    static const QHash<QString, ClassKeys> table = buildClassTable();
    return table;
}

void applyComponent(const IniSection &section, Component &component)
{
    const ClassKeys *keys = keysOf(component.vclClass());
    if (!keys)
        return;
    const QString name = component.name();
    for (const auto &[suffix, property] : keys->properties) {
        const QString key = name + suffix;
        // The hasKey() test keeps the present text when the file has no such key, instead of
        // overwriting it with an empty one.
        if (section.hasKey(key))
            component.setText(property, section.value(key));
    }
    if (keys->items == Items::None)
        return;
    // The first missing index ends the list, so keys after a gap are not reached. With a memo of
    // two lines and keys Lines[0] to Lines[3], 0 and 1 are set, 2 and 3 are passed over, and the
    // missing Lines[4] ends the loop.
    for (int i = 0;; ++i) {
        const QString key = itemKey(name, keys->items, i);
        if (!section.hasKey(key))
            break;
        if (i >= component.itemCount()) {
            if (keys->items == Items::Columns)
                break;
            continue;
        }
        component.setItem(i, section.value(key));
    }
}

void writeComponent(IniFile &file, const QString &section, Component &component)
{
    const ClassKeys *keys = keysOf(component.vclClass());
    if (!keys)
        return;
    const QString name = component.name();
    for (const auto &[suffix, property] : keys->properties) {
        const QString text = component.text(property);
        // An empty text gets no key, so applying the written file later leaves that property as it
        // then stands.
        if (!text.isEmpty())
            file.setValue(section, name + suffix, text);
    }
    if (keys->items == Items::None)
        return;
    const int count = component.itemCount();
    for (int i = 0; i < count; ++i)
        file.setValue(section, itemKey(name, keys->items, i), component.item(i));
}

void applyProgramTexts(const IniFile &file, ProgramTexts &texts)
{
    const IniSection section = file.section(QLatin1String(ProgramTexts::kSection));
    for (int i = 0; i < ProgramTexts::kCount; ++i) {
        // The cast is valid for each i because the enumerators of ProgramText run from 0 to kCount
        // - 1 without gaps.
        const auto text = ProgramText(i);
        const QString key = ProgramTexts::key(text);
        if (section.hasKey(key))
            texts.setText(text, ProgramTexts::fromFileForm(section.value(key)));
    }
}

void writeProgramTexts(IniFile &file, const ProgramTexts &texts)
{
    const QString section = QLatin1String(ProgramTexts::kSection);
    for (int i = 0; i < ProgramTexts::kCount; ++i) {
        const auto text = ProgramText(i);
        file.setValue(section, ProgramTexts::key(text), ProgramTexts::toFileForm(texts[text]));
    }
}

} // namespace

const ClassKeys *keysOf(const QString &vclClass)
{
    // The lookup is exact and case-sensitive; an empty class name, as classFromName() may return,
    // finds no entry and gives nullptr.
    const auto it = classTable().constFind(vclClass);
    return it == classTable().constEnd() ? nullptr : &it.value();
}

QString classFromName(const QString &name)
{
    // Longer prefixes first where one prefix starts another ("LabeledEdit" and "Label").
    static const QList<std::pair<QString, QString>> prefixes = {
        {QStringLiteral("LabeledEdit"), QStringLiteral("TLabeledEdit")},
        {QStringLiteral("Label"), QStringLiteral("TLabel")},
        {QStringLiteral("Button"), QStringLiteral("TButton")},
        {QStringLiteral("CheckBox"), QStringLiteral("TCheckBox")},
        {QStringLiteral("GroupBox"), QStringLiteral("TGroupBox")},
        {QStringLiteral("TabSheet"), QStringLiteral("TTabSheet")},
        {QStringLiteral("ToolButton"), QStringLiteral("TToolButton")},
        {QStringLiteral("RadioButton"), QStringLiteral("TRadioButton")},
        {QStringLiteral("JvImgBtn"), QStringLiteral("TJvImgBtn")},
        {QStringLiteral("Menu"), QStringLiteral("TMenuItem")},
        {QStringLiteral("JvOpenDialog"), QStringLiteral("TJvOpenDialog")},
        {QStringLiteral("ComboBox"), QStringLiteral("TComboBox")},
        {QStringLiteral("Memo"), QStringLiteral("TMemo")},
        {QStringLiteral("JvListView"), QStringLiteral("TJvListView")},
    };
    // The first match wins: "LabeledEditX" also starts with "Label", but meets the longer prefix
    // before it and becomes a TLabeledEdit.
    for (const auto &[prefix, cls] : prefixes) {
        if (name.startsWith(prefix))
            return cls;
    }
    return QString();
}

// Anything but Lines gets the column form, so callers must rule out Items::None first, as both do.
// The number is filled into the suffix before the name is joined on, so a percent sign in a name
// is left alone.
QString itemKey(const QString &name, Items items, int i)
{
    if (items == Items::Lines)
        return name + QStringLiteral(".Lines[%1]").arg(i);
    return name + QStringLiteral(".Columns[%1].Caption").arg(i);
}

// Texts set before an error stay set; nothing is rolled back. An error in reading the section, the
// caption or the component list costs the rest of that window.
void apply(const IniFile &file, const std::vector<Window *> &windows, ProgramTexts *texts)
{
    for (Window *window : windows) {
        try {
            const QString name = window->name();
            const IniSection section = file.section(name);
            const QString captionKey = name + kCaption;
            if (section.hasKey(captionKey))
                window->setCaption(section.value(captionKey));
            // The loop owns the component objects through the returned vector and destroys them
            // when it ends, so no pointer to one may be kept.
            for (const auto &component : window->components()) {
                try {
                    applyComponent(section, *component);
                } catch (const std::exception &error) {
                    qWarning("Language file: component skipped: %s", error.what());
                }
            }
        } catch (const std::exception &error) {
            qWarning("Language file: window skipped: %s", error.what());
        }
    }
    if (texts) {
        try {
            applyProgramTexts(file, *texts);
        } catch (const std::exception &error) {
            qWarning("Language file: program texts skipped: %s", error.what());
        }
    }
}

void writeOutput(const QString &path, const std::vector<Window *> &windows, const ProgramTexts *texts)
{
    // The inner handlers deal with errors while gathering; this outer one is left with those from
    // creating the blank file and from save().
    try {
        // Written whole and atomically over the old file: a failed write leaves the old one.
        IniFile file = IniFile::blank(path);
        for (Window *window : windows) {
            try {
                const QString name = window->name();
                file.setValue(name, name + kCaption, window->caption());
                for (const auto &component : window->components()) {
                    try {
                        writeComponent(file, name, *component);
                    } catch (const std::exception &error) {
                        qWarning("Language output: component left out: %s", error.what());
                    }
                }
            } catch (const std::exception &error) {
                qWarning("Language output: window left out: %s", error.what());
            }
        }
        if (texts) {
            try {
                writeProgramTexts(file, *texts);
            } catch (const std::exception &error) {
                qWarning("Language output: program texts left out: %s", error.what());
            }
        }
        // Saving comes last, so the target is replaced once, with all that could be gathered.
        file.save();
    } catch (const std::exception &error) {
        qWarning("Language output %s not written: %s", qPrintable(path), error.what());
    }
}

// The file name is appended to programDir as it is, so programDir must end with a path separator.
ProgramTexts chosenProgramTexts(const QString &configPath, const QString &programDir)
{
    ProgramTexts texts;
    try {
        const bool english = ConfigRules::choosesEnglish(
            IniFile(configPath).value(QStringLiteral("General"), QStringLiteral("Language")));
        // With no windows, only the program texts section is applied. Errors in that section are
        // caught inside apply(); the handler below takes those from opening the two files or
        // choosing the language.
        apply(IniFile(programDir + (english ? kEnglishFile : kGermanFile)), {}, &texts);
    } catch (const std::exception &error) {
        qWarning("Program texts of the language file not read: %s", error.what());
    }
    return texts;
}

} // namespace Language
