#pragma once

// Operations on a module, over either transport. None repeats a telegram that failed.
// A parameter, range or bit that no telegram can express gives `FailedSending` before anything is sent.

#include <string>

#include "bus/address.hpp"
#include "bus/answers.hpp"
#include "bus/operations/module_info.hpp"
#include "bus/transport.hpp"

namespace vumo::bus {

Async<Result<std::string>> type_enquire(Transport& bus, BusUnit unit);

Async<Result<ModuleIdentity>> extended_enquire(Transport& bus, BusUnit unit);

Async<Result<Word>> read_param(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber param);

/// Reads in runs if `info` says that the module can answer them. With `stop_condition` the range holds a text, and the
/// read ends with the first word that has a zero byte.
Async<Result<Words>> read_param_range(Transport& bus, BusUnit unit, MemType mem_type, ParamRange range,
                                      bool stop_condition, ModuleInfo info);

Async<Result<WriteAnswer>> write_param(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber param, Word data);

/// One telegram, with no read before it.
Async<Result<WriteAnswer>> write_param_bit(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber param,
                                           unsigned bit, bool data);

/// Writes until the range or the data ends. The first error ends it, and earlier writes stay done.
Async<Result<RangeWriteAnswer>> write_param_range(Transport& bus, BusUnit unit, MemType mem_type, ParamRange range,
                                                  Words data);

} // namespace vumo::bus
