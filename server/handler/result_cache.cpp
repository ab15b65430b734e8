#include "server/handler/result_cache.hpp"

#include <algorithm>
#include <type_traits>

#include "bus/codec/param_text.hpp"
#include "bus/self_changing_words.hpp"

namespace vumo::server {
namespace {

using bus::Instant;
using bus::Result;

auto& params_of(auto& unit, bus::MemType mem_type) {
    return mem_type == bus::MemType::Ram ? unit.ram : unit.eeprom;
}

/// A unit's cache, without the entries that are too old.
class FreshEntries {
public:
    FreshEntries(const UnitCache& unit, Instant stored_after) : unit_(unit), stored_after_(stored_after) {}

    /// Serves a module's task and the central unit's twin of it alike.
    template <typename Task>
    bool try_serve_from_cache(Task& task) const {
        if constexpr (requires { lookup(task); }) {
            if (auto result = lookup(task)) {
                task.tx(std::move(*result));
                return true;
            }
        }
        return false;
    }

private:
    template <typename Value>
    using Hit = std::optional<Result<Value>>;

    Hit<std::string> lookup(const bus::TypeEnquire&) const { return fresh(unit_.type_enquiry); }
    Hit<std::string> lookup(const bus::TypeEnquireCentral&) const { return fresh(unit_.type_enquiry); }
    Hit<bus::ModuleIdentity> lookup(const bus::ExtendedEnquire&) const { return fresh(unit_.extended_enquiry); }
    Hit<bus::Word> lookup(const bus::ReadParam& task) const { return lookup_cached_param(task.mem_type, task.param); }
    Hit<bus::Words> lookup(const bus::ReadParamRange& task) const { return lookup_cached_param_range(task); }
    Hit<bus::Words> lookup(const bus::ReadCentralParamRange& task) const { return lookup_cached_param_range(task); }

    Hit<bus::Word> lookup(const bus::ReadCentralParam& task) const {
        return lookup_cached_param(task.mem_type, task.param);
    }

    template <typename Value>
    Hit<Value> fresh(const std::optional<CacheEntry<Value>>& entry) const {
        return entry && entry->time > stored_after_ ? Hit<Value>{entry->result} : std::nullopt;
    }

    Hit<bus::Word> lookup_cached_param(bus::MemType mem_type, bus::ParamNumber param) const {
        const auto& params = params_of(unit_, mem_type);
        const auto found = params.find(param);
        return found == params.end() ? std::nullopt : fresh(std::optional{found->second});
    }

    Hit<bus::Words> lookup_cached_param_range(const auto& task) const {
        bus::Words words;
        for (auto param = task.param_range.start; param < task.param_range.end; ++param) {
            const auto word = lookup_cached_param(task.mem_type, param);
            if (!word) {
                return std::nullopt;
            }
            if (!word->has_value()) {
                return bus::fail(word->error());
            }
            words.push_back(**word);
            if (task.stop_condition && bus::has_zero_byte(words.back())) {
                break;
            }
        }
        return words;
    }

    const UnitCache& unit_;
    Instant stored_after_;
};

void store(UnitCache& unit, const bus::TypeEnquiryUpdate& update, Instant now) {
    unit.type_enquiry = {update.result, now};
}

void store(UnitCache& unit, const bus::ExtendedEnquiryUpdate& update, Instant now) {
    unit.extended_enquiry = {update.result, now};
}

void store(UnitCache& unit, const bus::ParamUpdate& update, Instant now) {
    params_of(unit, update.mem_type)[update.param] = {update.result, now};
}

void store(UnitCache& unit, const bus::ParamRangeUpdate& update, Instant now) {
    const auto& [mem_type, range, words] = update;
    const auto count = words ? std::min(range.size(), words->size()) : range.size();
    for (std::size_t index = 0; index < count; ++index) {
        const auto result = words ? Result<bus::Word>{(*words)[index]} : bus::fail(words.error());
        params_of(unit, mem_type)[static_cast<bus::ParamNumber>(range.start + index)] = {result, now};
    }
}

void store(UnitCache& unit, const bus::UnknownParamsUpdate& update, Instant /*now*/) {
    for (auto param = update.param_range.start; param < update.param_range.end; ++param) {
        params_of(unit, update.mem_type).erase(param);
    }
}

template <typename Value>
std::optional<Value> last_value(const std::optional<CacheEntry<Value>>& entry) {
    return entry && entry->result ? std::optional{*entry->result} : std::nullopt;
}

/// Whether a unit of the kind may restart or move once the word holds `value`.
bool moves(bus::UnitKind kind, bus::MemType mem_type, bus::ParamNumber param, bus::Word value) {
    return bus::confirmation(kind, mem_type, param, value).first != bus::ReadBack::KeptBits;
}

/// A telegram that every unit may have acted on, though none answers it.
MovedUnits every_unit() {
    return {.every_module = true, .central = true};
}

struct MovedByModuleTask {
    MovedUnits operator()(const bus::GeneralMessage& /*task*/) const { return every_unit(); }

