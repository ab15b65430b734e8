#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/app/commands/command.hpp"

// A connection to the single-instance pipe carries one request and one response, each one line of JSON.
namespace vumo::studio {

/// The command line of a second start.
struct Request {
    /// The program's path comes first.
    std::vector<std::string> args;
    std::string cwd;

    bool operator==(const Request&) const = default;
};

/// A refused command line, even one that asks for help, is an error here.
using Response = CommandResult;

std::string write_request(const Request& request);
std::optional<Request> read_request(std::string_view line);

std::string write_response(const Response& response);
std::optional<Response> read_response(std::string_view line);

} // namespace vumo::studio
