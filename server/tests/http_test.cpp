#include <gmock/gmock.h>

#include "server/api/responses.hpp"
#include "server/tests/test_server.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::server {
namespace {

using namespace std::chrono_literals;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(Server, LogsItsStartItsRequestsAndItsEnd) {
    const test::CapturedLog log;
    const TestServer server;
    const auto port = server->port();
    EXPECT_EQ(server->address(), fmt::format("127.0.0.1:{}", port));
    EXPECT_FALSE(start_vumo_server("127.0.0.1", port, server.token));

    auto idle = server.send(server.request("GET /nothing?a=1", "", "User-Agent: tester\r\n"));
    idle.read_answer();
    server->stop();
    EXPECT_TRUE(idle.is_at_end());

    EXPECT_THAT(log.text(), HasSubstr(fmt::format("Starting VUMO Server at http://127.0.0.1:{}/", port)));
    EXPECT_THAT(log.text(), HasSubstr(fmt::format("Failed to bind server to 127.0.0.1:{}. Error: ", port)));
    EXPECT_THAT(log.text(), HasSubstr(R"(127.0.0.1 "GET /nothing?a=1 HTTP/1.1" 404 0 "-" "tester" )"));
    EXPECT_THAT(log.text(), HasSubstr("VUMO Server shut down gracefully"));
    EXPECT_THAT(log.text(), Not(HasSubstr(server.token.text())));
}

TEST(AuthToken, HasOneTextOnly) {
    const AuthToken token{{0xFB, 0xFF}};
    const auto text = "+/8" + std::string(40, 'A') + "=";
    EXPECT_EQ(token.text(), text);
    EXPECT_TRUE(token.matches(text));
    for (const auto* ending : {"A", "B=", "A==", "AA", "=="}) {
        EXPECT_FALSE(token.matches(text.substr(0, 42) + ending)) << ending;
    }
    EXPECT_NE(AuthToken::random().text(), AuthToken::random().text());
}

TEST(Http, EveryBadCredentialGets401BeforeAnyRouteIsLookedFor) {
    const TestServer server;
    const auto token = server.token.text();
    for (const auto& header :
         {std::string{"Accept: */*"}, std::string{"Authorization: Bearer"}, "Authorization: " + token,
          "Authorization: bearer " + token, "Authorization: Bearer  " + token,
          "Authorization: Bearer " + token.substr(0, 43), "Authorization: Bearer " + AuthToken::random().text()}) {
        for (const auto* line : {"GET /api", "GET /nothing", "OPTIONS /serial", "PUT /serial/x/agent"}) {
            auto answer = server.send(fmt::format("{} HTTP/1.1\r\nOrigin: app://pages\r\n{}\r\n\r\n", line, header))
                              .read_answer();
            EXPECT_EQ(answer.status, 401) << line << ' ' << header;
            EXPECT_EQ(answer.headers["www-authenticate"], "Bearer");
            EXPECT_EQ(answer.headers["access-control-allow-origin"], "app://pages");
            EXPECT_EQ(answer.body, "");
        }
    }
}

TEST(Http, APreflightNeedsNoToken) {
    const TestServer server;
    const auto preflight = [&](std::string_view method, std::string_view headers) {
        return server
            .send(fmt::format("OPTIONS /serial HTTP/1.1\r\nOrigin: http://a\r\nAccess-Control-Request-Method: {}\r\n"
                              "Access-Control-Request-Headers: {}\r\n\r\n",
                              method, headers))
            .read_answer();
    };
    auto granted = preflight("DELETE", "authorization, content-type");
    EXPECT_EQ(granted.status, 200);
    EXPECT_EQ(granted.headers["access-control-allow-origin"], "http://a");
    EXPECT_EQ(granted.headers["access-control-allow-methods"], "GET, PUT, POST, OPTIONS, DELETE");
    EXPECT_EQ(granted.headers["access-control-allow-headers"], "Authorization, Content-Type");
    EXPECT_FALSE(granted.headers.contains("access-control-allow-credentials"));
    EXPECT_EQ(preflight("PATCH", "authorization").status, 400);
    EXPECT_EQ(preflight("GET", "authorization,x-other").status, 400);
}

TEST(Http, PathBodyScriptAndConnectionAreJudgedInThatOrderAndReachNoBus) {
    const test::CapturedLog log;
    const TestServer server;
    const std::array<std::string_view, 3> cases[] = {
        {"GET /net/10.0.0.5/central/cfg", "", "404 "},
        {"GET /serial/x/central/ram/param/1", "", "404 "},
        {"GET /usb/x/central", "", "404 unknown variant `usb`, expected `net` or `serial`"},
        {"GET /net/host/bus-status", "", "404 Invalid IP format: invalid IP address syntax"},
        {"GET /net/host/central", "", R"(404 "Invalid IP format: invalid IP address syntax")"},
        {"GET /serial/x/units/0:1/ram/param/-5", "", "404 invalid digit found in string"},
        {"POST /serial/x:1/units/64:1/cfg", "{}", "404 Address segment out of range"},
        {"POST /serial/x:1/units/0:1/cfg", "{}", "400 Json deserialize error: missing field `data` at line 1 column 2"},
        {"POST /serial/x:1/units/0:1/cfg", R"(["\""])", R"(400 "Cfg parsing error: Unexpected character: '\"'")"},
        {"POST /serial/x:1/units/0:1/cfg", R"(["P0002 0001"])", R"(404 "Invalid baudrate. Must be 300..38400.")"},
        {"PUT /serial/x/units/0:1/ram/param/1", "{}",
         "400 Json deserialize error: missing field `data` at line 1 column 2"},
        {"GET /serial/x:1/agent", "", "400 A WebSocket upgrade is expected"},
        // A name that is no port's is refused before anything is opened, as it would be a file in the working folder.
        {"DELETE /serial/unused", "",
         R"(404 "Invalid serial port name: \"unused\" names no serial port: name a COM port (COM1 or \\\\.\\COM1) )"
         R"-(or a device by its path (/dev/ttyUSB0)")-"},
        {"GET /serial/COM01/units/0:1/type-enquiry", "",
         R"(404 "Invalid serial port name: \"COM01\" names no serial port: name a COM port (COM1 or \\\\.\\COM1) )"
         R"-(or a device by its path (/dev/ttyUSB0)")-"},
    };
    for (const auto& [line, body, expected] : cases) {
        EXPECT_EQ(server.ask(line, body), expected) << line;
    }
    EXPECT_EQ(server.upgrade("/serial/x:1").read_answer().body, R"("Invalid baudrate. Must be 300..38400.")");
    EXPECT_THAT(log.text(), Not(HasSubstr("got task")));
}

