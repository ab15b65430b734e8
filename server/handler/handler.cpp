#include "server/handler/handler.hpp"

#include <algorithm>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "bus/io/error_text.hpp"
#include "platform/log.hpp"

namespace vumo::server {
namespace {

constexpr platform::Logger logger{"vumo_server::vumo_handler::handler"};

} // namespace

Handler::Handler(bus::Executor executor, TaskRunner run_task, bus::Clock clock)
    : executor_(std::move(executor)), run_task_(std::move(run_task)), clock_(std::move(clock)) {}

void Handler::submit(bus::NetTask task) {
    if (logger.enabled(platform::LogLevel::Debug)) {
        logger.debug("Hander loop got task: Some({})", bus::debug_text(task));
    }
    if (ended_ || (!waits_for_a_write(task) && cache_.dispatch_handler_task(task, clock_(), max_age_on_arrival))) {
        return;
    }
    queue_.push_back(std::move(task));
    log_queue();
    if (!std::exchange(running_, true)) {
        boost::asio::co_spawn(
            executor_, [self = shared_from_this()] { return self->run_handler(); }, boost::asio::detached);
    }
}

void Handler::end() {
    ended_ = true;
    queue_.clear();
    if (!running_) {
        run_task_ = nullptr;
    }
}

Async<> Handler::run_handler() {
    try {
        while (!queue_.empty()) {
            auto task = std::move(queue_.front());
            queue_.pop_front();
            ++operations_started_;
            running_changes_ = changes_of(task);
            const auto outcome = co_await run_task_(std::move(task), cache_);
            if (outcome.update) {
                cache_.apply(*outcome.update, clock_());
            }
            // What the task read may already be of the new units, but it is asked of them again rather than told
            // from what came before.
            if (outcome.other_units) {
                running_changes_->moved = {.every_module = true, .central = true};
            }
            cache_.forget(std::exchange(running_changes_, std::nullopt)->moved);
            serve_waiting_tasks();
        }
    } catch (const std::exception& failure) {
        logger.error("Bus handler stopped: {}", bus::error_text(failure));
        ended_ = true;
    }
    running_ = false;
    if (ended_) {
        end();
    }
}

void Handler::serve_waiting_tasks() {
    const auto now = clock_();
    for (auto& task : std::exchange(queue_, {})) {
        if (waits_for_a_write(task) || !cache_.dispatch_handler_task(task, now, max_age_after_waiting)) {
            queue_.push_back(std::move(task));
        }
    }
}

bool Handler::waits_for_a_write(const bus::NetTask& read) const {
    // The part of the queue before `read`: the tasks after it are pushed only once it has been judged.
    const auto ahead = [&](const bus::NetTask& task) { return may_change(changes_of(task), read); };
    return (running_changes_ && may_change(*running_changes_, read)) || std::ranges::any_of(queue_, ahead);
}

void Handler::log_queue() const {
    if (!logger.enabled(platform::LogLevel::Debug)) {
        return;
    }
    std::string tasks;
    for (const auto& task : queue_) {
        tasks += (tasks.empty() ? "" : ", ") + bus::debug_text(task);
    }
    logger.debug("Hander loop task queue: [{}]", tasks);
}

} // namespace vumo::server
