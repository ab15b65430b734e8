#pragma once

#include <optional>

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/window/view_model.hpp"
#include "fieldapp/bus_client/types/communication_error.hpp"

namespace vumo::field {

/// Why a module that answers at the address it took is not known to hold its confirmation, as the rest of a sentence
/// that begins "A module took 00:05, but".
QString unconfirmedText(VumoCommunicationError unconfirmed, BusLink link);

/// Which phase of sequential addressing the picture and the text explain.
class SeqAddrInfoModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(InfoStatus infoStatus READ infoStatus NOTIFY changed)
    /// Marked up with bold parts. It holds nothing but our own words and numbers.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    /// What the module that was announced last has taken: "00:05".
    Q_PROPERTY(QString takenAddress MEMBER takenAddress_ NOTIFY changed)
    /// The addresses of this run that were not offered; empty when there are none.
    Q_PROPERTY(QString skippedText READ skippedText NOTIFY changed)

public:
    /// A module that took an address but does not answer alone there has failed, and one that could not be asked
    /// there is not known to be addressed; no module can take one while the bus is shorted.
    enum InfoStatus { AddressingStart, ModuleAddressed, Waiting, NotAddressing, AddressingFailed, BusShorted };
    Q_ENUM(InfoStatus)

    InfoStatus infoStatus() const { return infoStatus_; }
    QString text() const;
    QString skippedText() const;

signals:
    /// Also when one addressed module follows another, so that the animation can start again.
    void phaseStarted();

private:
    void start() override;
    bool isOngoing() const;
    InfoStatus restingStatus() const;
    /// The bus is shorted, or carries no offer of the run.
    bool carriesNothing() const;
    /// The rest of the sentence that begins "A module took 00:05, but".
    QString failureText() const;
    void handleVumoState();
    void enter(InfoStatus status);

    InfoStatus infoStatus_ = NotAddressing;
    std::optional<TimeStamp> lastAddressedTime_;
    QString takenAddress_;
    /// Why the module announced last is not known to be addressed.
    std::optional<VumoCommunicationError> failure_;
    /// Why the module that answers there could not be told that it took the address.
    std::optional<VumoCommunicationError> unconfirmed_;
    Clock::Timer infoTimer_;
};

} // namespace vumo::field