TEST(Http, ServesPipelinedRequestsThatNeedNoBus) {
    const TestServer server;
    auto client = server.send(server.request("GET //api/") + server.request("DELETE /serial/%2Fdev%2Funused") +
                              server.request("GET /serial/"));
    auto document = client.read_answer();
    EXPECT_EQ(document.headers["content-type"], "text/plain; charset=utf-8");
    EXPECT_THAT(document.body, StartsWith("openapi: 3.0.0\n"));
    EXPECT_FALSE(document.body.contains("<<:")) << "OpenAPI readers do not know YAML's merge keys";
    EXPECT_EQ(client.read_answer().status, 204);
    auto ports = client.read_answer();
    EXPECT_EQ(ports.headers["content-type"], "application/json");
    EXPECT_THAT(ports.body, ContainsRegex(R"(^\[.*\]$)"));
}

TEST(Http, EachBusErrorHasItsStatusAndProblemObject) {
    // Clients tell the kinds apart by these texts, so they are checked byte for byte.
    constexpr std::string_view answers[] = {
        R"(404 {"type":"/errors/silent","title":"Silent error","detail":"Module did not respond to the request"})",
        R"(502 {"type":"/errors/network-error","title":"Network Communication Error",)"
        R"("detail":"Communication with the VUMO central unit via the network failed"})",
        R"(409 {"type":"/errors/double-addressing","title":"Double addressing error","detail":"Two or more VUMO )"
        R"(modules share the same address, causing them to interfere when responding"})",
        R"(404 {"type":"/errors/bus-shorted","title":"Bus shorted","detail":"Bus shorted"})",
        R"(502 {"type":"/errors/vumo-net-error","title":"Network error",)"
        R"("detail":"VUMO central unit responded with invalid VUMO Net message"})",
        R"(502 {"type":"/errors/invalid-reply","title":"Invalid VUMO reply","detail":"Invalid VUMO reply"})",
        R"(502 {"type":"/errors/invalid-value","title":"Invalid value",)"
        R"("detail":"The unit responded with an invalid value"})",
        R"(502 {"type":"/errors/failed-sending","title":"VUMO sending failure","detail":"VUMO sending failure"})",
        R"(504 {"type":"/errors/central-unreachable","title":"VUMO central unit unreachable",)"
        R"("detail":"The VUMO central unit could not be reached via the network"})",
        R"(404 {"type":"/errors/unknown-central-vumo-addr","title":"Unknown VUMO central unit vumo address",)"
        R"("detail":"The VUMO address for the VUMO central unit could not be determined. This can be resolved by )"
        R"(changing VUMO address of the central unit back to the original VUMO address"})",
    };
    ASSERT_EQ(std::size(answers), bus::all_error_kinds.size());
    for (std::size_t index = 0; index < std::size(answers); ++index) {
        const auto response = server_error_response(bus::all_error_kinds[index]);
        EXPECT_EQ(fmt::format("{} {}", std::to_underlying(response.status), response.body), answers[index]);
        EXPECT_EQ(response.headers.at(0).value, "application/json");
    }
    EXPECT_EQ(TestServer{}.ask("GET /serial/%2Fno%2Fsuch%2Fport/units/0:1/type-enquiry"),
              R"(504 {"type":"/errors/central-unreachable","title":"VUMO central unit unreachable",)"
              R"("detail":"The VUMO central unit could not be reached via the network"})");
}

