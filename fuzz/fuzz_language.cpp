// A language file of the fuzzer's bytes applied to a window of every component class the
// language files know (and the program's own texts), then written out again.
#include "fuzzsupport.h"

#include "config/inifile.h"
#include "config/languagefile.h"
#include "config/programtexts.h"

#include <QMap>

namespace {

using Language::Property;

class Part final : public Language::Component
{
public:
    Part(QString name, QString cls, int items) : m_name(std::move(name)), m_class(std::move(cls))
    {
        for (int i = 0; i < items; ++i)
            m_items << QStringLiteral("Item %1").arg(i);
    }
    QString name() const override { return m_name; }
    QString vclClass() const override { return m_class; }
    QString text(Property p) const override { return m_texts.value(p); }
    void setText(Property p, const QString &t) override { m_texts[p] = t; }
    int itemCount() const override { return int(m_items.size()); }
    QString item(int i) const override { return m_items.at(i); }
    void setItem(int i, const QString &t) override { m_items[i] = t; }

private:
    QString m_name;
    QString m_class;
    QMap<Property, QString> m_texts;
    QStringList m_items;
};

class Form final : public Language::Window
{
public:
    QString name() const override { return QStringLiteral("Form1"); }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &c) override { m_caption = c; }
    std::vector<std::unique_ptr<Language::Component>> components() override
    {
        std::vector<std::unique_ptr<Language::Component>> parts;
        const auto add = [&](const char *name, const char *cls, int items = 0) {
            parts.push_back(std::make_unique<Part>(QString::fromLatin1(name), QString::fromLatin1(cls), items));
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
        return parts;
    }

private:
    QString m_caption = QStringLiteral("Pendrel");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzSupport::writeFile(QStringLiteral("language.ini"), QByteArrayView(data, qsizetype(size)));
    const IniFile file(path);
    Form form;
    ProgramTexts texts;
    const std::vector<Language::Window *> windows{&form};
    Language::apply(file, windows, &texts);
    Language::writeOutput(FuzzSupport::pathOf(QStringLiteral("Language-Output.ini")), windows, &texts);
    return 0;
}
