#pragma once

#include <optional>
#include <string>
#include <variant>

#include "simulator/types.hpp"

namespace vumo::sim {

/// Whom a telegram is meant for.
struct Recipient {
    /// None stands for every group.
    std::optional<std::uint8_t> group;
    /// 0 stands for every station.
    std::uint8_t station = 0;
    /// A type code, or empty for every type.
    std::string type;

    [[nodiscard]] bool is_broadcast() const { return station == 0; }
};

struct TypeEnquiry {};

struct ExtendedEnquiry {};

struct Read {
    MemType memory;
    Param first;
    int count = 1;
};

/// Changes the bits of `mask`: all for a word write, one for a bit write.
struct Write {
    MemType memory;
    Param param;
    Word value;
    Word mask = 0xFFFF;
};

/// Sequential addressing: the address goes to the module whose button was pressed.
struct AddressOffer {
    VumoAddr address;
};

using Operation = std::variant<TypeEnquiry, ExtendedEnquiry, Read, Write, AddressOffer>;

struct Request {
    Recipient recipient;
    Operation operation;
    /// The reply repeats it.
    std::uint8_t flag = 0;
};

/// A telegram as a device reads it; none for a bad checksum and for anything it does not understand.
std::optional<Request> parse_request(ByteView telegram);

/// Cuts the bytes of a line into telegrams. A start byte always begins a new one, so noise cannot put it out of step.
class TelegramAssembler {
public:
    /// The telegram that this byte completes, if any.
    std::optional<Bytes> take(std::uint8_t byte);

private:
    Bytes telegram_;
};

} // namespace vumo::sim
