#include "workbench/app/cli/grammar.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/core.h>

namespace vumo::studio::grammar {

const Argument file{.value_name = "FILE",
                    .help = "Opens a .dff, .cfg or .qxp file",
                    .check = Check::FileName,
                    .endings = {"dff", "cfg", "qxp"},
                    .required = true};
const Argument dff_file{.value_name = "DFF_FILE", .check = Check::FileName, .endings = {"dff"}, .required = true};
const Argument cfg_file{.value_name = "CFG_FILE", .check = Check::FileName, .endings = {"cfg"}, .required = true};
const Argument qxp_file{.value_name = "QXP_FILE", .check = Check::FileName, .endings = {"qxp"}};
const Argument win_id{.value_name = "WIN_ID", .required = true};

const Argument net{.option = "--net",
                   .value_name = "IP_AND_PORT",
                   .help = "The VUMOnet socket address (e.g. 192.168.0.234:1024) to connect to. "
                           "The port is optional. (default 1024)"};
const Argument serial{
    .option = "--serial", .value_name = "PORT_NAME", .help = "The COM port/TTY to connect to (e.g. COM1)"};
const Argument baud{.option = "--baud",
                    .value_name = "BAUDRATE",
                    .help = "Baud rate, only for serial. Optional, default is 4800",
                    .check = Check::Baudrate};
const Argument vumo_addr{.option = "--vumo-addr",
                         .value_name = "VUMO_ADDR",
                         .help = "The VUMO address (e.g. 00:01) to connect to",
                         .check = Check::BusAddress,
                         .required = true,
                         .needs = {&net, &serial, &baud},
                         .alternative = &central};
const Argument central{.option = "--central",
                       .help = "Connect to the central unit",
                       .required = true,
                       .needs = {&net},
                       .alternative = &vumo_addr};
const Argument extract{.option = "--extract", .needs = {&net, &serial, &baud}};
const Argument allow_unreleased{.option = "--allow-unreleased", .help = "Allows using unreleased modules and features"};

const Command dev{.name = "dev"};
const Command dff{.name = "dff",
                  .about = "Opens a DFF window with the specified .dff-file connected to the specified unit",
                  .arguments = {&dff_file, &net, &serial, &baud, &vumo_addr, &central}};
const Command cfg{.name = "cfg",
                  .about =
                      "Opens a CFG/PLC transfer window for uploading the specified .cfg-file to the specified unit",
                  .arguments = {&cfg_file, &net, &serial, &baud, &vumo_addr, &central}};
const Command smoke_configurator{.name = "smoke-configurator",
                                 .about = "Opens Smoke Configurator, optionally with the specified .qxp-file and "
                                          "optionally connected to the specified vumo bus",
                                 .arguments = {&qxp_file, &net, &serial, &baud, &extract}};
const Command modbus_helper{.name = "modbus-helper", .about = "Opens Modbus helper"};
const Command log{
    .name = "log", .about = "Opens log viewer", .arguments = {&net, &serial, &baud, &vumo_addr, &central}};

const Command window_list{.name = "list", .about = "Lists the open windows"};
const Command window_close{.name = "close", .about = "Close window with window-id: WIN_ID", .arguments = {&win_id}};
const Command window{.name = "window", .subcommands = {&window_list, &window_close}};

const Command server_start{.name = "start", .about = "Starts a tcp server on 127.0.0.1:4546 for cli commmands"};
const Command server_stop{.name = "stop", .about = "Stops the tcp server for cli commands"};
const Command server{.name = "server", .subcommands = {&server_start, &server_stop}, .shows_subcommands_inline = true};

const Command top_level{.name = program_name,
                        .about = "A multipurpose VUMO application",
                        .arguments = {&file},
                        .subcommands = {&dev, &dff, &cfg, &smoke_configurator, &modbus_helper, &log, &window, &server}};

std::string Argument::display_name() const {
    if (is_flag()) {
        return std::string(option);
    }
    return is_positional() ? fmt::format("<{}>", value_name) : fmt::format("{} <{}>", option, value_name);
}

std::string display_choice(const std::vector<const Argument*>& choices) {
    std::string names;
    for (const auto* choice : choices) {
        names += (names.empty() ? "" : "|") + choice->display_name();
    }
    return choices.size() == 1 ? names : fmt::format("<{}>", names);
}

bool conflict(const Argument& first, const Argument& second) {
    static constexpr std::array conflicts{
        std::pair{&net, &serial},        std::pair{&net, &baud},         std::pair{&central, &serial},
        std::pair{&central, &vumo_addr}, std::pair{&extract, &qxp_file},
    };
    return std::ranges::any_of(conflicts, [&](const auto& pair) {
        return pair == std::pair{&first, &second} || pair == std::pair{&second, &first};
    });
}

} // namespace vumo::studio::grammar
