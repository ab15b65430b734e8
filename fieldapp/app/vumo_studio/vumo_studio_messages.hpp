#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "fieldapp/app/dff/dff_types.hpp"
#include "fieldapp/app/vumo/messages/port.hpp"
#include "fieldapp/app/vumo/records/targets.hpp"
#include "fieldapp/bus_client/types/connection_config.hpp"

/// The messages of the workbench link. Five of them share their names with messages of the bus worker.
namespace vumo::field::link {

/// Sent at the start, and again whenever the workbench had to be started anew. The controller alone also gets it as
/// the answer to `CheckVumoServerRequest`.
struct VumoServerAddressResponse {
    ServerInfo server;
};

struct DffOpenedResponse {
    DffId dffId;
};

struct DffClosedResponse {
    DffId dffId;
};

struct DffErrorResponse {
    DffId dffId;
    DffError error;
};

struct SmokeConfiguratorOpenedResponse {};
struct SmokeConfiguratorClosedResponse {};
struct ModbusHelperOpenedResponse {};
struct ModbusHelperClosedResponse {};
struct UploadCfgClosedResponse {};

/// The link has lost the workbench for good. Only the controller is told.
struct VumoStudioError : WorkerError {};

/// Goes to the controller and to the newest bus worker alike.
using VumoStudioResponse =
    std::variant<VumoServerAddressResponse, DffOpenedResponse, DffClosedResponse, DffErrorResponse,
                 SmokeConfiguratorOpenedResponse, SmokeConfiguratorClosedResponse, ModbusHelperOpenedResponse,
                 ModbusHelperClosedResponse, UploadCfgClosedResponse, VumoStudioError>;

struct UploadCfgRequest {
    UnitTarget target;
    std::filesystem::path path;
    VumoConnectionConfig connection;
};

struct OpenDffRequest {
    DffId dffId;
    std::filesystem::path path;
    UnitTarget target;
    VumoConnectionConfig connection;
};

struct CloseDffRequest {
    DffId dffId;
};

/// What a bus worker may ask of the link.
using WindowRequest = std::variant<UploadCfgRequest, OpenDffRequest, CloseDffRequest>;

/// What a bus worker hears from the link: first the port for its requests, then the link's responses.
using ChannelMessage = std::variant<Port<WindowRequest>, VumoStudioResponse>;

struct SetVumoLoopChannelRequest {
    Port<ChannelMessage> busWorker;
};

struct OpenSmokeConfiguratorRequest {
    std::optional<NetworkConnectionConfig> connection;
};

struct OpenModbusHelperRequest {};
struct ExitRequest {};

/// Sent before a bus worker starts. The link learns that the workbench has died only from its next command, so until
/// then the address that it reported last may belong to a dead server. It therefore sends a command first, which
/// starts the workbench anew when it has gone, and then answers with the server's address.
struct CheckVumoServerRequest {};

using VumoStudioRequest =
    std::variant<UploadCfgRequest, OpenDffRequest, CloseDffRequest, SetVumoLoopChannelRequest,
                 OpenSmokeConfiguratorRequest, OpenModbusHelperRequest, ExitRequest, CheckVumoServerRequest>;

} // namespace vumo::field::link
