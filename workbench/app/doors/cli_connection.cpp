#include "workbench/app/doors/cli_connection.hpp"

#include <fmt/ranges.h>

#include "platform/log.hpp"
#include "platform/text.hpp"
#include "workbench/app/cli/grammar.hpp"
#include "workbench/app/cli/resolve.hpp"
#include "workbench/app/cli/split.hpp"
#include "workbench/app/logs.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

constexpr platform::Logger logger{"vumo_studio_lib::cli_server"};

/// A reply is always one line, so its own line feeds travel as U+240A SYMBOL FOR LINE FEED.
Async<bool> send_cli_response(LineStream& stream, std::string_view reply) {
    return stream.write_line(fmt::format("{}", fmt::join(platform::split(reply, '\n'), "\u240A")));
}

/// Relative paths start from the workbench's working directory, not the client's.
std::expected<ResolvedCommand, CliMessage> resolve(std::vector<std::string> words) {
    words.emplace(words.begin(), grammar::program_name);
    std::error_code removed; // A directory that is gone holds no files, and absolute paths do not need it.
    return read_command(words, std::filesystem::current_path(removed));
}

/// The command that a line gives, or else the reply that it gets: none for a line without words. An exception fails
/// the line alone, which then gets the reply of a failed command.
std::expected<ResolvedCommand, std::optional<std::string>> command_of(const std::string& peer,
                                                                      const std::string& line) {
    try {
        const auto words = split_cli_args(line);
        if (!words || words->empty()) {
            return std::unexpected(std::nullopt);
        }
        logger.trace("Split CLI args from {} into: {}", peer, *words);
        auto resolved = resolve(*words);
        if (!resolved) {
            return std::unexpected(std::move(resolved.error().text));
        }
        return *std::move(resolved);
    } catch (...) {
        return std::unexpected(log_failed_task("The command", std::current_exception()));
    }
}

/// False when the connection is of no more use.
Async<bool> serve_line(LineStream& stream, const std::string& peer, const std::string& line, CommandHost& host) {
    logger.info("Got CLI args from {}: {}", peer, json_string(line));
    const auto resolved = command_of(peer, line);
    if (!resolved) {
        if (const auto& reply = resolved.error()) {
            co_await send_cli_response(stream, *reply);
        }
        co_return true;
    }
    logger.trace("Parsed cli args into: {}", debug_text(*resolved));

    const auto result = co_await host.handle_cli_command(*resolved);
    // Every failed command gets its error as its reply, even one that has no reply when it succeeds.
    if (!result) {
        logger.warn("Got error when handling command: {}", result.error());
        co_await send_cli_response(stream, result.error());
        host.apply_exit_rule(); // The window that failed may have been all that kept the workbench alive.
        co_return true;
    }
    const auto& reply = *result;
    // Only its length, since the reply to "server start" holds the token.
    logger.trace("{}", reply ? fmt::format("Some(<{} bytes>)", reply->size()) : "None");
    if (reply && !co_await send_cli_response(stream, *reply)) {
        logger.error("Failed to send CLI response");
        co_return false;
    }
    host.apply_exit_rule();
    co_return true;
}

} // namespace

Async<> handle_cli_connection(LineStream stream, CliClient client, std::string greeting, CommandHost& host,
                              bus::WaitingRoom waiting) {
    const auto& peer = client.address;
    if (client.owner != platform::effective_user()) {
        logger.warn("CLI server client {} refused: its socket belongs to {}", peer,
                    client.owner ? fmt::format("user {}", *client.owner) : "an unknown user");
        co_return;
    }
    std::optional<bus::WaitingRoom::Seat> seat;
    seat.emplace(waiting, [&stream] { stream.close(); });
    const auto presented = co_await stream.read_bytes(greeting.size());
    seat.reset();
    if (!presented) {
        logger.error("CLI server failed to read greeting from {}", peer);
        co_return;
    }
    if (*presented != greeting) {
        logger.warn("CLI server client {} failed to authenticate", peer);
        co_return;
    }
    logger.info("CLI server client {} authenticated", peer);

    for (bool open = true; open;) {
        const auto line = co_await stream.read_line();
        if (!line) {
            logger.error("CLI server failed to read from socket to {}. Error: {}", peer, line.error());
            co_return;
        }
        open = line->has_value() && co_await serve_line(stream, peer, **line, host);
    }
}

} // namespace vumo::studio
