#include <QElapsedTimer>
#include <QTcpSocket>
#include <array>

#include <gmock/gmock.h>

#include "editor/model/support/files.hpp"
#include "editor/ui/log/error_log.hpp"
#include "editor/ui/network/project_status.hpp"
#include "editor/ui/network/update_check.hpp"
#include "editor/ui/tests/window_fixture.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using EditorNetwork = TWindowTest;

void Send(QTcpSocket& client, const TStatusServer& server, const QByteArray& request) {
    client.connectToHost(QHostAddress::LocalHost, server.Port());
    client.write(request + " HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(client.waitForBytesWritten());
}

std::string ReplyTo(const TStatusServer& server, const QByteArray& request) {
    QTcpSocket client;
    Send(client, server, request);
    EXPECT_TRUE(vumo::test::eventually_in_qt([&] { return client.state() == QTcpSocket::UnconnectedState; }));
    return client.readAll().toStdString();
}

TEST_F(EditorNetwork, TheStatusServerFollowsTheProject) {
    auto server = StartStatusServer(Form->Context);
    ASSERT_TRUE(server);
    EXPECT_THAT(ReplyTo(*server, "GET /any/path?at=all"), EndsWith("\r\n\r\n" + Node("OUT1").AsJSON().toStdString()));
    Node("OUT1").SetName("Relay");
    EXPECT_THAT(ReplyTo(*server, "GET /"), testing::AllOf(StartsWith("HTTP/1.1 200"), EndsWith("\r\n\r\n")));
    EXPECT_THAT(ReplyTo(*server, "PUT /"), StartsWith("HTTP/1.1 405"));
    EXPECT_THAT(ReplyTo(*server, "no request at all"), IsEmpty());

    SetProductSetting("EditorStatusPort", std::to_string(server->Port()));
    EXPECT_FALSE(StartStatusServer(Form->Context));
    EXPECT_THAT(Boxes->take_texts(), ElementsAre(HasSubstr("cannot open port")));
}

TEST_F(EditorNetwork, TheStatusServerStopsWhileARequestWaitsForTheGuiThread) {
    auto server = std::make_unique<TStatusServer>(0, [] { return "too late"; });
    QTcpSocket waiting;
    Send(waiting, *server, "GET /");
    // This one is answered without the GUI thread, and after the first has been read.
    QTcpSocket refused;
    Send(refused, *server, "PUT /");
    ASSERT_TRUE(refused.waitForReadyRead());

    server.reset();
    ASSERT_TRUE(vumo::test::eventually_in_qt([&] { return waiting.state() == QTcpSocket::UnconnectedState; }));
    EXPECT_EQ(waiting.readAll(), "");
}

TEST_F(EditorNetwork, TheStatusServerLetsIdleClientsHoldNoMoreThanItsLimits) {
    using namespace std::chrono_literals;
    const auto connect = [](QTcpSocket& client, const TStatusServer& server) {
        client.connectToHost(QHostAddress::LocalHost, server.Port());
        EXPECT_TRUE(client.waitForConnected());
    };
    const auto closed = [](QTcpSocket& client) {
        return vumo::test::eventually_in_qt([&] { return client.state() == QTcpSocket::UnconnectedState; });
    };
    // One sends nothing, one half a request line, one a header without its end.
    const auto idleAt = [&](std::array<QTcpSocket, 3>& idle, const TStatusServer& server) {
        for (auto& client : idle) {
            connect(client, server);
        }
        idle[1].write("GET /sta");
        idle[2].write("GET / HTTP/1.1\r\nHost: x\r\n");
    };

    // A newcomer beyond the limit ends the one that came first, and a real client is answered at once.
    const TStatusServer patient(0, [] { return "{}"; }, {.RequestTime = 1h, .Connections = 3});
    std::array<QTcpSocket, 3> crowd;
    idleAt(crowd, patient);
    QTcpSocket newcomer;
    connect(newcomer, patient);
    EXPECT_TRUE(closed(crowd[0]));
    EXPECT_EQ(crowd[2].state(), QTcpSocket::ConnectedState);
    EXPECT_THAT(ReplyTo(patient, "GET /"), EndsWith("\r\n\r\n{}"));

    // Each is closed once its time for a whole request is up, however little it sends.
    const TStatusServer hasty(0, [] { return "{}"; }, {.RequestTime = 200ms});
    std::array<QTcpSocket, 3> idle;
    idleAt(idle, hasty);
    QElapsedTimer waited;
    waited.start();
    for (auto& client : idle) {
        EXPECT_TRUE(closed(client));
    }
    EXPECT_LT(waited.elapsed(), 20'000);
}

TEST_F(EditorNetwork, AnyOtherVersionIsOfferedAndAFailureIsOneWarning) {
    const std::string own = GetFileVersionText(3).toStdString();
    std::string newest;
    auto server = std::make_unique<TStatusServer>(0, [&] { return newest; });
    const std::string host = "127.0.0.1:" + std::to_string(server->Port());
    const auto check = [&](const std::string& setting) {
        SetProductSetting("EditorUpdateHost", setting);
        ClearLog();
        CheckForUpdate(std::chrono::minutes(1));
        return Boxes->take_texts();
    };
    newest = own + " \r\n";
    EXPECT_THAT(check(host), IsEmpty());
    EXPECT_THAT(ErrorLog().Items(), IsEmpty());
    for (const char* other : {"0.0.1", ""}) {
        newest = other;
        EXPECT_THAT(check(host),
                    ElementsAre(StartsWith("New version is avaiable: " + newest + "\r\nCurrent version: " + own)));
    }

    newest = std::string(1 << 20, '9');
    EXPECT_THAT(check(host), IsEmpty());
    ASSERT_EQ(ErrorLog().Items().size(), 1U);
    EXPECT_EQ(ErrorLog().Items().front().Msg,
              "(W005) Version check failed: The update server's answer is longer than a version");

    server.reset();
    const std::pair<std::string, const char*> failures[] = {
        {host, "Connection refused"},
        {"", "No update server is configured"},
        {"updates.example.com", "No update server is configured"},
    };
    for (const auto& [setting, reason] : failures) {
        EXPECT_THAT(check(setting), IsEmpty());
        ASSERT_EQ(ErrorLog().Items().size(), 1U);
        EXPECT_EQ(ErrorLog().Items().front().Msg, QString("(W005) Version check failed: ") + reason);
    }
}

} // namespace
} // namespace vumo::editor::test
