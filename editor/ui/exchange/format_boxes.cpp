#include "editor/ui/exchange/format_boxes.hpp"

#include <QRadioButton>
#include <QVBoxLayout>

namespace vumo::editor {

TChoiceBox::TChoiceBox(const QString& title, const QString& first, const QString& second, bool secondChosen)
    : QGroupBox(title), FSecond(new QRadioButton(second)) {
    auto* firstButton = new QRadioButton(first);
    auto* column = new QVBoxLayout(this);
    column->addWidget(firstButton);
    column->addWidget(FSecond);
    (secondChosen ? FSecond : firstButton)->setChecked(true);
}

void TChoiceBox::OnChange(std::function<void()> handler) {
    connect(FSecond, &QRadioButton::toggled, this, std::move(handler));
}

bool TChoiceBox::SecondChosen() const {
    return FSecond->isChecked();
}

} // namespace vumo::editor
