#pragma once

#include <QGroupBox>

#include "editor/model/tables/exchange.hpp"

class QRadioButton;

// The two choices that the export and the import have in common.
namespace vumo::editor {

/// A titled pair of radio buttons.
class TChoiceBox : public QGroupBox {
public:
    TChoiceBox(const QString& title, const QString& first, const QString& second, bool secondChosen);

    void OnChange(std::function<void()> handler);

protected:
    bool SecondChosen() const;

private:
    QRadioButton* FSecond;
};

class TDataFormatBox : public TChoiceBox {
public:
    explicit TDataFormatBox(TExportFileFormats format)
        : TChoiceBox("Data Format", "Damper List", "Component List", format == effComponents) {}

    TExportFileFormats Format() const { return SecondChosen() ? effComponents : effDampers; }
};

class TFileFormatBox : public TChoiceBox {
public:
    TFileFormatBox() : TChoiceBox("File Format", "Tab Separated Text", "Comma Separated Text", false) {}

    QChar Separator() const { return SecondChosen() ? CommaSeparator : TabSeparator; }
};

} // namespace vumo::editor
