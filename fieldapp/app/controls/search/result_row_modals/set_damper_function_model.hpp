#pragma once

#include <QStringList>
#include <optional>

#include "fieldapp/app/controls/search/result_row_modals/row_modal_model.hpp"

namespace vumo::field {

enum class SetDamperFunctionStatus { unsubmitted, submitting, notAppliedError, submitError };

/// Sets a module's damper function by one choice among those that it supports.
class SetDamperFunctionModel : public vumo::field::RowModalModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)
    /// Among the labels; -1 for none.
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY changed)

public:
    QStringList labels() const;
    int chosenIndex() const;
    bool isBusy() const override { return status_ == SetDamperFunctionStatus::submitting; }

    Q_INVOKABLE void submit(int index);

signals:
    void labelsChanged();

private:
    void open(const FoundSearchResult& module) override;
    StatusLine statusLine() const override;
    void setStatus(SetDamperFunctionStatus status);
    bool hasFailed() const;

    QList<DamperFunction> damperFunctions_;
    std::optional<DamperFunction> damperFunction_;
    SetDamperFunctionStatus status_ = SetDamperFunctionStatus::unsubmitted;
    /// Goes with `submitError`.
    VumoCommunicationError error_{};
    bool followsRow_ = false;
    /// Goes with `submitError`, where a module of another type answered in the row's place and nothing was written.
    std::optional<OtherTypeAnswering> otherType_;
};

} // namespace vumo::field
