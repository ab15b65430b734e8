#include "fieldapp/app/vumo_studio/command_lines.hpp"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vumo::field::link {
namespace {

bool canBeQuoted(std::string_view text) {
    return text.find_first_of("\"\r\n") == text.npos;
}

CommandLine getConnectionArgs(const VumoConnectionConfig& connection) {
    if (const auto* net = std::get_if<NetworkConnectionConfig>(&connection)) {
        return canBeQuoted(net->ipAddress) ? fmt::format(R"(--net "{}:{}")", net->ipAddress, net->port) : CommandLine();
    }
    const auto& [port, baudrate] = std::get<SerialConnectionConfig>(connection);
    return canBeQuoted(port) ? fmt::format(R"(--serial "{}" --baud {})", port, baudrate) : CommandLine();
}

CommandLine fileCommand(std::string_view command, const std::filesystem::path& file, const UnitTarget& target,
                        const VumoConnectionConfig& connection) {
    const auto connectionArgs = getConnectionArgs(connection);
    if (!connectionArgs || !canBeQuoted(file.string())) {
        return std::nullopt;
    }
    const auto* module = std::get_if<Address>(&target);
    const auto targetArgs = module ? fmt::format("--vumo-addr {}:{}", module->group, module->station) : "--central";
    return fmt::format(R"({} "{}" {} {})", command, file.string(), targetArgs, *connectionArgs);
}

} // namespace

CommandLine commandLineOf(const OpenDffRequest& request) {
    return fileCommand("dff", request.path, request.target, request.connection);
}

CommandLine commandLineOf(const UploadCfgRequest& request) {
    return fileCommand("cfg", request.path, request.target, request.connection);
}

CommandLine commandLineOf(const OpenSmokeConfiguratorRequest& request) {
    const std::string command = "smoke-configurator";
    if (!request.connection) {
        return command;
    }
    const auto connectionArgs = getConnectionArgs(*request.connection);
    return connectionArgs ? command + ' ' + *connectionArgs : CommandLine();
}

CommandLine commandLineOf(const OpenModbusHelperRequest&) {
    return "modbus-helper";
}

bool isWindowLabel(std::string_view reply) {
    return !reply.empty() && reply.find_first_not_of("0123456789") == reply.npos;
}

StartLine parseStartLine(std::string_view line) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    const auto text = [&](const char* name) {
        const auto member = json.find(name);
        if (member == json.end() || !member->is_string()) {
            throw std::runtime_error(fmt::format("The start line of VUMO Studio has no \"{}\"", name));
        }
        return member->get<std::string>();
    };
    return {text("cli_server"), {text("vumo_server"), text("auth_token")}};
}

std::set<std::string> parseWindowList(std::string_view reply) {
    return nlohmann::json::parse(reply).get<std::set<std::string>>();
}

} // namespace vumo::field::link
