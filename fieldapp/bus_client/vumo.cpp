// Opening and closing, and everything that is one request to the server.

#include "fieldapp/bus_client/vumo.hpp"

#include <fmt/format.h>
#include <re2/re2.h>

#include "platform/log.hpp"

namespace vumo::field {
namespace {

constexpr platform::Logger logger{"field::bus_client"};

constexpr bus::Word restartCommand = 0xFFFF;

std::string encodeUriComponent(std::string_view text) {
    constexpr std::string_view unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()";
    std::string encoded;
    for (const char c : text) {
        encoded += unreserved.contains(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string buildBusPath(const VumoConnectionConfig& config) {
    if (const auto* net = std::get_if<NetworkConnectionConfig>(&config)) {
        return "net/" + encodeUriComponent(fmt::format("{}:{}", net->ipAddress, net->port));
    }
    const auto& serial = std::get<SerialConnectionConfig>(config);
    return "serial/" + encodeUriComponent(fmt::format("{}:{}", serial.serialPort, serial.baudrate));
}

bool isFernholmVassCentralUnit(const std::string& typeText) {
    static const RE2 versionWithB(R"([Vv][Ee][Rr] ?\d\.\d\d[Bb])");
    return typeText.starts_with("VR2") && RE2::PartialMatch(typeText, versionWithB);
}

HttpRequest putWord(std::string route, bus::Word value) {
    return {.path = std::move(route), .method = "PUT", .body = fmt::format(R"({{"data":{}}})", value)};
}

std::string eepromRoute(int parameter) {
    return fmt::format("central/eeprom/param/{}", parameter);
}

std::string hexDump(const bus::Bytes& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, " "));
}

} // namespace

Vumo::Vumo(VumoConnectionConfig config, VumoServerConnection server, ClientTimeLimits limits)
    : config_(std::move(config)), server_(std::move(server)), limits_(limits), busPath_(buildBusPath(config_)) {}

Async<std::shared_ptr<Vumo>> Vumo::fromConnectionConfig(VumoConnectionConfig config, VumoServerConnection server,
                                                        ClientTimeLimits limits) {
    const std::shared_ptr<Vumo> client(new Vumo(std::move(config), std::move(server), limits));
    if (isNetwork(client->config_)) {
        const auto typeText = co_await client->centralEnquiry();
        if (typeText && isFernholmVassCentralUnit(*typeText)) {
            co_await client->closeConnection();
            throw FernholmVassCentralUnitException();
        }
    }
    // A serial port that opened but where nothing answers is connected still: an adapter without an echo stays
    // silent until a module answers, and the card says what was found.
    const auto unit = co_await client->getCentralUnit();
    if (!unit && (isNetwork(client->config_) || unit.error() != VumoCommunicationError::silent)) {
        co_await client->closeConnection();
        throw InitVumoBusException(unit.error());
    }
    client->lineAnsweredAtOpening_ = unit.has_value();
    co_return client;
}

Async<> Vumo::closeConnection() {
    if (!std::exchange(isOpen_, false)) {
        co_return;
    }
    while (inFlight_ > 0) {
        co_await requestEnded_.wait();
    }
    // An exchange that its caller gave up may still hold the line. Only the wait is cut short: until the server has
    // the release, it keeps the port or the link from every other program.
    co_await server_.fetch({.path = busPath_, .method = "DELETE"}, limits_.release, WhenLate::sent);
}

template <class Value>
Async<BusResult<Value>> Vumo::fetchAndParse(HttpRequest request, ReplyParser<Value> parse) {
    if (!isOpen_) {
        co_return std::unexpected(VumoCommunicationError::disconnected);
    }
    request.path = busPath_ + '/' + request.path;
    ++inFlight_;
    const auto body = co_await server_.fetch(request, limits_.request);
    --inFlight_;
    requestEnded_.fire();
    try {
        if (body) {
            co_return parse(*body);
        }
    } catch (const std::exception& error) {
        logger.error("Exception parsing response from VUMO Server: {}\n {}, Response: {}", error.what(),
                     request.describe(), *body);
    }
    co_return std::unexpected(VumoCommunicationError::vumoServerError);
}

Async<BusResult<std::string>> Vumo::genMsg(std::string payload, ModuleIdentifier recipient, bool getReply) {
    const auto parity = std::exchange(parity_, flipped(parity_));
    const auto telegram = buildStringMessage(payload, recipient, parity);
    logger.info("Sending gen msg: {}", hexDump(telegram));

    auto body = fmt::format(R"({{"message":[{}],"expect_reply":{}}})", fmt::join(telegram, ","), getReply);
    const auto reply =
        co_await fetchAndParse({.path = "message", .method = "POST", .body = std::move(body)}, parseBytesReply);

    std::optional<std::string> answer;
    if (reply && getReply) {
        answer = trimMessageEnd(*reply, parity);
    } else if (reply && reply->empty()) {
        answer.emplace();
    }
    if (!answer) {
        const auto error = reply ? VumoCommunicationError::invalidReply : reply.error();
        logger.info("Recieved: {}", toString(error));
        co_return std::unexpected(error);
    }
    logger.info("Recieved: {}", hexDump(*reply));
    co_return *std::move(answer);
}

Async<BusResult<PresumedDevice>> Vumo::getCentralUnit() {
    return fetchAndParse({.path = "central"}, parseCentralUnitReply);
}

Async<BusResult<std::string>> Vumo::centralEnquiry() {
    return fetchAndParse({.path = "central/type-enquiry"}, parseTextReply);
}

Async<BusResult<BusStatus>> Vumo::readBusStatus() {
    return fetchAndParse({.path = "bus-status"}, parseBusStatusReply);
}

Async<BusResult<bool>> Vumo::scanCentralUnitVumoAddr(int station) {
    return fetchAndParse({.path = fmt::format("central/scan/0:{}", station)}, parseFlagReply);
}

Async<BusResult<bus::Word>> Vumo::centralEepromRead(int parameter) {
    return fetchAndParse({.path = eepromRoute(parameter)}, parseWordReply);
}

Async<BusResult<bus::Word>> Vumo::centralEepromWrite(int parameter, bus::Word value) {
    return fetchAndParse(putWord(eepromRoute(parameter), value), parseWordReply);
}

Async<BusResult<bus::Word>> Vumo::centralRamWrite() {
    return fetchAndParse(putWord("central/ram/param/0", restartCommand), parseWordReply);
}

} // namespace vumo::field
