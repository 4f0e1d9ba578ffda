#include "config/formplacement.h"

#include "config/configrules.h"
#include "config/inifile.h"

namespace {
const QString kSection = QStringLiteral("FormPlacement");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
} // namespace

namespace FormPlacement {

std::optional<Rect> read(const QString &path)
{
    const IniSection s = IniFile(path).section(kSection);
    const auto left = ConfigRules::toInt(s.value(kLeft));
    const auto top = ConfigRules::toInt(s.value(kTop));
    const auto width = ConfigRules::toInt(s.value(kWidth));
    const auto height = ConfigRules::toInt(s.value(kHeight));
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return Rect{*left, *top, *width, *height};
}

void write(const QString &path, const Rect &rect)
{
    IniFile file(path);
    file.setValue(kSection, kLeft, QString::number(rect.left));
    file.setValue(kSection, kTop, QString::number(rect.top));
    file.setValue(kSection, kWidth, QString::number(rect.width));
    file.setValue(kSection, kHeight, QString::number(rect.height));
    file.save();
}

} // namespace FormPlacement