TEST(Http, AMalformedOrOversizeRequestIsRefusedAndEndsItsConnection) {
    const TestServer server;
    const auto post = "POST /serial/x/message HTTP/1.1\r\nContent-Type: application/json\r\n";
    const auto authorized = post + fmt::format("Authorization: Bearer {}\r\n", server.token.text());
    const std::pair<std::string, int> cases[] = {
        {"\x16\x03\x01 nonsense\r\n\r\n", 400},
        {authorized + "Content-Length: -1\r\n\r\n", 400},
        {authorized + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {authorized + "Padding: " + std::string(40'000, 'x') + "\r\n\r\n", 431},
        {authorized + "Content-Length: 999999999999\r\n\r\n", 413},
        {authorized + "Transfer-Encoding: chunked\r\n\r\n200001\r\n", 413},
        {server.request("POST /serial/x/message", std::string(3'000'000, ' ')), 413},
        {post + std::string{"Content-Length: 5\r\n\r\n"}, 401},
    };
    for (const auto& [text, status] : cases) {
        auto client = server.send(text);
        EXPECT_EQ(client.read_answer().status, status) << text.substr(0, 200);
        EXPECT_TRUE(client.is_at_end());
    }
}

TEST(Http, AClientThatWaitsToBeAskedForItsBodyIsAsked) {
    const TestServer server;
    const auto text = server.request("POST /serial/x/units/0:1/cfg", R"([""])", "Expect: 100-continue\r\n");
    auto client = server.send(text.substr(0, text.size() - 4));
    EXPECT_EQ(client.read_answer().status, 100);
    client.send(text.substr(text.size() - 4));
    EXPECT_EQ(client.read_answer().body, R"("Cfg error: Empty cfg")");
}

TEST(Http, AStalledClientHoldsNobodyUpAndIsCutOff) {
    const TestServer server;
    const auto stalled = server.send("GET /api HTT");
    EXPECT_THAT(server.ask("GET /api"), StartsWith("200"));
    EXPECT_TRUE(TestServer({.client_timeout = 10ms}).send("GET /api HTT").is_at_end());
    EXPECT_TRUE(TestServer({.head_timeout = 10ms}).send("GET /api HTT").is_at_end());
}

TEST(Http, AConnectionThatHasHadItsAnswerWaitsForItsNextRequestAsANewOneDoes) {
    const TestServer server({.head_timeout = 10ms});
    auto served = server.send(server.request("GET /serial"));
    EXPECT_EQ(served.read_answer().status, 200);
    EXPECT_TRUE(served.has_bytes_within(5s) && served.is_at_end());
}

TEST(Http, ConnectionsThatOnlyWaitSendAwayTheOldestOfThemAndNoOneElse) {
    const TestServer server({.waiting_connections = 2});
    std::vector<Client> waiting;
    for (const auto* bytes : {"", "GET /api HT", "G"}) {
        waiting.push_back(server.send(bytes));
    }
    EXPECT_TRUE(waiting[0].is_at_end());
    EXPECT_THAT(server.ask("GET /api"), StartsWith("200"));
    waiting[2].send(server.request("GET /serial").substr(1));
    EXPECT_EQ(waiting[2].read_answer().status, 200);
    server->stop();
    EXPECT_TRUE(waiting[1].is_at_end());
}

TEST(Http, ConnectionsBeyondTheLimitWaitUntilOneEnds) {
    const TestServer server({.connections = 2});
    std::optional<Client> first = server.send(server.request("GET /serial"));
    auto second = server.send(server.request("GET /serial"));
    EXPECT_EQ(first->read_answer().status, 200);
    EXPECT_EQ(second.read_answer().status, 200);
    auto third = server.send(server.request("GET /serial"));
    EXPECT_FALSE(third.has_bytes_within(100ms));
    first.reset();
    EXPECT_EQ(third.read_answer().status, 200);
}

} // namespace
} // namespace vumo::server
