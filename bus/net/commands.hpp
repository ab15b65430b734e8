#pragma once

// The central unit's commands, one exchange each: no address discovery, no cache and no read-back.
// A unit that does not answer gives `Silent`, and a reply of another form `VumoNetError`.

#include <string>

#include "bus/address.hpp"
#include "bus/answers.hpp"
#include "bus/device.hpp"
#include "bus/net/net_link.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {

/// Commands 21 and 23. Any parameter number can be named, also one above `max_parameter`.
Async<Result<Word>> read_param_at(NetLink& link, BusUnit unit, MemType mem_type, ParamNumber param);

/// Commands 22 and 24.
Async<Result<void>> write_param_at(NetLink& link, BusUnit unit, MemType mem_type, ParamNumber param, Word data);

/// Command 26.
Async<Result<std::string>> enquire_type_at(NetLink& link, BusUnit unit);

/// Command 27: carries a telegram onto the bus and gives back the module's reply, unchecked.
Async<Result<Bytes>> send_general_message(NetLink& link, ByteView telegram, bool no_reply);

/// Command 28.
Async<Result<PlcVersion>> ask_identity(NetLink& link);

/// Command 32.
Async<Result<BusStatus>> read_bus_status(NetLink& link);

/// Command 35, which only newer firmware knows.
Async<Result<BusUnit>> ask_own_address(NetLink& link);

} // namespace vumo::bus
