#include "simulator/wire/request.hpp"

#include <utility>

#include "bus/codec/numbers.hpp"
#include "bus/telegram.hpp"

namespace vumo::sim {
namespace {

constexpr std::uint8_t six_bits = 0x3F;
constexpr std::size_t type_code_length = 3;
constexpr std::size_t value_digits = 4;
constexpr std::size_t longest_telegram = 64;

/// Takes an optional group byte and a station byte from the front. Without a group byte the group is 0.
std::optional<Recipient> take_address(std::string_view& text) {
    Recipient recipient{.group = 0};
    if (!text.empty() && (text.front() & ~six_bits) == bus::group_byte_mark) {
        const auto group = static_cast<std::uint8_t>(text.front() & six_bits);
        recipient.group = group == 0 ? std::nullopt : std::optional{group};
        text.remove_prefix(1);
    }
    if (text.empty() || (text.front() & ~six_bits) != 0) {
        return std::nullopt;
    }
    recipient.station = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    return recipient;
}

std::optional<Recipient> take_recipient(std::string_view& text) {
    auto recipient = take_address(text);
    if (recipient && text.starts_with('T') && text.size() > type_code_length) {
        recipient->type = text.substr(1, type_code_length);
        text.remove_prefix(1 + type_code_length);
    }
    return recipient;
}

enum class Access { Read, Write };

std::optional<bus::ParamHeader> parse_header(std::string_view digits, Access access) {
    const auto header = bus::decode_param_header(digits);
    return header && header->is_write == (access == Access::Write) ? header : std::nullopt;
}

auto hex_number(std::string_view digits) {
    return bus::parse_unsigned<Word>(digits, 16);
}

std::optional<Operation> parse_offer(std::string_view text) {
    const auto address = take_address(text);
    if (!address || address->is_broadcast() || !text.empty()) {
        return std::nullopt;
    }
    return AddressOffer{{address->group.value_or(0), address->station}};
}

/// `command` is 'S' or 'R' and the bit's digit.
std::optional<Operation> parse_bit_write(std::string_view header_digits, std::string_view command) {
    const auto header = parse_header(header_digits, Access::Write);
    const auto bit = hex_number(command.substr(1));
    if (!header || !bit) {
        return std::nullopt;
    }
    const auto mask = static_cast<Word>(1 << *bit);
    return Write{header->mem_type, header->param, command.starts_with('S') ? mask : Word{0}, mask};
}

std::optional<Operation> parse_word_write(std::string_view text) {
    const auto header = parse_header(text.substr(0, text.size() - value_digits), Access::Write);
    const auto value = hex_number(text.substr(text.size() - value_digits));
    if (!header || !value) {
        return std::nullopt;
    }
    return Write{header->mem_type, header->param, *value};
}

std::optional<Operation> parse_read(std::string_view header_digits, std::string_view further_words) {
    const auto header = parse_header(header_digits, Access::Read);
    const auto further = hex_number(further_words);
    if (!header || !further) {
        return std::nullopt;
    }
    return Read{header->mem_type, header->param, *further + 1};
}

bool is_bit_command(std::string_view text) {
    return text.starts_with('S') || text.starts_with('R');
}

std::optional<Operation> parse_operation(std::string_view text) {
    if (text == "\x05") {
        return TypeEnquiry{};
    }
    if (text == "\x05\x05") {
        return ExtendedEnquiry{};
    }
    if (text.size() < 2) {
        return std::nullopt;
    }
    if (text.starts_with('Q')) {
        return parse_offer(text.substr(1));
    }
    if (is_bit_command(text)) {
        return parse_bit_write(text.substr(2), text.substr(0, 2));
    }
    const auto head = text.substr(0, text.size() - 2);
    const auto tail = text.substr(text.size() - 2);
    if (is_bit_command(tail)) {
        return parse_bit_write(head, tail);
    }
    if (tail.starts_with('L')) {
        return parse_read(head, tail.substr(1));
    }
    return text.size() > value_digits ? parse_word_write(text) : parse_read(text, "0");
}

} // namespace

std::optional<Request> parse_request(ByteView telegram) {
    constexpr std::size_t framing_bytes = 3;
    if (telegram.size() <= framing_bytes || telegram.front() != bus::telegram_start) {
        return std::nullopt;
    }
    const auto summed = telegram.subspan(1, telegram.size() - 2);
    if (!bus::is_flag_byte(summed.back()) || bus::telegram_checksum(summed) != telegram.back()) {
        return std::nullopt;
    }
    std::string_view text = bus::as_chars(summed.first(summed.size() - 1));
    auto recipient = take_recipient(text);
    const auto operation = parse_operation(text);
    if (!recipient || !operation) {
        return std::nullopt;
    }
    return Request{std::move(*recipient), *operation, summed.back()};
}

std::optional<Bytes> TelegramAssembler::take(std::uint8_t byte) {
    if (byte == bus::telegram_start) {
        telegram_.assign(1, byte);
        return std::nullopt;
    }
    if (telegram_.empty() || telegram_.size() == longest_telegram) {
        telegram_.clear();
        return std::nullopt;
    }
    const bool is_checksum = bus::is_flag_byte(telegram_.back());
    telegram_.push_back(byte);
    return is_checksum ? std::optional{std::exchange(telegram_, {})} : std::nullopt;
}

} // namespace vumo::sim