    MovedUnits operator()(const bus::WriteParam& task) const {
        if (bus::is_broadcast(task.vumo_addr)) {
            return every_unit();
        }
        if (!moves(bus::UnitKind::Module, task.mem_type, task.param, task.data)) {
            return {};
        }
        return {.modules = {task.vumo_addr,
                            bus::module_after_write(task.vumo_addr, task.mem_type, task.param, task.data, task.data)}};
    }

    /// The word that a bit lands in is not known, nor therefore where the unit goes, nor whether it restarts.
    MovedUnits operator()(const bus::WriteParamBit& task) const {
        if (bus::is_broadcast(task.vumo_addr)) {
            return every_unit();
        }
        if (moves(bus::UnitKind::Module, task.mem_type, task.param, 0)) {
            return {.every_module = true};
        }
        if (moves(bus::UnitKind::Module, task.mem_type, task.param, bus::restart_command)) {
            return {.modules = {task.vumo_addr}};
        }
        return {};
    }

    MovedUnits operator()(const bus::WriteParamRange& task) const {
        if (bus::is_broadcast(task.vumo_addr)) {
            return every_unit();
        }
        bool may_move = false;
        for (std::size_t index = 0; index < task.data.size() && index < task.param_range.size(); ++index) {
            const auto param = static_cast<bus::ParamNumber>(task.param_range.start + index);
            may_move |= moves(bus::UnitKind::Module, task.mem_type, param, task.data[index]);
        }
        return {.every_module = may_move};
    }

    MovedUnits operator()(const auto&) const { return {}; }
};

struct MovedByTask {
    MovedUnits operator()(const bus::ModuleTask& task) const { return std::visit(MovedByModuleTask{}, task.task); }

    MovedUnits operator()(const bus::WriteCentralParam& task) const {
        return {.central = moves(bus::UnitKind::CentralUnit, task.mem_type, task.param, task.data)};
    }

    MovedUnits operator()(const bus::WriteCentralParamBit& task) const {
        return {.central = moves(bus::UnitKind::CentralUnit, task.mem_type, task.param, 0) ||
                           moves(bus::UnitKind::CentralUnit, task.mem_type, task.param, bus::restart_command)};
    }

    MovedUnits operator()(const bus::WriteCentralParamRange& task) const {
        bool may_move = false;
        for (std::size_t index = 0; index < task.data.size() && index < task.param_range.size(); ++index) {
            const auto param = static_cast<bus::ParamNumber>(task.param_range.start + index);
            may_move |= moves(bus::UnitKind::CentralUnit, task.mem_type, param, task.data[index]);
        }
        return {.central = may_move};
    }

