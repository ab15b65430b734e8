#include "server/api/request/body.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/core.h>

#include "bus/codec/numbers.hpp"
#include "platform/text.hpp"
#include "server/api/request/url.hpp"
#include "server/json/reader.hpp"

namespace vumo::server {
namespace {

using Outcome = std::expected<void, std::string>;

Outcome wrong_type(const json::Value& value, std::string_view expected) {
    return std::unexpected(fmt::format("invalid type: {}, expected {}", value.kind(), expected));
}

template <typename T>
Outcome copy_if_same_type(const json::Value& value, T& target, std::string_view expected) {
    const auto* content = value.as<T>();
    if (!content) {
        return wrong_type(value, expected);
    }
    target = *content;
    return {};
}

Outcome convert(const json::Value& value, bool& flag) {
    return copy_if_same_type(value, flag, "a boolean");
}

Outcome convert(const json::Value& value, std::string& text) {
    return copy_if_same_type(value, text, "a string");
}

template <std::unsigned_integral Number>
Outcome convert(const json::Value& value, Number& number) {
    constexpr std::int64_t largest = std::numeric_limits<Number>::max();
    const auto* integer = value.as<std::int64_t>();
    if (!integer) {
        return wrong_type(value, "an integer");
    }
    if (*integer < 0 || *integer > largest) {
        return std::unexpected(fmt::format("invalid value: integer `{}`, expected 0 to {}", *integer, largest));
    }
    number = static_cast<Number>(*integer);
    return {};
}

template <typename Number>
Outcome convert(const json::Value& value, std::vector<Number>& numbers) {
    const auto* items = value.as<json::Array>();
    if (!items) {
        return wrong_type(value, "a sequence");
    }
    for (const auto& item : *items) {
        if (auto outcome = convert(item, numbers.emplace_back()); !outcome) {
            return outcome;
        }
    }
    return {};
}

template <typename T>
struct Member {
    std::string_view name;
    T& target;
};

/// The members come by name from an object, or in their order from an array.
template <typename... T>
Outcome read_members(std::string_view text, Member<T>... members) {
    const auto record = json::read_record(text);
    if (!record) {
        return std::unexpected(record.error());
    }
    const bool by_name = record->form == json::Record::Form::Object;
    if (!by_name && record->values.size() != sizeof...(members)) {
        return std::unexpected(fmt::format("expected an object, or an array of length {}{}", sizeof...(members),
                                           json::describe(record->end)));
    }
    std::size_t position = 0;
    const auto read = [&](const auto& member) -> Outcome {
        const auto value = by_name ? record->member(member.name) : &record->values[position++];
        if (!value) {
            return std::unexpected(value.error());
        }
        const auto outcome = convert(**value, member.target);
        const auto index = static_cast<std::size_t>(*value - record->values.data());
        return outcome ? outcome : std::unexpected(outcome.error() + json::describe(record->locations[index]));
    };
    Outcome outcome;
    ((outcome = outcome ? read(members) : outcome), ...);
    return outcome;
}

std::string_view media_type(const Request& request) {
    const auto value = request.header("Content-Type").value_or("");
    return platform::trim(value.substr(0, value.find(';')));
}

bool has_json_type(const Request& request) {
    const auto type = media_type(request);
    const auto last_part = type.substr(type.find_last_of("/+") + 1);
    return type.contains('/') && platform::equals_ignoring_case(last_part, "json");
}

std::unexpected<Response> refuse(Status status, std::string text) {
    return std::unexpected(plain_text_response(status, std::move(text)));
}

template <typename... T>
Body<void> read_json(const Request& request, Member<T>... members) {
    if (!has_json_type(request)) {
        return refuse(Status::BadRequest, "Content type error");
    }
    if (request.body_length > json_body_limit) {
        return refuse(Status::PayloadTooLarge, fmt::format("JSON payload ({} bytes) is larger than the {} allowed",
                                                           request.body_length, json_body_limit));
    }
    if (const auto outcome = read_members(request.body, members...); !outcome) {
        return refuse(Status::BadRequest, "Json deserialize error: " + outcome.error());
    }
    return {};
}

template <typename T>
Body<T> read_json_data(const Request& request) {
    T data{};
    if (auto outcome = read_json(request, Member<T>{"data", data}); !outcome) {
        return std::unexpected(std::move(outcome.error()));
    }
    return data;
}

std::string form_decode(std::string_view text) {
    std::string with_blanks{text};
    std::ranges::replace(with_blanks, '+', ' ');
    return percent_decode(with_blanks);
}

/// The field `data` of a form that has it exactly once.
std::optional<std::string> form_field(const Request& request) {
    if (!platform::equals_ignoring_case(media_type(request), "application/x-www-form-urlencoded")) {
        return std::nullopt;
    }
    std::vector<std::string_view> values;
    for (const auto field : split_non_empty(request.body, '&')) {
        const auto name = field.substr(0, field.find('='));
        if (form_decode(name) == "data") {
            values.push_back(field.substr(std::min(name.size() + 1, field.size())));
        }
    }
    return values.size() == 1 ? std::optional{form_decode(values.front())} : std::nullopt;
}

template <typename T>
std::optional<T> from_form_text(const std::string& text) {
    if constexpr (std::same_as<T, std::string>) {
        return text;
    } else if constexpr (std::same_as<T, bool>) {
        return text == "true" || text == "false" ? std::optional{text == "true"} : std::nullopt;
    } else if constexpr (std::same_as<T, bus::Word>) {
        const auto word = bus::u16_from_decimal(text);
        return word ? std::optional{*word} : std::nullopt;
    } else {
        return std::nullopt;
    }
}

} // namespace

template <typename T>
Body<T> read_write_body(const Request& request) {
    if (request.body_length > write_body_limit) {
        return refuse(Status::PayloadTooLarge,
                      fmt::format("Payload is larger than the {} bytes allowed", write_body_limit));
    }
    if (const auto field = form_field(request)) {
        if (auto data = from_form_text<T>(*field)) {
            return std::move(*data);
        }
    }
    return read_json_data<T>(request);
}

template Body<bus::Word> read_write_body(const Request&);
template Body<bool> read_write_body(const Request&);
template Body<bus::Words> read_write_body(const Request&);
template Body<std::string> read_write_body(const Request&);

Body<std::string> read_cfg_body(const Request& request) {
    return read_json_data<std::string>(request);
}

Body<GeneralMessageData> read_general_message_body(const Request& request) {
    GeneralMessageData data;
    auto outcome = read_json(request, Member{"message", data.message}, Member{"expect_reply", data.expect_reply});
    if (!outcome) {
        return std::unexpected(std::move(outcome.error()));
    }
    return data;
}

} // namespace vumo::server
