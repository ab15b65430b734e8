#pragma once

#include <optional>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Which phase of sequential addressing the picture and the text explain.
class SeqAddrInfoModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(InfoStatus infoStatus READ infoStatus NOTIFY changed)
    /// Marked up with bold parts. It holds nothing but our own words and numbers.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    /// What the module that was announced last has taken: "00:05".
    Q_PROPERTY(QString takenAddress MEMBER takenAddress_ NOTIFY changed)

public:
    enum InfoStatus { AddressingStart, ModuleAddressed, Waiting, NotAddressing };
    Q_ENUM(InfoStatus)

    InfoStatus infoStatus() const { return infoStatus_; }
    QString text() const;

signals:
    /// Also when one addressed module follows another, so that the animation can start again.
    void phaseStarted();

private:
    void start() override;
    bool isOngoing() const;
    InfoStatus restingStatus() const;
    void handleVumoState();
    void enter(InfoStatus status);

    InfoStatus infoStatus_ = NotAddressing;
    std::optional<TimeStamp> lastAddressedTime_;
    QString takenAddress_;
    Clock::Timer infoTimer_;
};

} // namespace vumo::field
