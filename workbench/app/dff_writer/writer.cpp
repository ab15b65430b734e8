#include "workbench/app/dff_writer/writer.hpp"

#include <cmath>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <utility>

#include "bus/codec/cp1252.hpp"
#include "workbench/app/dff/format.hpp"

namespace vumo::studio {
namespace {

using dff_format::Tag;

constexpr std::size_t longest_short_string = 255;

class Writer {
public:
    bus::Bytes bytes;

    void raw(std::string_view characters) { bus::append(bytes, bus::as_bytes(characters)); }

    void counted(bus::ByteView payload) {
        number(static_cast<std::uint32_t>(payload.size()));
        bus::append(bytes, payload);
    }

    void tag(Tag tag) { bytes.push_back(std::to_underlying(tag)); }

    void component(const DffComponent& component) {
        const auto start = bytes.size();
        name(component.class_name);
        if (bytes[start] >= dff_format::first_filer_flag) {
            throw std::invalid_argument("The class name is too long: " + component.class_name);
        }
        short_string(component.object_name);
        for (const auto& property : component.properties) {
            name(property.name);
            value(property.value);
        }
        tag(Tag::End);
        for (const auto& child : component.children) {
            this->component(child);
        }
        tag(Tag::End);
    }

private:
    void value(const DffValue& value) {
        std::visit([this](const auto& content) { tagged(content); }, value.content);
    }

    void tagged(DffValue::Null) { tag(Tag::Null); }

    void tagged(DffValue::Bool flag) { tag(flag ? Tag::True : Tag::False); }

    void tagged(DffValue::Int integer) {
        if (!fitted<std::int8_t>(Tag::Int8, integer) && !fitted<std::int16_t>(Tag::Int16, integer) &&
            !fitted<std::int32_t>(Tag::Int32, integer)) {
            fitted<std::int64_t>(Tag::Int64, integer);
        }
    }

    void tagged(DffValue::Float real) {
        constexpr int mantissa_bits = std::numeric_limits<std::uint64_t>::digits;
        std::uint64_t mantissa = 0;
        int exponent = 0;
        if (!std::isfinite(real)) {
            mantissa = std::isnan(real) ? 1 : 0;
            exponent = dff_format::extended_exponent_mask;
        } else if (real != 0) {
            mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::abs(real), &exponent), mantissa_bits));
            exponent += dff_format::extended_shift - mantissa_bits;
        }
        tag(Tag::Extended);
        number(mantissa);
        number(static_cast<std::uint16_t>(exponent | (real < 0 ? dff_format::extended_sign : 0)));
    }

    void tagged(const DffValue::String& text) {
        const auto encoded = bus::encode_cp1252(text);
        if (encoded.char_was_replaced) {
            tag(Tag::Utf8);
            counted(bus::as_bytes(text));
        } else if (encoded.bytes.size() > longest_short_string) {
            tag(Tag::LongString);
            counted(encoded.bytes);
        } else {
            tag(Tag::ShortString);
            short_string(text);
        }
    }

    void tagged(const DffValue::Ident& ident) {
        tag(Tag::Ident);
        short_string(ident.name);
    }

    void tagged(const DffValue::Binary& payload) {
        tag(Tag::Binary);
        counted(payload);
    }

    void tagged(const DffValue::Set& members) {
        tag(Tag::Set);
        for (const auto& member : members) {
            name(member);
        }
        tag(Tag::End);
    }

    void tagged(const DffValue::List& items) {
        tag(Tag::List);
        for (const auto& item : items) {
            value(item);
        }
        tag(Tag::End);
    }

    /// An empty name would read as the end of its sequence.
    void name(const std::string& text) {
        if (text.empty()) {
            throw std::invalid_argument("A class, a property or a member of a set has no name");
        }
        short_string(text);
    }

    void short_string(const std::string& text) {
        const auto encoded = bus::encode_cp1252(text);
        if (bus::decode_cp1252(encoded.bytes) != text || encoded.bytes.size() > longest_short_string) {
            throw std::invalid_argument("A name must be at most 255 characters of Windows-1252: " + text);
        }
        number(static_cast<std::uint8_t>(encoded.bytes.size()));
        bus::append(bytes, encoded.bytes);
    }

    template <std::integral Number>
    bool fitted(Tag size, DffValue::Int integer) {
        if (!std::in_range<Number>(integer)) {
            return false;
        }
        tag(size);
        number(static_cast<Number>(integer));
        return true;
    }

    template <std::integral Number>
    void number(Number value) {
        for (std::size_t index = 0; index < sizeof(Number); ++index) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * index)));
        }
    }
};

} // namespace

bus::Bytes write_dff(const DffComponent& root) {
    Writer form;
    form.raw(dff_format::signature);
    form.component(root);

    Writer file;
    file.raw(dff_format::resource_type);
    file.raw("FORM");
    file.tag(Tag::End);
    file.raw(dff_format::resource_flags);
    file.counted(form.bytes);
    return file.bytes;
}

} // namespace vumo::studio
