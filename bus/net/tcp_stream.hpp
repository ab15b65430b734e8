#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "bus/io/stream.hpp"

namespace vumo::bus {

/// Connects to an IPv4 or IPv6 address, given as text, with send coalescing switched off. Another text is
/// `StreamError::NotAnAddress`.
Async<IoResult<std::unique_ptr<Stream>>> connect_tcp(Executor executor, std::string address, std::uint16_t port,
                                                     Duration timeout);

} // namespace vumo::bus
