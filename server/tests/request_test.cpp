#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/text.hpp"
#include "server/api/api_document.hpp"
#include "server/api/request/body.hpp"
#include "server/api/request/path_template.hpp"
#include "server/api/request/url.hpp"
#include "server/api/routes/route_table.hpp"
#include "server/api/upload.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::server {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::StartsWith;

struct Case {
    std::string_view input;
    std::string_view expected;
};

TEST(Url, SplitsBeforeItDecodes) {
    EXPECT_THAT(path_segments("//serial///%2Fdev%2Fpts%2F3/?a=/b"), ElementsAre("serial", "%2Fdev%2Fpts%2F3"));
    EXPECT_EQ(percent_decode("%2Fdev%2fpts%3A9600"), "/dev/pts:9600");
    EXPECT_EQ(percent_decode("%zz%4%-1+%252F%"), "%zz%4%-1+%2F%");
    EXPECT_EQ(percent_decode("%C3%A4%FFx%C3"), "ä\uFFFDx\uFFFD");
}

std::string read_path(const PathTemplate& path, std::string_view target) {
    const auto segments = path_segments(target);
    if (!path.matches(segments)) {
        return "no match";
    }
    const auto values = path.read(segments);
    if (!values) {
        return values.error();
    }
    return fmt::format("{} {} {}-{}", values->param, values->bit, values->param_range.start, values->param_range.end);
}

TEST(Path, ReadsNumbersAndReportsTheFirstBadSegment) {
    const Case cases[] = {
        {"/ram/16383/15/0-16384", "16383 15 0-16384"},
        {"/EEPROM/0X3fff/0xF/0x10-32", "16383 15 16-32"},
        {"/ram/0x0000012/+5/%31-2", "18 5 1-2"},
        {"/Ram/x/0/0-1", "unknown variant `Ram`, expected one of `RAM`, `ram`, `EEPROM`, `eeprom`"},
        {"/ram/0x4000/16/0-1", "too large parameter"},
        {"/ram/65536/0/0-1", "number too large to fit in target type"},
        {"/ram/0x/0/0-1", "invalid digit found in string"},
        {"/ram/0x+5/0/0-1", "invalid digit found in string"},
        {"/ram/-5/0/0-1", "invalid digit found in string"},
        {"/ram/0/16/0-1", "too large bit number"},
        {"/ram/0/256/0-1", "number too large to fit in target type"},
        {"/ram/0/0/5-10-12", "invalid parameter range format"},
        {"/ram/0/0/16384-16385", "too large start parameter"},
        {"/ram/0/0/0-16385", "too large end parameter"},
        {"/ram/0/0/5-5", "end parameter needs to be greater than start parameter"},
        {"/ram/0/0/5-", "no match"},
        {"/ram/0/0/0-1/more", "no match"},
    };
    for (const auto& [target, expected] : cases) {
        EXPECT_EQ(read_path("/{mem_type}/{param}/{bit}/{param_range:.+-.+}", target), expected) << target;
    }
}

std::string read_connection(ConnectionType type, std::string_view text) {
    const auto address = parse_connection(type, text);
    if (!address) {
        return address.error().message;
    }
    return std::visit(
        [](const auto& key) {
            const auto& [name, number] = key;
            return fmt::format("{} {}", name, number);
        },
        *address);
}

TEST(ConnectionText, NamesANetworkAddressInOneWay) {
    constexpr auto invalid_ip = "Invalid IP format: invalid IP address syntax";
    const Case cases[] = {
        {"10.0.0.5", "10.0.0.5 1024"},
        {"10.0.0.5:1025", "10.0.0.5 1025"},
        {"[FE80:0::1]:7", "fe80::1 7"},
        {"fe80::1", "fe80::1 1024"},
        {"10.0.0.5:70000", "Invalid port number: number too large to fit in target type"},
        {"central.local", invalid_ip},
        {"10.0.0.5:", invalid_ip},
        {"[::1]", invalid_ip},
        {"10.0.0.5\0x"sv, invalid_ip},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(read_connection(ConnectionType::Net, text), expected) << text;
    }
}

