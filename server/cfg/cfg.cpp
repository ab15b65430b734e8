#include "server/cfg/cfg.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include <fmt/core.h>

#include "server/utf8.hpp"

namespace vumo::server {
namespace {

using bus::MemType;

constexpr std::string_view byte_order_mark = "\uFEFF";
constexpr std::string_view raw_marker = "#@raw";
constexpr std::string_view white_space = "\t\n\f\r ";
constexpr std::size_t digits_per_number = 4;

/// In the order in which they are written.
constexpr std::array<bus::ParamNumber, 5> held_back_params = {128, 18, 17, 1, 0};

/// A script that sets this parameter has it cleared while the others are written.
constexpr bus::ParamNumber cleared_first_param = 18;
constexpr CfgWrite restart_write{.mem_type = MemType::Ram, .param = 0, .data = 0xFFFF, .added = true};

std::unexpected<CfgError> syntax_error(std::string_view detail) {
    return std::unexpected(CfgError{fmt::format("Cfg parsing error: {}", detail)});
}

std::unexpected<CfgError> pointer_out_of_bounds() {
    return std::unexpected(CfgError{"Cfg error: Parameter pointer out of bounds"});
}

std::string_view without_white_space(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(white_space), text.size()));
}

class CfgReader {
public:
    explicit CfgReader(std::string_view text) : rest_(text) {}

    std::expected<std::vector<CfgWrite>, CfgError> read() {
        while (!(rest_ = without_white_space(rest_)).empty()) {
            if (auto outcome = read_token(); !outcome) {
                return std::unexpected(std::move(outcome.error()));
            }
        }
        return std::move(writes_);
    }

private:
    using Outcome = std::expected<void, CfgError>;

    Outcome read_token() {
        const char first = rest_.front();
        if (first == '#') {
            rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
            return {};
        }
        if (first == 'P' || first == 'p') {
            return read_position(MemType::Eeprom);
        }
        if (first == 'R' || first == 'r') {
            return read_position(MemType::Ram);
        }
        if (std::isxdigit(static_cast<unsigned char>(first)) != 0) {
            return read_value();
        }
        return syntax_error(fmt::format("Unexpected character: '{}'", take_character(rest_).text));
    }

    Outcome read_position(MemType mem_type) {
        const auto letter = take_character(rest_).text;
        const auto param = read_number("position", letter);
        if (!param) {
            return std::unexpected(param.error());
        }
        if (*param > bus::max_parameter) {
            return pointer_out_of_bounds();
        }
        next_ = CfgWrite{.mem_type = mem_type, .param = *param};
        return {};
    }

    Outcome read_value() {
        const auto value = read_number("value", "");
        if (!value) {
            return std::unexpected(value.error());
        }
        if (!next_) {
            return syntax_error("Encountered parameter value before parameter position!");
        }
        if (next_->param > bus::max_parameter) {
            return pointer_out_of_bounds();
        }
        next_->data = *value;
        writes_.push_back(*next_);
        ++next_->param;
        return {};
    }

    std::expected<bus::Word, CfgError> read_number(std::string_view what, std::string_view letter) {
        const auto digits = rest_.substr(0, digits_per_number);
        const auto is_ascii = [](unsigned char byte) { return byte < 0x80; };
        if (digits.size() < digits_per_number || !std::ranges::all_of(digits, is_ascii)) {
            return syntax_error(fmt::format("EOF encountered while reading parameter {}", what));
        }
        bus::Word number = 0;
        const auto* const end = digits.data() + digits.size();
        if (std::from_chars(digits.data(), end, number, 16).ptr != end) {
            return syntax_error(fmt::format("Failed to parse parameter {}: {}{}", what, letter, digits));
        }
        rest_.remove_prefix(digits.size());
        return number;
    }

    std::string_view rest_;
    std::optional<CfgWrite> next_;
    std::vector<CfgWrite> writes_;
};

} // namespace

std::expected<std::vector<CfgWrite>, CfgError> parse_cfg(std::string_view text) {
    while (text.starts_with(byte_order_mark)) {
        text.remove_prefix(byte_order_mark.size());
    }
    auto writes = CfgReader{text}.read();
    if (writes && writes->empty()) {
        return std::unexpected(CfgError{"Cfg error: Empty cfg"});
    }
    if (!writes || without_white_space(text).starts_with(raw_marker)) {
        return writes;
    }
    return order_cfg_writes(*writes);
}

std::vector<CfgWrite> order_cfg_writes(const std::vector<CfgWrite>& writes) {
    std::vector<CfgWrite> ordered;
    std::map<bus::ParamNumber, CfgWrite> held;
    for (const auto& write : writes) {
        if (std::ranges::count(held_back_params, write.param) > 0) {
            held[write.param] = write;
        } else {
            ordered.push_back(write);
        }
    }
    if (held.contains(cleared_first_param)) {
        ordered.insert(ordered.begin(),
                       {.mem_type = MemType::Ram, .param = cleared_first_param, .data = 0, .added = true});
    }
    for (const auto param : held_back_params) {
        if (held.contains(param)) {
            ordered.push_back(held.at(param));
        }
    }
    ordered.push_back(restart_write);
    return ordered;
}

} // namespace vumo::server
