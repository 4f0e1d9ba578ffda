// A language file of the fuzzer's bytes applied to a window of every component class the
// language files know (and the program's own texts), then written out again.
#include "fuzzsupport.h"

#include "config/inifile.h"
#include "config/languagefile.h"
#include "config/programtexts.h"

#include <QMap>

namespace {

using Language::Property;

// Holds the texts and items of one component in memory. It is the lasting state behind the views,
// so what one view sets the next one reads.
class Part final : public Language::Component
{
public:
    Part(QString name, QString cls, int items) : m_name(std::move(name)), m_class(std::move(cls))
    {
        // The items start as "Item 0", "Item 1" and so on. Their number is fixed here, as setItem
        // replaces an item and adds none.
        for (int i = 0; i < items; ++i)
            m_items << QStringLiteral("Item %1").arg(i);
    }
    QString name() const override { return m_name; }
    QString vclClass() const override { return m_class; }
    // A property never set reads as an empty text, and asking for it adds no entry.
    QString text(Property p) const override { return m_texts.value(p); }
    void setText(Property p, const QString &t) override { m_texts[p] = t; }
    int itemCount() const override { return int(m_items.size()); }
    // The index is used as it comes, here and in setItem: it must lie from 0 to itemCount() - 1.
    QString item(int i) const override { return m_items.at(i); }
    void setItem(int i, const QString &t) override { m_items[i] = t; }

private:
    QString m_name;
    QString m_class;
    QMap<Property, QString> m_texts;
    QStringList m_items;
};

// A component of the form, handed out as a fresh view each time as the window adapter does.
class View final : public Language::Component
{
public:
    explicit View(Part &part) : m_part(part) { }
    QString name() const override { return m_part.name(); }
    QString vclClass() const override { return m_part.vclClass(); }
    QString text(Property p) const override { return m_part.text(p); }
    void setText(Property p, const QString &t) override { m_part.setText(p, t); }
    int itemCount() const override { return m_part.itemCount(); }
    QString item(int i) const override { return m_part.item(i); }
    void setItem(int i, const QString &t) override { m_part.setItem(i, t); }

private:
    // Not owned: the part must outlive the view, so a view may not be kept beyond the Form that
    // gave it.
    Part &m_part;
};

// A window holding one component of every class the language files know, and some they leave alone.
class Form final : public Language::Window
{
public:
    Form()
    {
        // Parts added without a number of items have none; the memo, the list view and the combo
        // box get some, so that item texts are covered too.
        const auto add = [&](const char *name, const char *cls, int items = 0) {
            m_parts.push_back(std::make_unique<Part>(QString::fromLatin1(name), QString::fromLatin1(cls), items));
        };
        add("ButtonA", "TButton");
        add("LabelA", "TLabel");
        add("CheckBoxA", "TCheckBox");
        add("GroupBoxA", "TGroupBox");
        add("TabSheetA", "TTabSheet");
        add("RadioButtonA", "TRadioButton");
        add("LabeledEditA", "TLabeledEdit");
        add("MemoA", "TMemo", 3);
        add("JvListViewA", "TJvListView", 4);
        add("OpenDialogA", "TOpenDialog");
        add("BitBtnA", "TBitBtn");
        add("ComboBoxA", "TComboBox", 2);
    }
    QString name() const override { return QStringLiteral("Form1"); }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &c) override { m_caption = c; }
    // The caller owns the views and may drop them after use. Texts set through them stay in the
    // parts, which is how writeOutput, asking for its own views, finds what apply has set.
    std::vector<std::unique_ptr<Language::Component>> components() override
    {
        std::vector<std::unique_ptr<Language::Component>> views;
        for (const auto &part : m_parts)
            views.push_back(std::make_unique<View>(*part));
        return views;
    }

private:
    QString m_caption = QStringLiteral("Pendrel");
    // Held by pointer so that a part keeps its address while the vector grows; the views refer to
    // it directly.
    std::vector<std::unique_ptr<Part>> m_parts;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzSupport::writeFile(QStringLiteral("language.ini"), QByteArrayView(data, qsizetype(size)));
    const IniFile file(path);
    Form form;
    ProgramTexts texts;
    // The list does not own the form, which has to live until both calls below are done.
    const std::vector<Language::Window *> windows{&form};
    Language::apply(file, windows, &texts);
    // Runs after apply on the same window and texts, so it writes out whatever the fuzzer's file
    // has put into them. The output has its own name and leaves the input file as it was.
    Language::writeOutput(FuzzSupport::pathOf(QStringLiteral("Language-Output.ini")), windows, &texts);
    return 0;
}
