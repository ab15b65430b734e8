#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fieldapp/app/vumo_studio/vumo_studio_messages.hpp"

/// What the link says to the workbench's command server, and how it reads the answers.
namespace vumo::field::link {

/// None when a path, a port name or an address holds a quote or a line end: the protocol cannot escape them, and the
/// rest of the text would be taken for another word or another command.
using CommandLine = std::optional<std::string>;

CommandLine commandLineOf(const OpenDffRequest& request);
CommandLine commandLineOf(const UploadCfgRequest& request);
CommandLine commandLineOf(const OpenSmokeConfiguratorRequest& request);
CommandLine commandLineOf(const OpenModbusHelperRequest& request);

/// Any other answer to a command that opens a window is an error message.
bool isWindowLabel(std::string_view reply);

/// What the workbench prints at its start.
struct StartLine {
    /// host:port
    std::string commandServer;
    ServerInfo busServer;
};

/// Both throw for anything else. The start line holds the token, so no error quotes it.
StartLine parseStartLine(std::string_view line);
std::set<std::string> parseWindowList(std::string_view reply);

} // namespace vumo::field::link
