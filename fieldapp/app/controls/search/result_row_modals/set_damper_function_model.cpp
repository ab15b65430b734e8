#include "fieldapp/app/controls/search/result_row_modals/set_damper_function_model.hpp"

#include <utility>

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {

using enum SetDamperFunctionStatus;

void SetDamperFunctionModel::open(const FoundSearchResult& module) {
    const auto supported = supportedDamperFunctions(module.device.deviceType, module.device.variant);
    damperFunctions_ = {supported.begin(), supported.end()};
    damperFunction_ = bus::damper_function_from_option(module.device.option);
    emit labelsChanged();
}

int SetDamperFunctionModel::chosenIndex() const {
    auto function = damperFunction_;
    // After a failed write the module may hold either function: the choice is the one that its row is read to hold.
    if (hasFailed()) {
        const auto* module = state().getFoundSearchResult(searchResultId());
        function = module ? bus::damper_function_from_option(module->device.option) : std::nullopt;
    }
    return static_cast<int>(function ? damperFunctions_.indexOf(*function) : -1);
}

bool SetDamperFunctionModel::hasFailed() const {
    return status_ == notAppliedError || status_ == submitError;
}

QStringList SetDamperFunctionModel::labels() const {
    QStringList labels;
    for (const auto function : damperFunctions_) {
        labels.append(damperFunctionName(function));
    }
    return labels;
}

RowModalModel::StatusLine SetDamperFunctionModel::statusLine() const {
    const QString failed = "Failed to set damper function:\n";
    switch (status_) {
    case unsubmitted:
        return {};
    case submitting:
        return {Busy, "Setting damper function"};
    case notAppliedError:
        return {Failure, failed + "Not supported by the module"};
    case submitError:
        if (otherType_) {
            return {Failure, otherTypeAnsweringText("Damper function not set", otherType_->address, otherType_->found,
                                                    otherType_->shown, "\n")};
        }
        return {Failure, failed + shortErrorText(error_, busLinkOf(controller().connectionConfig()))};
    }
    std::unreachable();
}

void SetDamperFunctionModel::submit(int index) {
    if (!isShown() || isBusy()) {
        return;
    }
    damperFunction_ = damperFunctions_.at(index);
    setStatus(submitting);
    otherType_.reset();
    // The answer comes after the state has noted a module of another type in the row's place.
    const auto before = state().otherTypeAnsweringTime();
    controller().setDamperFunction(searchResultId(), *damperFunction_, this, [this, before](BusResult<bool> applied) {
        const auto& found = state().otherTypeAnswering();
        if (state().otherTypeAnsweringTime() != before && found && found->command == RowCommand::damperFunction &&
            found->row == searchResultId()) {
            otherType_ = found;
        }
        if (!applied) {
            error_ = applied.error();
            setStatus(submitError);
        } else if (*applied) {
            close();
        } else {
            setStatus(notAppliedError);
        }
    });
}

void SetDamperFunctionModel::setStatus(SetDamperFunctionStatus status) {
    status_ = status;
    // The row is read again after a failure.
    if (hasFailed() && !std::exchange(followsRow_, true)) {
        followVumoState();
    }
    emit changed();
}

} // namespace vumo::field
