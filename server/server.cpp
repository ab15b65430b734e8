#include "server/server.hpp"

#include <algorithm>
#include <limits>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <sys/resource.h>

#include "bus/io/error_text.hpp"
#include "platform/log.hpp"
#include "server/handler/task_runner.hpp"
#include "server/http/http_connection.hpp"

namespace vumo::server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

constexpr platform::Logger logger{"vumo_server"};

constexpr int listen_backlog = 1024;
constexpr auto poll_period = std::chrono::milliseconds(20);

std::size_t descriptor_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::size_t>::max();
    }
    return limit.rlim_cur;
}

/// A task that fails ends alone.
void log_failure(const std::exception_ptr& failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        logger.error("Server task stopped: {}", bus::error_text(error));
    }
}

/// Everything that lives on the server's thread. The members' order matters: tasks that are still waiting when the
/// loop stops are destroyed with the `io_context`, last of all.
class EventLoop {
public:
    EventLoop(const AuthToken& token, const ServerSettings& settings)
        : context_{.token = token,
                   .settings = settings,
                   .state{io_.get_executor(),
                          [this](const ConnectionAddress& address) {
                              return make_task_runner(io_.get_executor(), address, context_.settings);
                          },
                          settings.clock, settings.agent_pause},
                   .waiting_room{io_.get_executor(), settings.waiting_connections, settings.head_timeout}},
          connection_limit_(std::min(settings.connections, descriptor_limit() / 2)) {}

    /// Listens on every address of the host and gives the first. Throws a system error.
    tcp::endpoint listen(const std::string& host, std::uint16_t port) {
        for (const auto& entry :
             tcp::resolver{io_}.resolve(host, std::to_string(port), tcp::resolver::numeric_service)) {
            auto& acceptor = acceptors_.emplace_back(io_, entry.endpoint());
            acceptor.listen(listen_backlog);
            asio::co_spawn(io_, accept_clients(acceptor), log_failure);
        }
        return acceptors_.front().local_endpoint();
    }

    void run_vumo_server() {
        try {
            io_.run();
            logger.info("VUMO Server shut down gracefully");
        } catch (const std::exception& error) {
            logger.error("VUMO Server shut down. Error: {}", bus::error_text(error));
        }
    }

    /// The one function that another thread may call.
    void request_stop() { asio::co_spawn(io_, stop_gracefully(), log_failure); }

private:
    /// Those beyond the limit wait in the listen backlog, which holds none of the process's descriptors.
    Async<> accept_clients(tcp::acceptor& acceptor) {
        while (acceptor.is_open()) {
            if (context_.open_connections >= connection_limit_) {
                co_await pause();
                continue;
            }
            auto [error, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
            if (error) {
                // Typically too many open files, which passes when other clients leave.
                co_await pause();
            } else {
                asio::co_spawn(io_, serve_http(std::move(socket), context_), log_failure);
            }
        }
    }

    Async<> stop_gracefully() {
        context_.is_stopping = true;
        for (auto& acceptor : acceptors_) {
            acceptor.close();
        }
        const auto deadline = std::chrono::steady_clock::now() + context_.settings.shutdown_timeout;
        while (context_.open_requests > 0 && std::chrono::steady_clock::now() < deadline) {
            co_await pause();
        }
        io_.stop();
    }

    Async<> pause() {
        asio::steady_timer timer{io_, poll_period};
        co_await timer.async_wait(asio::use_awaitable);
    }

    asio::io_context io_{1};
    ServerContext context_;
    std::size_t connection_limit_;
    std::list<tcp::acceptor> acceptors_;
};

class RunningServer final : public Server {
public:
    RunningServer(std::unique_ptr<EventLoop> loop, const tcp::endpoint& endpoint)
        : loop_(std::move(loop)), port_(endpoint.port()) {
        const auto ip = endpoint.address().to_string();
        address_ = endpoint.address().is_v6() ? fmt::format("[{}]:{}", ip, port_) : fmt::format("{}:{}", ip, port_);
        logger.info("Starting VUMO Server at http://{}/", address_);
        thread_ = std::thread{&EventLoop::run_vumo_server, loop_.get()};
    }

    ~RunningServer() override { stop(); }

    const std::string& address() const override { return address_; }
    std::uint16_t port() const override { return port_; }

    void stop() override {
        std::call_once(stopped_, [this] {
            loop_->request_stop();
            thread_.join();
            loop_.reset();
        });
    }

private:
    std::unique_ptr<EventLoop> loop_;
    std::uint16_t port_;
    std::string address_;
    std::once_flag stopped_;
    std::thread thread_;
};

} // namespace

std::expected<std::unique_ptr<Server>, std::error_code>
start_vumo_server(const std::string& host, std::uint16_t port, const AuthToken& token, const ServerSettings& settings) {
    try {
        auto loop = std::make_unique<EventLoop>(token, settings);
        const auto endpoint = loop->listen(host, port);
        return std::make_unique<RunningServer>(std::move(loop), endpoint);
    } catch (const boost::system::system_error& error) {
        logger.error("Failed to bind server to {}:{}. Error: {}", host, port, error.code().message());
        return std::unexpected<std::error_code>(error.code());
    }
}

} // namespace vumo::server
