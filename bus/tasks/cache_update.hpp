#pragma once

#include <optional>
#include <string>
#include <variant>

#include "bus/address.hpp"
#include "bus/device.hpp"
#include "bus/error.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {

struct TypeEnquiryUpdate {
    Result<std::string> result;

    bool operator==(const TypeEnquiryUpdate&) const = default;
};

struct ExtendedEnquiryUpdate {
    Result<ModuleIdentity> result;

    bool operator==(const ExtendedEnquiryUpdate&) const = default;
};

/// The word that was read, or that the unit reported after a write.
struct ParamUpdate {
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;
    Result<Word> result;

    bool operator==(const ParamUpdate&) const = default;
};

/// An error holds for the whole range. Words begin at its start and may end before it does.
struct ParamRangeUpdate {
    MemType mem_type = MemType::Ram;
    ParamRange param_range;
    Result<Words> result;

    bool operator==(const ParamRangeUpdate&) const = default;
};

/// A write that failed: the unit may or may not hold what was sent, and its error is no answer to a read.
struct UnknownParamsUpdate {
    MemType mem_type = MemType::Ram;
    ParamRange param_range;

    bool operator==(const UnknownParamsUpdate&) const = default;
};

/// What a finished task has learnt about a unit.
struct CacheUpdate {
    /// Nothing for the central unit's own tasks, whose results are kept apart from the modules'.
    std::optional<BusUnit> unit;
    std::variant<TypeEnquiryUpdate, ExtendedEnquiryUpdate, ParamUpdate, ParamRangeUpdate, UnknownParamsUpdate> change;

    bool operator==(const CacheUpdate&) const = default;
};

} // namespace vumo::bus
