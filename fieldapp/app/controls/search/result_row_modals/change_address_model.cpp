#include "fieldapp/app/controls/search/result_row_modals/change_address_model.hpp"

#include <utility>

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

/// "Double addressing" for `doubleAddressing`.
QString wordsOf(VumoCommunicationError error) {
    QString words;
    for (const QChar letter : QString::fromStdString(toString(error)).section('.', -1)) {
        if (letter.isUpper()) {
            words += ' ';
        }
        words += words.isEmpty() ? letter.toUpper() : letter.toLower();
    }
    return words;
}

QString addressText(Address address) {
    return QString::fromStdString(toAddressStr(address, true));
}

} // namespace

using enum ChangeAddressStatus;

void ChangeAddressModel::open(const FoundSearchResult& module) {
    presentAddress_ = module.moduleIdentifier.address();
    newAddress_ = presentAddress_;
    groupAddressEnabled_ = isGroupCompatible(module.moduleIdentifier.presumedType());
    presumedType_ = module.moduleIdentifier.presumedType();
    existingAddresses_ = state().foundVumoAddresses();
}

QList<int> ChangeAddressModel::disabledStationAddresses() const {
    const bool allGroupsEnabled = app().settings.allGroupsEnabled();
    auto stations = allGroupsEnabled ? QList<int>() : AddressPickerModel::reservedStations(newAddress_.group);
    if (const auto taken = existingAddresses_.find(newAddress_.group); taken != existingAddresses_.end()) {
        stations.append(QList<int>(taken->second.begin(), taken->second.end()));
    }
    return stations;
}

bool ChangeAddressModel::isBusy() const {
    return status_ == checkingDoubleAddress || status_ == modifyingAddress;
}

bool ChangeAddressModel::canApply() const {
    return !isBusy() && status_ != doubleAddressError && addressError().isEmpty();
}

QString ChangeAddressModel::addressError() const {
    const auto error = getAddressError(fromPickerNumber(newAddress_.group), fromPickerNumber(newAddress_.station),
                                       app().settings.allGroupsEnabled());
    return error.isEmpty() && newAddress_ == presentAddress_ && !holdsWordOtherwise()
               ? "* Module already has this address"
               : error;
}

bool ChangeAddressModel::holdsWordOtherwise() const {
    return !state().meantWordsAt(presentAddress_).empty();
}

void ChangeAddressModel::setNewGroupAddress(int group) {
    if (groupAddressEnabled_) {
        edit({group, newAddress_.station});
    }
}

void ChangeAddressModel::setNewStationAddress(int station) {
    edit({newAddress_.group, station});
}

void ChangeAddressModel::edit(Address address) {
    if (!isBusy() && std::exchange(newAddress_, address) != address) {
        edited_ = true;
        setStatus(unsubmitted);
    }
}

RowModalModel::StatusLine ChangeAddressModel::movedLine() const {
    const auto reason = wordsOf(error_.value_or(VumoCommunicationError::invalidValue));
    if (otherType_) {
        return {Failure, otherTypeAnsweringText("Not moved", presentAddress_, *otherType_, presumedType_, "\n")};
    }
    if (lineSilent_) {
        // Then its silence says nothing of the module, which may still be where it was last seen.
        const auto why = busFaultText(VumoCommunicationError::silent, BusLink::serialAdapter);
        return {Failure, "Failed to change address:\n" + why +
                             (presentAddress_ == startAddress_ ? QString()
                                                               : ";\nlast moved to " + addressText(presentAddress_))};
    }
    if (!isAnswering_) {
        const auto moved = addressText(presentAddress_);
        if (!isModulesAnswer(error_.value_or(VumoCommunicationError::silent))) {
            // It may well answer where it went: it could only not be asked there.
            const auto unchecked = "where it answers could not be checked: " +
                                   shortErrorText(*error_, busLinkOf(controller().connectionConfig()));
            return {Failure, "Failed to change address:\n" + (presentAddress_ == startAddress_
                                                                  ? unchecked
                                                                  : "last moved to " + moved + ", but " + unchecked)};
        }
        return {Failure, "Failed to change address:\nNo answer, last moved to " + moved};
    }
    if (error_ == VumoCommunicationError::doubleAddressing) {
        // The row is marked as a double address meanwhile, until one module alone answers there.
        const auto at = addressText(presentAddress_);
        if (presentAddress_ == startAddress_) {
            return {Failure, "Failed to change address:\nanother module answers at " + at + " as well"};
        }
        return {Failure, "Moved to " + at +
                             (presentAddress_ == submittedAddress_ ? QString()
                                                                   : " in place of " + addressText(submittedAddress_)) +
                             ",\nbut another module answers there as well"};
    }
    if (presentAddress_ == submittedAddress_) {
        // The module answered a write with a word other than the one written, and yet answers at the new address.
        if (error_ == VumoCommunicationError::invalidValue) {
            return {Warning, "Moved to " + addressText(presentAddress_) +
                                 ", where it answers,\nbut it holds another value than the one written"};
        }
        return {Warning, "Moved to " + addressText(presentAddress_) + ", not confirmed:\n" + reason};
    }
    if (presentAddress_ != startAddress_) {
        if (error_ == VumoCommunicationError::invalidValue) {
            return {Failure, "Failed to change address:\nit took " + addressText(presentAddress_) + " in place of " +
                                 addressText(submittedAddress_) + ", and answers there"};
        }
        return {Failure, "Failed to change address:\n" + reason + ", now at " + addressText(presentAddress_)};
    }
    return {Failure, "Failed to change address:\n" + reason};
}