TEST(ConnectionText, NamesASerialPortAndItsRate) {
    constexpr auto invalid_format = "Invalid serial port format. Must be <port_name>[:baudrate].";
    const auto no_port = [](std::string_view name) {
        return fmt::format(R"(Invalid serial port name: "{}" names no serial port: name a COM port (COM1 or )"
                           R"(\\.\COM1) or a device by its path (/dev/ttyUSB0))",
                           name);
    };
    const std::pair<std::string_view, std::string> cases[] = {
        {"/dev/ttyS0", "/dev/ttyS0 4800"},
        // Every name of one port gives its device, so that it is one connection; two rates are two.
        {"COM3:38400", "/dev/ttyS2 38400"},
        {"com3", "/dev/ttyS2 4800"},
        {R"(\\.\COM3)", "/dev/ttyS2 4800"},
        {R"(\\.\COM12:9600)", "/dev/ttyS11 9600"},
        // A name that would be a file in the working folder, and a COM name that no port has there.
        {"COM1.txt", no_port("COM1.txt")},
        {"ttyS0", no_port("ttyS0")},
        {"dev/ttyS0:9600", no_port("dev/ttyS0")},
        {"COM01", no_port("COM01")},
        {"COM0:4800", no_port("COM0")},
        {"COM3:", invalid_format},
        {"COM3:fast", invalid_format},
        {":9600", invalid_format},
        {"COM3:57600", "Invalid baudrate. Must be 300..38400."},
        {"COM3:99999999999", "Invalid baudrate number: number too large to fit in target type"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(read_connection(ConnectionType::Serial, text), expected) << text;
    }
}

// An adapter is also named by the links that the system makes to its device, by its serial number or its socket; two
// connections on one device would take each other's replies.
TEST(ConnectionText, NamesAPortByTheDeviceThatALinkLeadsTo) {
    const test::TempFolder folder;
    const auto device = std::filesystem::canonical("/dev/null").string();
    std::filesystem::create_directory(folder / "by-id");
    std::filesystem::create_symlink(device, folder / "by-id" / "usb-adapter-port0");
    const auto link = (folder / "by-id" / "usb-adapter-port0").string();
    const auto twice = (folder / "by-id" / ".." / "by-id" / "usb-adapter-port0").string();
    const auto absent = (folder / "by-id" / "usb-other-port0").string();
    for (const auto& [text, expected] : {std::pair{link + ":9600", device + " 9600"},
                                         std::pair{twice, device + " 4800"}, std::pair{absent, absent + " 4800"}}) {
        EXPECT_EQ(read_connection(ConnectionType::Serial, text), expected) << text;
    }
}

constexpr auto json_type = "application/json";
constexpr auto form_type = "application/x-www-form-urlencoded";

Request request_with(std::string_view body, std::string_view type = json_type) {
    return {.headers = {{"content-type", type}}, .body = body, .body_length = body.size()};
}

template <typename T>
std::string refusal(const Body<T>& body) {
    return body ? "accepted" : fmt::format("{} {}", std::to_underlying(body.error().status), body.error().body);
}

TEST(Body, AWordComesAsAnObjectAnArrayOrAForm) {
    for (const auto& request : {
             request_with(" {\"data\":65535}\r\n"),
             request_with(R"({"other":{"data":1,"deep":[[2]]},"data":65535})"),
             request_with("[65535]", "Application/problem+JSON; charset=utf-8"),
             request_with("x=1&data=6553%35", form_type),
         }) {
        EXPECT_EQ(read_write_body<bus::Word>(request).value_or(0), 65535) << request.body;
    }
    EXPECT_EQ(read_write_body<bool>(request_with("data=true", form_type)).value(), true);
    EXPECT_EQ(read_write_body<std::string>(request_with("data=Spj%C3%A4ll+1%2B", form_type)).value(), "Spjäll 1+");
    EXPECT_THAT(read_write_body<bus::Words>(request_with(R"({"data":[1,2]})")).value(), ElementsAre(1, 2));
}

TEST(Body, BadJsonIsRefusedWithItsReason) {
    const std::string deep = R"({"data":)" + std::string(200'000, '[');
    const Case cases[] = {
        {R"({"data":65536})", "invalid value: integer `65536`, expected 0 to 65535 at line 1 column 14"},
        {"{\n  \"data\": 1.5\n}", "invalid type: floating point, expected an integer at line 2 column 14"},
        {"[[1]]", "invalid type: sequence, expected an integer at line 1 column 4"},
        {"[1,2]", "expected an object, or an array of length 1 at line 1 column 5"},
        {R"({"data":1, "data":2})", "duplicate field `data` at line 1 column 20"},
        {" {\r\n}", "missing field `data` at line 2 column 1"},
        {R"({"data":-1})", "invalid value"},
        {R"({"data":18446744073709551615})", "invalid value"},
        {R"({"data":1.0})", "invalid type"},
        {R"({"data":"5"})", "invalid type"},
        {R"({"data":[5]})", "invalid type"},
        {"{}", "missing field `data`"},
        {R"({"data":1,"data":1})", "duplicate field `data`"},
        {"[1,2]", "expected an object"},
        {"5", "expected an object"},
        {R"({"data":5}x)", "parse error at line 1"},
        {"{\"data\":5}\0x"sv, "control character"},
        {"", "parse error"},
        {deep, "parse error"},
    };
    for (const auto& [body, reason] : cases) {
        EXPECT_THAT(refusal(read_write_body<bus::Word>(request_with(body))),
                    StartsWith(fmt::format("400 Json deserialize error: {}", reason)));
    }
    EXPECT_THAT(refusal(read_write_body<bus::Words>(request_with(R"({"data":[1,[2]]})"))), StartsWith("400 Json"));
}

TEST(Body, TypeAndSizeAreChecked) {
    constexpr auto type_error = "400 Content type error";
    EXPECT_EQ(refusal(read_write_body<bus::Word>(request_with(R"({"data":5})", "text/plain"))), type_error);
    EXPECT_EQ(refusal(read_write_body<bus::Word>(request_with("data=1&data=2", form_type))), type_error);
    EXPECT_EQ(refusal(read_write_body<bus::Words>(request_with("data=1", form_type))), type_error);
    EXPECT_EQ(refusal(read_cfg_body(request_with("data=P0000", form_type))), type_error);

    auto request = request_with(R"({"data":""})");
    request.body_length = 262'145;
    EXPECT_THAT(refusal(read_write_body<std::string>(request)), StartsWith("413"));
    EXPECT_EQ(refusal(read_cfg_body(request)), "accepted");
    request.body_length = 2'097'153;
    EXPECT_THAT(refusal(read_cfg_body(request)), StartsWith("413 JSON payload ("));
}

TEST(Body, AGeneralMessageHasBytesAndAFlag) {
    const auto data = read_general_message_body(request_with("[[192,255],true]")).value();
    EXPECT_THAT(data.message, ElementsAre(192, 255));
    EXPECT_TRUE(data.expect_reply);
    EXPECT_THAT(refusal(read_general_message_body(request_with(R"({"message":[256],"expect_reply":true})"))),
                StartsWith("400 Json deserialize error: invalid value"));
    EXPECT_EQ(refusal(read_general_message_body(request_with(R"({"data":[1],"expect_reply":true})"))),
              "400 Json deserialize error: missing field `message` at line 1 column 32");
}

TEST(Accept, TheFirstHeaderChoosesTheEventStream) {
    for (const auto* value : {"*/*", "text/event-stream; charset=utf-8", "application/json,\t*/*"}) {
        EXPECT_TRUE(wants_event_stream({.headers = {{"accept", value}}})) << value;
    }
    for (const auto* value : {"application/json", "text/*", "TEXT/EVENT-STREAM", "*/*; ä"}) {
        EXPECT_FALSE(wants_event_stream({.headers = {{"Accept", value}, {"Accept", "*/*"}}})) << value;
    }
    EXPECT_FALSE(wants_event_stream({}));
}

/// The key of a line of YAML that is indented by exactly `indent` blanks, or nothing.
std::string_view yaml_key(std::string_view line, std::size_t indent) {
    return line.find_first_not_of(' ') == indent ? line.substr(indent, line.find(':') - indent) : std::string_view{};
}

/// The document is how people learn the API, so every operation that it lists must be one that the server serves.
TEST(ApiDocument, ListsEveryRouteButTheWebSocketAndItself) {
    const std::map<std::string_view, std::string_view> examples = {
        {"{netCentralUnit}", "10.0.0.5"},
        {"{serialPort}", "COM3"},
        {"{vumoAddr}", "0:1"},
        {"{memType}", "ram"},
        {"{param}", "5"},
        {"{bit}", "1"},
        {"{paramRange}", "5-8"},
    };
    const std::set<std::string_view> methods = {"get", "put", "post", "delete"};
    std::set<const Route*> served;
    std::size_t paths = 0;
    std::string documented;
    std::vector<std::string_view> path;
    for (const auto line : platform::split(api_document(), '\n')) {
        if (const auto key = yaml_key(line, 2); key.starts_with('/')) {
            ++paths;
            documented = key;
            path = path_segments(documented);
            std::ranges::transform(path, path.begin(), [&](auto segment) {
                return examples.contains(segment) ? examples.at(segment) : segment;
            });
        } else if (const auto method = yaml_key(line, 4); methods.contains(method)) {
            const auto* route = find_route(platform::to_upper(method), path);
            ASSERT_NE(route, nullptr) << method << ' ' << documented;
            EXPECT_TRUE(route->path.read(path)) << method << ' ' << documented;
            served.insert(route);
        }
    }
    EXPECT_EQ(paths, 27);
    EXPECT_EQ(served.size(), 26) << "every route but the WebSocket and the document itself";
    EXPECT_FALSE(served.contains(find_route("GET", path_segments("/serial/COM3/agent"))));
}

} // namespace
} // namespace vumo::server
