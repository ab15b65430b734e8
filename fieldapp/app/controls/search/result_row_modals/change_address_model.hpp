#pragma once

#include <QList>
#include <map>
#include <optional>
#include <set>

#include "fieldapp/app/controls/input/address_picker/address_picker_model.hpp"
#include "fieldapp/app/controls/search/result_row_modals/row_modal_model.hpp"

namespace vumo::field {

enum class ChangeAddressStatus {
    unsubmitted,
    checkingDoubleAddress,
    modifyingAddress,
    doubleAddressError,
    modifyError
};

/// Moves a module to another address, after making sure that no other module answers there.
class ChangeAddressModel : public vumo::field::RowModalModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int newGroupAddress READ newGroupAddress WRITE setNewGroupAddress NOTIFY changed)
    Q_PROPERTY(int newStationAddress READ newStationAddress WRITE setNewStationAddress NOTIFY changed)
    Q_PROPERTY(bool groupAddressEnabled READ groupAddressEnabled NOTIFY changed)
    /// Of the chosen group: those that are reserved, and those that were taken when the modal opened.
    Q_PROPERTY(QList<int> disabledStationAddresses READ disabledStationAddresses NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)

public:
    int newGroupAddress() const { return newAddress_.group; }
    int newStationAddress() const { return newAddress_.station; }
    bool groupAddressEnabled() const { return groupAddressEnabled_; }
    QList<int> disabledStationAddresses() const;
    bool canApply() const;
    bool isBusy() const override;

    void setNewGroupAddress(int group);
    void setNewStationAddress(int station);

    /// Does nothing unless `canApply`.
    Q_INVOKABLE void submit();

private:
    void open(const FoundSearchResult& module) override;
    StatusLine statusLine() const override;

    QString addressError() const;
    /// Whether the module holds a word otherwise than it was sent. The next move writes it again, with its address,
    /// which may then be the one where the module answers.
    bool holdsWordOtherwise() const;
    /// After a failure: where the module went, and why.
    StatusLine movedLine() const;
    /// Why the module was not moved to the address chosen.
    StatusLine refusedLine() const;
    void edit(Address address);
    /// A module answers at the address chosen: it is another one where this one still answers where it is.
    void askWhereItIs();
    void moveModule();
    void setStatus(ChangeAddressStatus status, std::optional<VumoCommunicationError> error = {});

    /// Where the module answers, as far as the last command found.
    Address presentAddress_;
    /// Of the last move: where the module was, and where it was to go.
    Address startAddress_;
    Address submittedAddress_;
    bool isAnswering_ = true;
    /// Whether after the last move nothing answered on the serial line, as on a shorted bus.
    bool lineSilent_ = false;
    /// Of the last move: the type that answered where the row's module was, when it was another.
    std::optional<VumoDeviceType> otherType_;
    /// The row's type when the modal opened.
    std::optional<VumoDeviceType> presumedType_;
    /// Whether the last move ended with the module not asked where it may be.
    bool wasUnchecked_ = false;
    /// Once a module was found at the address chosen: whether this one answers where it is.
    std::optional<BusResult<bool>> answersWhereItIs_;
    /// Either part may be `noNumber`.
    Address newAddress_{noNumber, noNumber};
    bool groupAddressEnabled_ = true;
    std::map<int, std::set<int>> existingAddresses_;
    bool edited_ = false;
    ChangeAddressStatus status_ = ChangeAddressStatus::unsubmitted;
    std::optional<VumoCommunicationError> error_;
};

} // namespace vumo::field