    MovedUnits operator()(const auto&) const { return {}; }
};

template <typename Task>
bus::ParamRange words_of(const Task& task) {
    if constexpr (requires { task.param_range; }) {
        return task.param_range;
    } else {
        return {task.param, static_cast<bus::ParamNumber>(task.param + 1)};
    }
}

template <typename Task, typename... Kinds>
constexpr bool is_one_of = (std::is_same_v<Task, Kinds> || ...);

/// The words that a write goes to; none for a task that writes no words of one unit.
std::optional<UnitWords> words_written(const bus::NetTask& task) {
    if (const auto* module_task = std::get_if<bus::ModuleTask>(&task)) {
        return std::visit(
            []<typename Task>(const Task& write) -> std::optional<UnitWords> {
                if constexpr (is_one_of<Task, bus::WriteParam, bus::WriteParamBit, bus::WriteParamRange>) {
                    return UnitWords{write.vumo_addr, write.mem_type, words_of(write)};
                }
                return std::nullopt;
            },
            module_task->task);
    }
    return std::visit(
        []<typename Task>(const Task& write) -> std::optional<UnitWords> {
            if constexpr (is_one_of<Task, bus::WriteCentralParam, bus::WriteCentralParamBit,
                                    bus::WriteCentralParamRange>) {
                return UnitWords{std::nullopt, write.mem_type, words_of(write)};
            }
            return std::nullopt;
        },
        task);
}

/// What a task that the cache may answer asks for: words, or of an enquiry only the unit.
struct Asked {
    std::optional<bus::BusUnit> unit;
    std::optional<UnitWords> words;
};

std::optional<Asked> asked_by(const bus::NetTask& task) {
    if (const auto* module_task = std::get_if<bus::ModuleTask>(&task)) {
        return std::visit(
            []<typename Task>(const Task& read) -> std::optional<Asked> {
                if constexpr (is_one_of<Task, bus::ReadParam, bus::ReadParamRange>) {
                    return Asked{read.vumo_addr, UnitWords{read.vumo_addr, read.mem_type, words_of(read)}};
                } else if constexpr (is_one_of<Task, bus::TypeEnquire, bus::ExtendedEnquire>) {
                    return Asked{read.vumo_addr, std::nullopt};
                }
                return std::nullopt;
            },
            module_task->task);
    }
    return std::visit(
        []<typename Task>(const Task& read) -> std::optional<Asked> {
            if constexpr (is_one_of<Task, bus::ReadCentralParam, bus::ReadCentralParamRange>) {
                return Asked{std::nullopt, UnitWords{std::nullopt, read.mem_type, words_of(read)}};
            } else if constexpr (std::is_same_v<Task, bus::TypeEnquireCentral>) {
                return Asked{};
            }
            return std::nullopt;
        },
        task);
}

bool overlap(const UnitWords& one, const UnitWords& other) {
    return one.unit == other.unit && one.mem_type == other.mem_type && one.range.start < other.range.end &&
           other.range.start < one.range.end;
}

} // namespace

MovedUnits units_moved_by(const bus::NetTask& task) {
    return std::visit(MovedByTask{}, task);
}

CacheChanges changes_of(const bus::NetTask& task) {
    return {.moved = units_moved_by(task), .written = words_written(task)};
}

bool may_change(const CacheChanges& earlier, const bus::NetTask& read) {
    const auto asked = asked_by(read);
    if (!asked) {
        return false;
    }
    const auto& [moved, written] = earlier;
    if (!asked->unit) {
        return moved.central || (written && asked->words && overlap(*written, *asked->words));
    }
    if (moved.every_module || std::ranges::find(moved.modules, *asked->unit) != moved.modules.end()) {
        return true;
    }
    return written && asked->words && overlap(*written, *asked->words);
}

void ResultCache::forget(const MovedUnits& moved) {
    if (moved.every_module) {
        modules_.clear();
    }
    for (const auto& unit : moved.modules) {
        modules_.erase(unit);
    }
    if (moved.central) {
        central_ = {};
    }
}

bool ResultCache::dispatch_handler_task(bus::NetTask& task, Instant now, bus::Duration max_age) const {
    const auto serve_central = [&](auto& read) {
        return FreshEntries{central_, now - max_age}.try_serve_from_cache(read);
    };
    const auto serve_module = [&](auto& read) {
        if constexpr (requires { read.vumo_addr; }) {
            const auto unit = modules_.find(read.vumo_addr);
            return unit != modules_.end() && FreshEntries{unit->second, now - max_age}.try_serve_from_cache(read);
        }
        return false;
    };
    auto* module_task = std::get_if<bus::ModuleTask>(&task);
    return module_task ? std::visit(serve_module, module_task->task) : std::visit(serve_central, task);
}

void ResultCache::apply(const bus::CacheUpdate& update, Instant now) {
    auto& unit = update.unit ? modules_[*update.unit] : central_;
    std::visit([&](const auto& change) { store(unit, change, now); }, update.change);
}

bus::ModuleInfo ResultCache::module_info(const bus::BusUnit& unit) const {
    const auto found = modules_.find(unit);
    if (found == modules_.end()) {
        return {};
    }
    return {last_value(found->second.type_enquiry), last_value(found->second.extended_enquiry)};
}

} // namespace vumo::server
