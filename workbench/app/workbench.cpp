#include "workbench/app/workbench.hpp"

#include <csignal>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fmt/format.h>

#include "platform/log.hpp"
#include "workbench/app/commands/files.hpp"
#include "workbench/app/doors/cli_server.hpp"
#include "workbench/app/doors/instance_pipe.hpp"
#include "workbench/app/doors/lines.hpp"
#include "workbench/app/logs.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

namespace asio = boost::asio;

constexpr platform::Logger logger{"vumo_studio_lib"};
constexpr platform::Logger window_logger{"vumo_studio_lib::window"};

constexpr std::size_t blocking_threads = 4;

} // namespace

/// All state belongs to `thread_`. Whatever has to wait for the disk or the desktop is sent to `blocking_pool_`.
class Workbench::Core final : public CommandHost {
public:
    Core(Desktop& desktop, WorkbenchSetup setup)
        : desktop_(desktop),
          setup_(std::move(setup)),
          cli_server_(context_.get_executor(), *this, setup_.first_client_timeout, setup_.peer_owner,
                      setup_.waiting_connections),
          pipe_(context_.get_executor(), setup_.pipe, setup_.waiting_connections) {
        asio::co_spawn(context_, run(pipe_.serve(*this)),
                       ending_alone("The start-up command or the single-instance pipe"));
        interrupt_.async_wait([this](auto... /*signal*/) { request_exit(0); });
        thread_ = std::thread([this] { context_.run(); });
    }

    ~Core() override {
        context_.stop();
        thread_.join();
        blocking_pool_.join();
    }

    Async<CommandResult> handle_cli_command(ResolvedCommand resolved) override {
        const int opens_window = std::holds_alternative<command::OpenWindow>(resolved.command) ? 1 : 0;
        windows_on_their_way_ += opens_window;
        auto result = co_await failing_alone(execute(std::move(resolved)));
        windows_on_their_way_ -= opens_window;
        co_return result;
    }

    void apply_exit_rule() override {
        if (should_exit()) {
            request_exit(0);
        }
    }

private:
    Async<CommandResult> execute(ResolvedCommand resolved) {
        if (const auto* open = std::get_if<command::OpenWindow>(&resolved.command)) {
            co_return co_await create_window(*open, resolved.allow_unreleased);
        }
        if (const auto* close = std::get_if<command::CloseWindow>(&resolved.command)) {
            desktop_.close(close->win_id);
            co_return std::nullopt;
        }
        if (std::holds_alternative<command::ListWindows>(resolved.command)) {
            co_return list_windows();
        }
        if (std::holds_alternative<command::StartServer>(resolved.command)) {
            co_return start_server();
        }
        cli_server_.stop();
        co_return std::nullopt;
    }

    /// Second starts are held until the start-up command has run: the exit rule would end the process before it.
    Async<> run(Async<> second_starts) {
        const auto result = co_await handle_cli_command(setup_.startup_command);
        setup_.report(result);
        if (!result) {
            request_exit(1);
            co_return;
        }
        apply_exit_rule();
        co_await std::move(second_starts);
    }

    Async<CommandResult> create_window(const command::OpenWindow& open, bool allow_unreleased) {
        auto mode = co_await without_blocking([open] { return load_window_mode(open); });
        if (!mode) {
            co_return std::unexpected(mode.error());
        }
        window_logger.info("Building window: {}", debug_text(*mode));
        const auto label = std::to_string(++window_count_);
        WindowRequest request{
            .label = label,
            .config = {*std::move(mode), setup_.server.server_address, setup_.server.auth_token, allow_unreleased},
            .on_closed = [this, label] { asio::post(context_, [this, label] { window_closed(label); }); }};

        // Listed beforehand, since the news of its closing could overtake the news that it is built.
        open_windows_.push_back(label);
        if (!co_await without_blocking([this, request = std::move(request)] { return build(request); })) {
            std::erase(open_windows_, label);
            window_logger.error("Failed to build window");
            co_return std::unexpected("Failed to build window");
        }
        co_return label;
    }

    /// However the desktop fails, the window is not built, and later ones still can be.
    bool build(const WindowRequest& request) {
        try {
            return desktop_.open(request);
        } catch (...) {
            log_failed_task("Building the window", std::current_exception());
            return false;
        }
    }

    void window_closed(const std::string& label) {
        std::erase(open_windows_, label);
        if (should_exit()) {
            request_exit(std::nullopt);
        }
    }

    std::string list_windows() const {
        return open_windows_.empty() ? "[]" : fmt::format(R"(["{}"])", fmt::join(open_windows_, R"(",")"));
    }

    CommandResult start_server() {
        const auto address = cli_server_.start();
        if (!address) {
            return std::unexpected(address.error());
        }
        return fmt::format(R"({{"auth_token":{},"cli_server":{},"vumo_server":{}}})",
                           json_string(setup_.server.auth_token), json_string(*address),
                           json_string(setup_.server.server_address));
    }

    bool should_exit() const {
        return open_windows_.empty() && windows_on_their_way_ == 0 && !cli_server_.is_running();
    }

    /// There is no code when the last window has closed. Nothing is answered afterwards, so a second start that
    /// comes too late becomes the running instance itself.
    void request_exit(std::optional<int> code) {
        logger.info("VUMO Studio shutting down. Exit code: {}", code ? fmt::format("Some({})", *code) : "None");
        context_.stop();
        desktop_.quit(code.value_or(0));
    }

    template <typename Work>
    Async<std::invoke_result_t<Work>> without_blocking(Work work) {
        const auto as_task = [](Work pending) -> Async<std::invoke_result_t<Work>> { co_return pending(); };
        return asio::co_spawn(blocking_pool_, as_task(std::move(work)), asio::use_awaitable);
    }

    Desktop& desktop_;
    WorkbenchSetup setup_;
    asio::io_context context_;
    asio::thread_pool blocking_pool_{blocking_threads};
    asio::signal_set interrupt_{context_, SIGINT};
    CliServer cli_server_;
    std::uint64_t window_count_ = 0;
    std::vector<std::string> open_windows_;
    /// Commands that are still reading a window's file or building it.
    int windows_on_their_way_ = 0;
    /// Closed before the context, which holds the connections that it has not yet read.
    InstancePipe pipe_;
    std::thread thread_;
};

Workbench::Workbench(Desktop& desktop, WorkbenchSetup setup)
    : core_(std::make_unique<Core>(desktop, std::move(setup))) {}

Workbench::~Workbench() = default;

} // namespace vumo::studio
