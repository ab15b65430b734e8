#include "server/agent/agent.hpp"

#include <algorithm>
#include <set>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "bus/io/error_text.hpp"
#include "bus/telegram.hpp"
#include "platform/log.hpp"
#include "server/agent/messages/state_json.hpp"
#include "server/agent/searches.hpp"

namespace vumo::server {
namespace {

namespace asio = boost::asio;

constexpr platform::Logger logger{"vumo_server::vumo_agent"};

UtcTime now() {
    return std::chrono::system_clock::now();
}

/// A missing port, a refused connection or a peer that is no central unit: none of them takes any time to fail.
bool is_connection_failure(bus::ErrorKind kind) {
    using enum bus::ErrorKind;
    return kind == CentralUnreachable || kind == NetworkError || kind == VumoNetError;
}

/// How long a serial line may go without being asked before a silence that no module's answer explains has it asked
/// again. Each question costs about the time of one address.
constexpr auto line_question_interval = std::chrono::seconds(1);

/// Any reply tells that the line carries telegrams, also one that could not be read or an echo that came back wrong.
bool is_heard(std::optional<bus::ErrorKind> failure) {
    using enum bus::ErrorKind;
    return !failure || *failure == DoubleAddressing || *failure == InvalidReply || *failure == FailedSending;
}

bool was_heard(const TaskResult& result) {
    return !std::holds_alternative<StreamExhausted>(result) && is_heard(failure_of(result));
}

/// Of the modules that answer, the one that answered last, other than at `address`.
std::optional<bus::VumoAddr> last_answering(const AgentModel& model, bus::VumoAddr address) {
    std::optional<bus::VumoAddr> last;
    UtcTime time = UtcTime::min();
    for (const auto& [other, scanned] : model.modules) {
        if (other != address && scanned.data_points && scanned.time >= time) {
            last = other;
            time = scanned.time;
        }
    }
    return last;
}

bus::VumoAddr address_of(const TaskResult& result) {
    if (const auto* probed = std::get_if<ModuleProbe>(&result)) {
        return probed->address;
    }
    return std::get<DataPointUpdate>(result).address;
}

/// Over a serial line nothing reports a short, so the task's silence is told as the line's. A reading is told as a
/// probe that found the module unheard: a failed PLC text alone would leave the module's other values, and the name
/// that they give it, as if read.
void fail_as_line(TaskResult& result) {
    result = ModuleProbe{address_of(result), bus::fail(bus::ErrorKind::BusShorted)};
}

} // namespace

Agent::Agent(bus::Executor executor, VumoHandle handle, bus::Duration pause, bool over_serial, bus::Clock clock)
    : executor_(std::move(executor)),
      handle_(std::move(handle)),
      pause_(pause),
      over_serial_(over_serial),
      clock_(std::move(clock)),
      model_{.scan_start_time = now()} {
    logger.info("Starting VUMO Agent");
    scheduler_.activate_stream(WorkStream::Scan);
    scheduler_.activate_stream(WorkStream::Rescan);
}

ClientId Agent::connect(Listener listener) {
    const auto id = next_client_id_++;
    model_.clients[id] = {.connected_at = now()};
    listeners_[id] = std::move(listener);
    publish_state();
    if (id == 0) {
        asio::co_spawn(executor_, [self = shared_from_this()] { return self->run_agent(); }, asio::detached);
    }
    return id;
}

void Agent::set_active_data_points(ClientId id, DataPoints kinds) {
    const auto client = model_.clients.find(id);
    if (client == model_.clients.end()) {
        return;
    }
    auto& active = client->second.active_data_points;
    const std::set<DataPoint> before{active.begin(), active.end()};
    if (std::ranges::any_of(kinds, [&](DataPoint kind) { return !before.contains(kind); })) {
        scheduler_.activate_stream(WorkStream::Read);
    }
    active = std::move(kinds);
    publish_state();
}

void Agent::client_left(ClientId id) {
    model_.clients.erase(id);
    listeners_.erase(id);
    publish_state();
    if (model_.clients.empty()) {
        end();
    }
}

std::shared_ptr<const std::string> Agent::state() {
    if (!state_) {
        state_ = std::make_shared<const std::string>(agent_state_json(model_));
    }
    return state_;
}

Async<> Agent::run_agent() {
    try {
        while (!ended_) {
            const auto operations_before = handle_.operations_started();
            // There always is a job, since the rescan never runs dry.
            job_ = scheduler_.next_job().value();
            auto result = co_await make_task(job_, model_, handle_);
            co_await hear_line(result);
            std::visit([this](const auto& each) { take_result(each); }, result);
            publish_state();

            const bool was_cached = handle_.operations_started() == operations_before;
            if (const auto failure = failure_of(result); failure && (was_cached || is_connection_failure(*failure))) {
                asio::steady_timer timer{executor_, pause_};
                co_await timer.async_wait(asio::use_awaitable);
            } else {
                // Results can be immediate turn after turn, and the thread has other work.
                co_await asio::post(executor_, asio::use_awaitable);
            }
        }
    } catch (const std::exception& failure) {
        logger.error("VUMO Agent stopped: {}", bus::error_text(failure));
        end();
    }
}

/// Over a serial adapter a shorted bus gives the silence of an empty address, and so does a line with nothing on it. So
/// where a module that answered falls silent, the line is asked whether anything on it answers at all: the adapter's
/// echo, or without one the modules. So is a line that answered before while the scan has found no module, at most once
/// an interval. While the line answers nothing, the silence of a module that answered is told as the line's
/// (`BusShorted`) rather than as an address that holds none, until something answers again.
Async<> Agent::hear_line(TaskResult& result) {
    if (!over_serial_ || std::holds_alternative<StreamExhausted>(result)) {
        co_return;
    }
    if (was_heard(result)) {
        line_heard_ = true;
        line_silent_ = false;
        co_return;
    }
    if (failure_of(result) != bus::ErrorKind::Silent) {
        co_return;
    }
    // A module whose silence has been told as the line's counts as found, and so does the one address where the line's
    // silence was told on a bus without modules.
    const auto is_found = [](const ScanResult& scanned) {
        return scanned.data_points || scanned.data_points.error() == bus::ErrorKind::BusShorted;
    };
    const auto entry = model_.modules.find(address_of(result));
    const bool answered_there = entry != model_.modules.end() && is_found(entry->second);
    const bool found_none =
        std::ranges::none_of(model_.modules, [&](const auto& each) { return is_found(each.second); });
    const bool asked_lately = line_asked_at_ && clock_() - *line_asked_at_ < line_question_interval;
    if ((answered_there && !line_silent_) || ((found_none || line_silent_) && !asked_lately)) {
        line_asked_at_ = clock_();
        const auto line = co_await handle_.central_unit_request();
        // Without an echo only modules can answer that question, and a module need not answer an enquiry of every
        // module: so the module that answered last is asked too, as Field Manager does. An adapter that echoed may
        // have stopped, or been swapped for one that does not, and a slow echo may be missed: so it is asked whenever
        // the line's question goes unanswered. A module that was silent on a reading is asked first, since it may
        // lack the word, or have answered late, and be the only module on the line.
        bool a_module_answers =
            !line && std::holds_alternative<DataPointUpdate>(result) && co_await is_heard_now(address_of(result));
        if (const auto other = line || a_module_answers ? std::nullopt : last_answering(model_, address_of(result))) {
            a_module_answers = co_await is_heard_now(*other);
        }
        if (line || a_module_answers) {
            line_heard_ = true;
            line_silent_ = false;
        } else if (line.error() == bus::ErrorKind::Silent && (line_heard_ || answered_there)) {
            if (!line_silent_) {
                logger.warn("Nothing answers on the serial line, which answered before: a short, or nothing on it");
            }
            line_silent_ = true;
        }
    }
    // An address where no module answered stays as it was found, unless no module was found at all: then the line's
    // silence can only be told at the address that was asked.
    if (line_silent_ && (answered_there || found_none)) {
        fail_as_line(result);
    }
}

/// Whether the module answers the bus now. Its type enquiry is sent as it stands, since the cache may still hold an
/// answer that the module gave just before the line fell silent, or while this waited behind another client's request.
Async<bool> Agent::is_heard_now(bus::VumoAddr address) {
    const auto reply = co_await handle_.general_message_request(
        bus::frame_telegram_word({.unit = address}, bus::enquiry_byte << 8 | bus::enquiry_byte), true);
    co_return is_heard(reply ? std::nullopt : std::optional{reply.error()});
}

void Agent::take_result(const ModuleProbe& probe) {
    apply_task_result(model_, probe, now());
    if (probe.outcome) {
        scheduler_.activate_stream(WorkStream::Read);
        // A refresh that removed itself would come back with new credit, turn after turn, and starve the scan.
        if (job_ != WorkStream::Refresh) {
            scheduler_.remove_stream(WorkStream::Refresh);
        }
    }
}

void Agent::take_result(const DataPointUpdate& update) {
    apply_task_result(model_, update, now());
}

void Agent::take_result(const StreamExhausted& exhausted) {
    scheduler_.remove_stream(exhausted.stream);
    if (exhausted.stream == WorkStream::Read && next_data_point(model_, /*refresh=*/true)) {
        scheduler_.activate_stream(WorkStream::Refresh);
    }
}

void Agent::publish_state() {
    state_.reset();
    for (const auto& [id, listener] : listeners_) {
        listener();
    }
}

void Agent::end() {
    if (std::exchange(ended_, true)) {
        return;
    }
    handle_.disconnect_request();
    publish_state();
    logger.info("VUMO Agent exited");
}

} // namespace vumo::server
