#pragma once

// The requests that a bus connection's handler takes. Each names the type of its `Answer` and carries `tx`, the way
// back to whoever asked.

#include <functional>
#include <string>
#include <variant>

#include "bus/address.hpp"
#include "bus/answers.hpp"
#include "bus/device.hpp"
#include "bus/error.hpp"
#include "bus/parameter.hpp"
#include "bus/transport.hpp"

namespace vumo::bus {

/// Called exactly once, on the handler's thread, or destroyed uncalled when the handler ends first.
template <typename Answer>
using Reply = std::move_only_function<void(Result<Answer>)>;

struct GeneralMessage {
    using Answer = Bytes;
    Bytes message;
    bool expect_reply = true;
    Reply<Answer> tx;
};

struct Disconnect {};

struct TypeEnquire {
    using Answer = std::string;
    BusUnit vumo_addr;
    Reply<Answer> tx;
};

struct ExtendedEnquire {
    using Answer = ModuleIdentity;
    BusUnit vumo_addr;
    Reply<Answer> tx;
};

struct ReadParam {
    using Answer = Word;
    BusUnit vumo_addr;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    Reply<Answer> tx;
};

struct ReadParamRange {
    using Answer = Words;
    BusUnit vumo_addr;
    MemType mem_type = MemType::Ram;
    ParamRange param_range;
    bool stop_condition = false;
    Reply<Answer> tx;
};

struct WriteParam {
    using Answer = WriteAnswer;
    BusUnit vumo_addr;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    Word data = 0;
    Reply<Answer> tx;
};

struct WriteParamBit {
    using Answer = WriteAnswer;
    BusUnit vumo_addr;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    unsigned bit = 0;
    bool data = false;
    Reply<Answer> tx;
};

struct WriteParamRange {
    using Answer = RangeWriteAnswer;
    BusUnit vumo_addr;
    MemType mem_type = MemType::Ram;
    ParamRange param_range;
    Words data;
    Reply<Answer> tx;
};

struct GetCentralUnit {
    using Answer = CentralUnit;
    Reply<Answer> tx;
};

/// What either transport can do.
using Task = std::variant<GeneralMessage, Disconnect, TypeEnquire, ExtendedEnquire, ReadParam, ReadParamRange,
                          WriteParam, WriteParamBit, WriteParamRange, GetCentralUnit>;

struct ModuleTask {
    Task task;
};

struct TypeEnquireCentral {
    using Answer = std::string;
    Reply<Answer> tx;
};

struct ReadCentralParam {
    using Answer = Word;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    Reply<Answer> tx;
};

struct ReadCentralParamRange {
    using Answer = Words;
    MemType mem_type = MemType::Ram;
    ParamRange param_range;
    bool stop_condition = false;
    Reply<Answer> tx;
};

struct WriteCentralParam {
    using Answer = WriteAnswer;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    Word data = 0;
    Reply<Answer> tx;
};

struct WriteCentralParamBit {
    using Answer = WriteAnswer;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    unsigned bit = 0;
    bool data = false;
    Reply<Answer> tx;
};

struct WriteCentralParamRange {
    using Answer = RangeWriteAnswer;
    MemType mem_type = MemType::Ram;
    ParamRange param_range;
    Words data;
    Reply<Answer> tx;
};

struct ReadBusStatus {
    using Answer = BusStatus;
    Reply<Answer> tx;
};

struct ScanCentralUnitVumoAddr {
    using Answer = bool;
    BusUnit vumo_addr;
    Reply<Answer> tx;
};

/// What the network transport can do.
using NetTask = std::variant<ModuleTask, TypeEnquireCentral, ReadCentralParam, ReadCentralParamRange, WriteCentralParam,
                             WriteCentralParamBit, WriteCentralParamRange, ReadBusStatus, ScanCentralUnitVumoAddr>;

/// The task's name and fields, for logs. It leaves out the values of `data`, which may be the central unit's PIN.
std::string debug_text(const Task& task);
std::string debug_text(const NetTask& task);

} // namespace vumo::bus
