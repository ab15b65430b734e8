#pragma once

#include <optional>

#include "simulator/traffic.hpp"

namespace vumo::sim {

/// Cuts a client's bytes into commands. Unknown codes and wrong checksums are passed over without a word.
class CommandAssembler {
public:
    /// The command that this byte completes, if any. It has exactly the fields that its code calls for.
    std::optional<CommandRecord> take(std::uint8_t byte);

private:
    Bytes frame_;
    std::size_t separators_ = 0;
};

/// Gives a reply frame a checksum that is wrong, and still neither a start byte nor a separator.
void spoil_net_reply(Bytes& frame);

} // namespace vumo::sim
