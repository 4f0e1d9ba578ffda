#pragma once

#include "config/colortext.h"

#include <QComboBox>

// A drop-down list of colours as the settings hold them (blue-green-red values): a custom entry
// first (choosing it opens the colour dialog), then the form library's 16 standard and 4
// extended colours, each shown with its swatch and name.
class ColorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget *parent = nullptr);

    ColorText::Color selected() const;
    // Selects the matching entry, or puts a colour that has none into the custom entry.
    void setSelected(ColorText::Color color);

    static constexpr int kCustomIndex = 0;

private:
    void setCustomColor(ColorText::Color color);
    void chooseCustomColor();

    int m_lastIndex = -1;
};
