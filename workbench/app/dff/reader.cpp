#include "workbench/app/dff/reader.hpp"

#include <cmath>
#include <concepts>
#include <limits>
#include <set>

#include <boost/locale/utf.hpp>

#include "bus/codec/cp1252.hpp"
#include "platform/text.hpp"
#include "workbench/app/dff/format.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

using Kind = DffParseError::Kind;
using dff_format::Tag;

/// Reads front to back. The first fault ends the whole parse, so it is thrown, and caught in `parse_dff`.
class Reader {
public:
    explicit Reader(bus::ByteView file) : rest_(file) {}

    void skip_header() {
        expect(dff_format::resource_type);
        while (!take_end_mark()) {
            take(1);
        }
        expect(dff_format::resource_flags);
        number<std::uint32_t>(); // The resource's size, which files do not keep true.
        expect(dff_format::signature);
    }

    DffComponent read_dff_component(int depth) {
        limit(depth);
        if (peek() >= dff_format::first_filer_flag) {
            throw DffParseError{Kind::UnsupportedFilerFlags};
        }
        DffComponent component{.class_name = short_string(), .object_name = short_string()};
        std::set<std::string> names;
        while (!take_end_mark()) {
            DffProperty property{.name = short_string(), .value = read_dff_value(depth + 1)};
            if (!names.insert(property.name).second) {
                throw DffParseError{Kind::DuplicateProperty};
            }
            component.properties.push_back(std::move(property));
        }
        while (!take_end_mark()) {
            component.children.push_back(read_dff_component(depth + 1));
        }
        return component;
    }

private:
    DffValue read_dff_value(int depth) {
        const auto tag = number<std::uint8_t>();
        switch (static_cast<Tag>(tag)) {
        case Tag::End:
            throw DffParseError{Kind::UnexpectedByte, tag};
        case Tag::List:
            return {list(depth)};
        case Tag::Int8:
            return {DffValue::Int{number<std::int8_t>()}};
        case Tag::Int16:
            return {DffValue::Int{number<std::int16_t>()}};
        case Tag::Int32:
            return {DffValue::Int{number<std::int32_t>()}};
        case Tag::Int64:
            return {number<std::int64_t>()};
        case Tag::Extended:
            return {extended()};
        case Tag::ShortString:
            return {short_string()};
        case Tag::LongString:
            return {bus::decode_cp1252(counted_bytes())};
        case Tag::Utf8:
            return {utf8_string()};
        case Tag::Utf16:
        case Tag::Utf16Alias:
            return {utf16_string()};
        case Tag::Ident:
            return {DffValue::Ident{short_string()}};
        case Tag::False:
            return {false};
        case Tag::True:
            return {true};
        case Tag::Binary: {
            const auto bytes = counted_bytes();
            return {DffValue::Binary(bytes.begin(), bytes.end())};
        }
        case Tag::Set:
            return {set()};
        case Tag::Null:
            return {};
        }
        throw DffParseError{Kind::UnsupportedTag, tag};
    }

    DffValue::List list(int depth) {
        limit(depth);
        DffValue::List values;
        while (!take_end_mark()) {
            values.push_back(read_dff_value(depth + 1));
        }
        return values;
    }

    DffValue::Set set() {
        DffValue::Set names;
        while (!take_end_mark()) {
            names.push_back(short_string());
        }
        return names;
    }

    double extended() {
        const auto mantissa = number<std::uint64_t>();
        const auto word = number<std::uint16_t>();
        const int exponent = word & dff_format::extended_exponent_mask;
        const double sign = (word & dff_format::extended_sign) != 0 ? -1.0 : 1.0;
        if (exponent == 0) {
            return 0.0;
        }
        if (exponent == dff_format::extended_exponent_mask) {
            using Limits = std::numeric_limits<double>;
            return mantissa != 0 ? Limits::quiet_NaN() : sign * Limits::infinity();
        }
        return sign * std::ldexp(static_cast<double>(mantissa), exponent - dff_format::extended_shift);
    }

    std::string short_string() { return bus::decode_cp1252(take(number<std::uint8_t>())); }

    std::string utf8_string() {
        const auto text = bus::as_chars(counted_bytes());
        if (!platform::is_utf8(text)) {
            throw DffParseError{Kind::TextDecoding};
        }
        return std::string(text);
    }

    std::string utf16_string() {
        namespace utf = boost::locale::utf;
        Reader payload(take(std::uint64_t{number<std::uint32_t>()} * sizeof(char16_t)));
        std::u16string units;
        while (!payload.rest_.empty()) {
            units.push_back(payload.number<char16_t>());
        }
        std::string text;
        for (auto next = units.cbegin(); next != units.cend();) {
            const auto character = utf::utf_traits<char16_t>::decode(next, units.cend());
            if (!utf::is_valid_codepoint(character)) {
                throw DffParseError{Kind::TextDecoding};
            }
            append_utf8(text, character);
        }
        return text;
    }

    bus::ByteView counted_bytes() { return take(number<std::uint32_t>()); }

    template <std::integral Number>
    Number number() {
        std::uint64_t value = 0;
        int shift = 0;
        for (const std::uint64_t byte : take(sizeof(Number))) {
            value |= byte << shift;
            shift += 8;
        }
        return static_cast<Number>(value);
    }

    void expect(std::string_view required) {
        for (const auto wanted : bus::as_bytes(required)) {
            if (const auto byte = number<std::uint8_t>(); byte != wanted) {
                throw DffParseError{Kind::UnexpectedByte, byte};
            }
        }
    }

    /// Every sequence of the format ends with a zero byte.
    bool take_end_mark() {
        if (peek() != 0) {
            return false;
        }
        take(1);
        return true;
    }

    std::uint8_t peek() const {
        if (rest_.empty()) {
            throw DffParseError{Kind::UnexpectedEnd};
        }
        return rest_.front();
    }

    bus::ByteView take(std::uint64_t count) {
        if (count > rest_.size()) {
            throw DffParseError{Kind::UnexpectedEnd};
        }
        const auto taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    static void limit(int depth) {
        if (depth > max_dff_depth) {
            throw DffParseError{Kind::TooDeep};
        }
    }

    bus::ByteView rest_;
};

} // namespace

std::expected<DffComponent, DffParseError> parse_dff(bus::ByteView file) {
    try {
        Reader reader(file);
        reader.skip_header();
        return reader.read_dff_component(1);
    } catch (const DffParseError& error) {
        return std::unexpected(error);
    }
}

} // namespace vumo::studio
