#include "fieldapp/app/vumo/worker_loop.hpp"

#include <condition_variable>
#include <mutex>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace asio = boost::asio;

namespace vumo::field {
namespace {

Async<> runToEnd(WorkerLoop& loop, std::function<Async<>()> main) {
    co_await main();
    loop.end();
}

} // namespace

struct WorkerLoop::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    /// Null once the loop has ended. Only the loop's own thread resets it.
    std::unique_ptr<asio::io_context> context = std::make_unique<asio::io_context>();
};

WorkerLoop::WorkerLoop() : shared_(std::make_shared<Shared>()) {}

WorkerLoop::~WorkerLoop() {
    end();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WorkerLoop::start(std::function<Async<>()> main) {
    thread_ = std::thread([this, main = std::move(main)]() mutable {
        spawn(runToEnd(*this, std::move(main)));
        shared_->context->run();

        std::unique_lock lock(shared_->mutex);
        const auto context = std::move(shared_->context);
        lock.unlock();
        shared_->ended.notify_all();
    });
}

void WorkerLoop::spawn(Async<> task) {
    field::spawn(shared_->context->get_executor(), std::move(task));
}

void WorkerLoop::post(Shared& shared, std::function<void()> task) {
    const std::scoped_lock lock(shared.mutex);
    if (shared.context) {
        asio::post(*shared.context, std::move(task));
    }
}

void WorkerLoop::end() {
    const std::scoped_lock lock(shared_->mutex);
    if (shared_->context) {
        shared_->context->stop();
    }
}

bool WorkerLoop::hasEnded() const {
    const std::scoped_lock lock(shared_->mutex);
    return !shared_->context;
}

void WorkerLoop::waitUntilEnded(SteadyClock::time_point deadline) const {
    std::unique_lock lock(shared_->mutex);
    shared_->ended.wait_until(lock, deadline, [this] { return !shared_->context; });
}

} // namespace vumo::field
