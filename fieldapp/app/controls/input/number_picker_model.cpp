#include "fieldapp/app/controls/input/number_picker_model.hpp"

#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {

void NumberPickerModel::componentComplete() {
    showError_ = !hideInitialError_ && hasError();
    emit changed();
}

void NumberPickerModel::setNumbers(const QList<int>& numbers) {
    if (numbers != numbers_) {
        numbers_ = numbers;
        emit numbersChanged();
        judge();
    }
}

void NumberPickerModel::setDisabledNumbers(const QList<int>& numbers) {
    if (numbers != disabledNumbers_) {
        disabledNumbers_ = numbers;
        emit numbersChanged();
        judge();
    }
}

void NumberPickerModel::setSelectedNumber(int number) {
    if (number != selectedNumber_) {
        selectedNumber_ = number;
        revert();
        emit changed();
    }
}

QString NumberPickerModel::label(int number) {
    return number == noNumber ? QString() : QString::fromStdString(intToAddressStrPart(number));
}

void NumberPickerModel::edit(const QString& text) {
    text_ = text;
    emit changed();
}

void NumberPickerModel::choose(int number) {
    edit(label(number));
    emit reported(number);
    submit();
}

void NumberPickerModel::submit() {
    if (hasError()) {
        judge();
        emit refused();
    } else {
        emit accepted();
    }
}

void NumberPickerModel::enter() {
    submit();
    emit reported(number());
    emit enterPressed();
}

void NumberPickerModel::commit() {
    text_ = label(number());
    judge();
    emit reported(number());
}

void NumberPickerModel::revert() {
    if (text_ != label(selectedNumber_)) {
        text_ = label(selectedNumber_);
        judge();
        emit textReplaced();
    }
}

bool NumberPickerModel::hasError() const {
    return enabled_ && (!numbers_.contains(number()) || disabledNumbers_.contains(number()));
}

void NumberPickerModel::judge() {
    showError_ = hasError();
    emit changed();
}

} // namespace vumo::field
