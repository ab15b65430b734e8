// The bus server: what it adds to the bus's own time, and how fast it serves its cache. It logs as in the workbench.

#include <cstdlib>
#include <filesystem>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "benchmarks/figure.hpp"
#include "bus/operations/module.hpp"
#include "bus/serial/serial_connection.hpp"
#include "platform/log.hpp"
#include "server/agent/searches.hpp"
#include "server/tests/test_server.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/private_home.hpp"

namespace vumo::bench {
namespace {

using server::Frame;

constexpr unsigned baud_rate = 4800;
constexpr int reads = 101;

/// The reference's program, which scripts/bench unpacks from Debian's package into the build folder rather than
/// installing it, since the package also brings a web server that starts at every boot.
std::filesystem::path nginx_program() {
    const char* program = std::getenv("VUMO_REFERENCE_NGINX");
    return program != nullptr ? program : "";
}

void start_logging(const std::filesystem::path& folder) {
    test::must(
        platform::log_to_file({folder, "server"}, [](auto target, auto) { return target.starts_with("vumo_server"); }));
    test::must(platform::log_to_file({folder, "bus"}, [](auto target, auto) { return target.starts_with("vumo::"); }));
    test::must(
        platform::log_to_file({folder, "full"}, [](auto, auto level) { return level <= platform::LogLevel::Info; }));
}

double bare_read_seconds(const sim::Simulator& building) {
    boost::asio::io_context io;
    bus::SerialConnection line{io.get_executor(), {.port_name = building.serial_path(), .baud_rate = baud_rate}};
    return median_seconds(reads, [&] {
        auto word = co_spawn(io, bus::read_param(line, bus::VumoAddr{0, 1}, bus::MemType::Eeprom, 256),
                             boost::asio::use_future);
        io.restart();
        io.run();
        word.get();
    });
}

void measure_uncached_read() {
    const sim::Simulator building{sim::load_scenario("demo"), {.paced = true}};
    const double bare = bare_read_seconds(building);

    server::TestServer server;
    server::Client client{server->port()};
    const auto request =
        server.request("GET " + server::serial_connection_path(building.serial_path()) + "/units/0:1/eeprom/param/256");
    const double through_api = median_seconds(reads, [&] {
        server.advance(std::chrono::seconds(1));
        client.send(request);
        client.read_answer();
    });
    report({.name = "Server: uncached read at 4800 baud",
            .measured = through_api,
            .reference_name = "bare exchange",
            .reference = bare,
            .goal = 1.05});
}

void measure_scan() {
    const sim::Simulator building{sim::parse_scenario(R"({"central": {"plugged": false}})"), {.paced = true}};
    const server::TestServer server;
    auto client = server.upgrade(server::serial_connection_path(building.serial_path()));
    client.read_answer();
    const double scan = median_seconds(1, [&] {
        client.send({Frame::Text, R"({"type":"authenticate","token":")" + server.token.text() + "\"}"});
        while (!client.read_frame().payload.contains(R"("finishedScanning":true)")) {
        }
    });

    std::chrono::duration<double> ideal{};
    for (const auto address : server::scan_order()) {
        const auto enquiry = bus::frame_telegram_bytes({.unit = address}, bus::Bytes(2, bus::enquiry_byte));
        ideal += bus::wire_time(enquiry.size(), baud_rate) + bus::reply_timeout(baud_rate);
    }
    report({.name = "Server: scan of an empty bus",
            .measured = scan,
            .reference_name = "wire time and time-outs",
            .reference = ideal.count(),
            .goal = 1.1});
}

struct Load {
    static constexpr int seconds = 5;

    std::string url;
    std::string header = "Accept: */*";

    double requests_per_second() const {
        const auto run = test::must(
            platform::run_captured({"wrk", {"-t1", "-c16", fmt::format("-d{}", seconds), "-H", header, url}}));
        constexpr std::string_view label = "Requests/sec:";
        if (!run.output.contains(label) || run.output.contains("Non-2xx")) {
            throw std::runtime_error("wrk: " + run.output + run.errors);
        }
        return std::stod(run.output.substr(run.output.find(label) + label.size()));
    }
};

/// One process that answers with a constant and logs each request.
double nginx_requests_per_second(const std::filesystem::path& program) {
    const test::TempFolder folder;
    const auto free_port = server::TestServer {
    } -> port();
    const auto configuration = folder.write("nginx.conf", fmt::format(R"(
        daemon off; master_process off; pid nginx.pid; events {{}}
        http {{
            client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .; uwsgi_temp_path .; scgi_temp_path .;
            access_log access.log; keepalive_requests 100000000; default_type application/json;
            server {{ listen 127.0.0.1:{}; location / {{ return 200 '{{"data":4660}}'; }} }}
        }})",
                                                                      free_port));
    const test::ChildProcess nginx{{program, {"-p", folder.path(), "-e", "stderr", "-c", configuration}}};
    if (!test::eventually([&] { return exists(folder / "nginx.pid"); })) {
        throw std::runtime_error("nginx did not start");
    }
    return Load{fmt::format("http://127.0.0.1:{}/", free_port)}.requests_per_second();
}

void measure_cached_reads() {
    const sim::Simulator building;
    const auto token = server::AuthToken::random();
    const auto server = server::start_vumo_server("127.0.0.1", 0, token).value();
    const Load load{fmt::format("http://{}/net/{}/units/0:1/ram/param/32", server->address(), building.net_address()),
                    "Authorization: Bearer " + token.text()};

    const double rate = load.requests_per_second();
    if (const auto nginx = nginx_program(); !nginx.empty() && std::filesystem::exists(nginx)) {
        report({.name = "Server: cached reads",
                .unit = Unit::PerSecond,
                .measured = rate,
                .reference_name = "one nginx worker",
                .reference = nginx_requests_per_second(nginx),
                .goal = 0.5});
    } else {
        fmt::print(stderr,
                   "The server made {:.0f} cached reads a second; its reference, nginx, comes with scripts/bench.\n",
                   rate);
    }

    const double before = resident_bytes(platform::own_process_id());
    for (double requests = 0; requests < 1e6;) {
        requests += load.requests_per_second() * Load::seconds;
    }
    report({.name = "Server: memory after a million requests",
            .unit = Unit::Bytes,
            .measured = resident_bytes(platform::own_process_id()),
            .reference_name = "before them",
            .reference = before,
            .goal = 1.05});
}

} // namespace
} // namespace vumo::bench

int main() {
    const vumo::test::PrivateHome home;
    const vumo::test::TempFolder logs;
    vumo::bench::start_logging(logs.path());
    vumo::bench::measure_uncached_read();
    vumo::bench::measure_scan();
    vumo::bench::measure_cached_reads();
}
