#pragma once

#include <optional>

#include "simulator/traffic.hpp"

namespace vumo::sim {

/// Cuts a client's bytes into commands. Unknown codes and wrong checksums are passed over without a word.
class CommandAssembler {
public:
    /// A command's code and the number of its fields after the message id.
    struct Layout {
        bus::NetCommand code;
        std::size_t fields;
    };

    /// The command that this byte completes, if any. It has exactly the fields that its code calls for.
    std::optional<CommandRecord> take(std::uint8_t byte);

private:
    Bytes frame_;
    std::size_t separators_ = 0;
    /// That of the frame's code, once the code is in, if the code is known.
    const Layout* layout_ = nullptr;
};

/// Gives a reply frame a checksum that is wrong, and still neither a start byte nor a separator.
void spoil_net_reply(Bytes& frame);

} // namespace vumo::sim