RowModalModel::StatusLine ChangeAddressModel::refusedLine() const {
    if (error_) {
        return {Failure, "Double addressing error:\n" + wordsOf(*error_)};
    }
    if (!answersWhereItIs_ || answersWhereItIs_ == true) {
        return {Failure, "Double addressing error:\nAnother module has this address"};
    }
    const auto taken = "Not moved: a module answers at " + addressText(newAddress_);
    const auto present = addressText(presentAddress_);
    if (!answersWhereItIs_->has_value()) {
        return {Failure, taken + ";\nwhether this one still answers at " + present + "\ncould not be checked: " +
                             shortErrorText(answersWhereItIs_->error(), busLinkOf(controller().connectionConfig()))};
    }
    // Then the module found there may be this one, which nothing tells apart from another.
    return {Failure, taken + ",\nand this one no longer answers at " + present +
                         ".\nIt may be this module, moved there by " +
                         (wasUnchecked_ ? "the change\nthat could not be checked." : "an earlier change.") +
                         "\nA search shows where it answers."};
}

RowModalModel::StatusLine ChangeAddressModel::statusLine() const {
    // Until the address is edited again, what happened on the bus matters more than the address now being taken.
    if (const auto error = addressError(); status_ != modifyError && edited_ && !error.isEmpty()) {
        return {InputError, error};
    }
    switch (status_) {
    case unsubmitted:
        return edited_ && newAddress_ != presentAddress_ && state().hasResultWithAddress(newAddress_)
                   ? StatusLine{Warning, "Address exists in search results"}
                   : StatusLine{};
    case checkingDoubleAddress:
        return {Busy, "Checking for double addressing"};
    case modifyingAddress:
        return {Busy, "Changing address"};
    case doubleAddressError:
        return refusedLine();
    case modifyError:
        return movedLine();
    }
    std::unreachable();
}

void ChangeAddressModel::submit() {
    if (!isShown() || !canApply()) {
        return;
    }
    if (newAddress_ == presentAddress_) {
        // The word meant is written again where the module answers. Were another module to answer there as well,
        // the write's echo would not come back clean.
        moveModule();
        return;
    }
    answersWhereItIs_.reset();
    setStatus(checkingDoubleAddress);
    controller().moduleExists(ModuleIdentifier::at(newAddress_), this, [this](BusResult<bool> exists) {
        if (!isShown()) {
            return;
        }
        if (!exists) {
            setStatus(doubleAddressError, exists.error());
        } else if (*exists) {
            askWhereItIs();
        } else {
            moveModule();
        }
    });
}

void ChangeAddressModel::askWhereItIs() {
    controller().moduleExists(ModuleIdentifier::at(presentAddress_), this, [this](BusResult<bool> answers) {
        if (isShown()) {
            answersWhereItIs_ = answers;
            setStatus(doubleAddressError);
        }
    });
}

void ChangeAddressModel::moveModule() {
    setStatus(modifyingAddress);
    startAddress_ = presentAddress_;
    submittedAddress_ = newAddress_;
    const auto id = searchResultId();
    // Taken before the row moves, so that the user can work down the list as it stands.
    const RowId next = table()->nextRowToFocus(id.value);

    // The row is marked also when the modal has been closed by then, so the answer belongs to the table.
    auto done = [modal = QPointer(this), table = table(), id, next](const AddressChangeOutcome& outcome) {
        table->setMovedModule({id.value, table->clock().now()});
        if (!modal || !modal->isShown()) {
            return;
        }
        modal->presentAddress_ = outcome.address;
        modal->isAnswering_ = outcome.isAnswering;
        modal->lineSilent_ = outcome.lineSilent;
        modal->otherType_ = outcome.otherType;
        modal->wasUnchecked_ = !outcome.isAnswering && outcome.error && !isModulesAnswer(*outcome.error);
        if (outcome.error) {
            modal->setStatus(modifyError, outcome.error);
        } else {
            modal->close();
            table->setFocusedRow(next);
        }
    };
    controller().modifyResultAddress(id, newAddress_.group, newAddress_.station, table(), std::move(done));
}

void ChangeAddressModel::setStatus(ChangeAddressStatus status, std::optional<VumoCommunicationError> error) {
    status_ = status;
    error_ = error;
    emit changed();
}

} // namespace vumo::field
