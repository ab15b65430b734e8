#include "fieldapp/app/controls/setup/connection/ping_model.hpp"

#include <QRegularExpression>

#include "fieldapp/app/input/text_formatters.hpp"
#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::milliseconds fadeOutTime{5000};

void stop(QProcess& process) {
    const QSignalBlocker quiet(process);
    process.kill();
    process.waitForFinished();
}

} // namespace

PingModel::~PingModel() {
    stop(pingProcess_);
}

void PingModel::start() {
    follow(app().connectionForm);
    // "Network is unreachable" and its like are written to standard error.
    pingProcess_.setProcessChannelMode(QProcess::MergedChannels);
    connect(&pingProcess_, &QProcess::readyRead, this, &PingModel::readOutput);
    connect(&pingProcess_, &QProcess::finished, this, &PingModel::finish);
    connect(&pingProcess_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            pingOutput_ = "Could not start ping: " + pingProcess_.errorString();
            finish();
        }
    });
}

int PingModel::fadeOutDuration() {
    return fadeOutTime.count();
}

QString PingModel::ipAddress() const {
    return QString::fromStdString(app().connectionForm.ipAddress().value_or(""));
}

QString PingModel::buttonText() const {
    return isPinging_ ? "Cancel Ping" : "Ping IP";
}

bool PingModel::buttonIsEnabled() const {
    return isPinging_ || ipAddressValidator(ipAddress()).isEmpty();
}

QString PingModel::buttonTooltip() const {
    if (isPinging_) {
        return {};
    }
    return buttonIsEnabled() ? "Send test messages to configured IP address" : ipAddressValidator(ipAddress());
}

void PingModel::pressButton() {
    if (isPinging_) {
        cancelPing();
    } else if (buttonIsEnabled()) {
        startPing();
    }
}

void PingModel::setHoveringOutput(bool isHovering) {
    isHoveringPingOutput_ = isHovering;
    updateFade();
}

void PingModel::startPing() {
    pingOutput_.clear();
    isPinging_ = true;
    updateFade();
    // Without a count the program would never end.
    pingProcess_.start("ping", {"-c", "4", cleanIpAddress(ipAddress())}, QIODevice::ReadOnly);
}

void PingModel::cancelPing() {
    stop(pingProcess_);
    pingOutput_.clear();
    finish();
}

void PingModel::readOutput() {
    static const QRegularExpression leadingSpace("^\\s+");
    pingOutput_ += QString::fromLatin1(pingProcess_.readAll());
    pingOutput_.remove(leadingSpace);
    emit changed();
}

void PingModel::finish() {
    isPinging_ = false;
    updateFade();
}

void PingModel::updateFade() {
    if (isPinging_ || isHoveringPingOutput_ || pingOutput_.isEmpty()) {
        fadeOutTimer_.reset();
    } else if (!fadeOutTimer_) {
        fadeOutTimer_ = clock().after(fadeOutTime, [this] {
            pingOutput_.clear();
            updateFade();
        });
    }
    emit changed();
}

} // namespace vumo::field
