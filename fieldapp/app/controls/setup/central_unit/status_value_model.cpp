#include "fieldapp/app/controls/setup/central_unit/status_value_model.hpp"

#include <QDateTime>
#include <algorithm>
#include <utility>

#include "fieldapp/app/state_management/vumo_state.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {
namespace {

using Value = StatusValueModel::Value;
using enum StatusValueModel::Field;
using enum StatusValueModel::Tone;

Value unknown() {
    return {"UNKNOWN", Unknown};
}

/// A value that a read could not give again: not known now, with what it was when last read.
Value kept(const Value& read, TimeStamp readTime, StatusValueModel::Tone tone = Unknown) {
    const auto time =
        QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(readTime)).toString("HH:mm:ss");
    return {QString("UNKNOWN\nread %1 at %2").arg(read.text, time), tone};
}

Value stringValue(const std::optional<std::string>& text) {
    return text ? Value{QString::fromStdString(*text)} : unknown();
}

Value stringField(const CentralUnitInfo& info, CentralUnitField field) {
    const auto entry = info.stringFields.find(field);
    return entry == info.stringFields.end() ? unknown() : stringValue(entry->second);
}

/// Where the unit is reached, and beside it the address that it holds where that differs, since the unit listens
/// there from its next restart on.
Value ipAddressField(const CentralUnitInfo& info) {
    if (info.dhcpActive == true) {
        return {"Automatic (DHCP)"};
    }
    const auto reached = stringField(info, CentralUnitField::ipAddress);
    if (!info.storedIpAddress || !info.dhcpActive) {
        // Where it is reached need not be where it listens after a restart.
        return {reached.text + "\nafter restart: " + unknown().text, Unknown};
    }
    if (reached.text.toStdString() == *info.storedIpAddress) {
        return reached;
    }
    return {reached.text + "\nafter restart: " + QString::fromStdString(*info.storedIpAddress), Alarm};
}

Value faultField(const CentralUnitInfo& info, CentralUnitField field) {
    const auto entry = info.boolFields.find(field);
    if (entry == info.boolFields.end()) {
        return unknown();
    }
    const Value read = entry->second ? Value{"YES", Alarm} : Value{"NO", Good};
    if (info.keptBoolFieldsReadTime) {
        // A short that was read stays in the error colour, as the info bar still tells it.
        return kept(read, *info.keptBoolFieldsReadTime, entry->second ? Alarm : Unknown);
    }
    return read;
}

Value configType(Vr2ConfigType type) {
    switch (type) {
    case Vr2ConfigType::none:
        return {"No configuration"};
    case Vr2ConfigType::simple:
        return {"Simple configuration"};
    case Vr2ConfigType::hazeEdit:
        return {"Haze Editor"};
    case Vr2ConfigType::smokeConfig:
        return {"Smoke Configurator"};
    }
    std::unreachable();
}

Value checksum(std::optional<std::uint32_t> sum) {
    return sum ? Value{QString("%1").arg(*sum, 8, 16, QChar('0')).toUpper()} : unknown();
}

Value configStatus(const Vr2Config& config) {
    if (config.failedToFinish) {
        return {"Failed to read config"};
    }
    if (!config.runFlag) {
        // The symbol typeface has no colours of its own.
        return {"🔴 Not running", Alarm};
    }
    return {config.finishedReading() ? "Running" : "Reading config..."};
}

std::optional<Value> readConfigValue(const std::optional<Vr2Config>& config, StatusValueModel::Field field) {
    if (!config) {
        return field == ConfigType ? std::optional(unknown()) : std::nullopt;
    }
    const auto ofProject = [&](const Value& value) {
        const bool isProject = config->type == Vr2ConfigType::hazeEdit || config->type == Vr2ConfigType::smokeConfig;
        return isProject ? std::optional(value) : std::nullopt;
    };
    const auto count = [&](std::size_t number) {
        const Value value{QString::number(number) + (config->finishedReading() ? "" : " (reading)")};
        return config->type != Vr2ConfigType::none && config->runFlag ? std::optional(value) : std::nullopt;
    };
    switch (field) {
    case ConfigType:
        return configType(config->type);
    case ProjectName:
        return ofProject(stringValue(config->projectName));
    case Checksum:
        return ofProject(checksum(config->checksum));
    case FireCells:
        return count(config->fireCellDamperModules.size());
    case DamperModules:
        return count(config->damperModules().size());
    case IoModules:
        return count(config->ioModules().size());
    default:
        return configStatus(*config);
    }
}

/// The rows of a configuration that could not be read again keep what was read, greyed, and the status says that it
/// is not known now.
std::optional<Value> configValue(const CentralUnitInfo& info, StatusValueModel::Field field) {
    auto value = readConfigValue(info.vr2Config, field);
    if (!value || !info.keptVr2ConfigReadTime) {
        return value;
    }
    return field == ConfigStatus ? kept(*value, *info.keptVr2ConfigReadTime) : Value{value->text, Unknown};
}

std::optional<Value> valueOf(const CentralUnitInfo& info, StatusValueModel::Field field) {
    switch (field) {
    case ComPort:
        return stringField(info, CentralUnitField::comPort);
    case Baudrate:
        return stringField(info, CentralUnitField::baudrate);
    case IpAddress:
        return ipAddressField(info);
    case MacAddress:
        return stringField(info, CentralUnitField::macAddress);
    case BusCurrent:
        return stringField(info, CentralUnitField::busCurrent);
    case VumoAddress:
        return info.moduleIdentifier ? stringValue(stIdToAddressStr(*info.moduleIdentifier)) : unknown();
    case ShortedToDC:
        return faultField(info, CentralUnitField::shortedToDC);
    case ShortedToAC:
        return faultField(info, CentralUnitField::shortedToAC);
    case ShortedToGround:
        return faultField(info, CentralUnitField::shortedToGround);
    default:
        return configValue(info, field);
    }
}

} // namespace

void StatusValueModel::start() {
    value_ = getValue();
    connect(&state(), &VumoState::globalChanged, this, &StatusValueModel::refresh);
}

void StatusValueModel::setField(Field field) {
    field_ = field;
    value_ = getValue();
    emit changed();
}

std::optional<Value> StatusValueModel::getValue() const {
    const auto& info = state().centralUnitInfo();
    return info ? valueOf(*info, field_) : valueOf({}, field_);
}

void StatusValueModel::refresh() {
    const auto previous = std::exchange(value_, getValue());
    if (previous == value_) {
        return;
    }
    emit changed();
    if (previous && value_) {
        lastChangeTime_ = clock().now();
        animate();
    }
}

double StatusValueModel::flash() const {
    const auto elapsed = clock().now() - lastChangeTime_;
    if (elapsed < TimeStamp::duration::zero() || elapsed >= flashHold + flashFade) {
        return 0;
    }
    const std::chrono::duration<double, std::milli> fading = elapsed - flashHold;
    return std::min(1.0, 1.0 - fading / flashFade);
}

void StatusValueModel::animate() {
    using std::chrono::milliseconds;
    constexpr milliseconds frame(16);
    emit flashChanged();
    const auto elapsed = std::chrono::floor<milliseconds>(clock().now() - lastChangeTime_);
    if (elapsed < milliseconds::zero() || elapsed >= flashHold + flashFade) {
        frameTimer_ = nullptr;
        return;
    }
    // The hold needs no frames; the fade gets one each frame and one at its very end.
    const auto next = elapsed < flashHold ? flashHold : std::min(elapsed + frame, flashHold + flashFade);
    frameTimer_ = clock().after(next - elapsed, [this] { animate(); });
}

} // namespace vumo::field
