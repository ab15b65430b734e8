#include "workbench/app/doors/instance_messages.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "workbench/app/text.hpp"

namespace vumo::studio {

using Json = nlohmann::json;

std::string write_request(const Request& request) {
    std::vector<std::string> args;
    for (const auto& argument : request.args) {
        args.push_back(json_string(argument));
    }
    return fmt::format(R"({{"args":[{}],"cwd":{}}})", fmt::join(args, ","), json_string(request.cwd));
}

std::optional<Request> read_request(std::string_view line) {
    try {
        const auto message = Json::parse(line);
        return Request{message.at("args").get<std::vector<std::string>>(), message.at("cwd").get<std::string>()};
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string write_response(const Response& response) {
    if (!response) {
        return fmt::format(R"({{"type":"err","message":{}}})", json_string(response.error()));
    }
    return fmt::format(R"({{"type":"ok","output":{}}})", *response ? json_string(**response) : "null");
}

std::optional<Response> read_response(std::string_view line) {
    try {
        const auto message = Json::parse(line);
        const auto type = message.at("type").get<std::string>();
        if (type == "ok") {
            const auto& output = message.at("output");
            return output.is_null() ? Response() : Response(output.get<std::string>());
        }
        if (type == "err") {
            return Response(std::unexpect, message.at("message").get<std::string>());
        }
        return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace vumo::studio
