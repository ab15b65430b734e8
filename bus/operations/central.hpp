#pragma once

// Operations on the central unit itself, over the network. Each first finds the unit's bus address.

#include <string>

#include "bus/answers.hpp"
#include "bus/net/net_transport.hpp"

namespace vumo::bus {

/// An answer that does not fit the unit's identity makes the next operation look for the address anew.
Async<Result<std::string>> type_enquire_central(NetTransport& net);

Async<Result<Word>> read_central_param(NetTransport& net, MemType mem_type, ParamNumber param);

/// With `stop_condition` the range holds a text, and the read ends with the first word that has a zero byte.
Async<Result<Words>> read_central_param_range(NetTransport& net, MemType mem_type, ParamRange range,
                                              bool stop_condition);

/// Writes, then reads the value back and judges it by the unit's own rule for the word. A word whose bits the unit
/// drives itself is read before the write too.
Async<Result<WriteAnswer>> write_central_param(NetTransport& net, MemType mem_type, ParamNumber param, Word data);

/// Reads the word, changes the bit, whose number counts modulo 16, and writes the word.
Async<Result<WriteAnswer>> write_central_param_bit(NetTransport& net, MemType mem_type, ParamNumber param, unsigned bit,
                                                   bool data);

/// Writes until the range or the data ends. A range that is not valid gives `FailedSending` before anything is sent.
Async<Result<RangeWriteAnswer>> write_central_param_range(NetTransport& net, MemType mem_type, ParamRange range,
                                                          Words data);

} // namespace vumo::bus
