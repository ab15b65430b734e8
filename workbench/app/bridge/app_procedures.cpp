#include <QJsonArray>
#include <QLocale>
#include <array>

#include "platform/log.hpp"
#include "platform/processes/process.hpp"
#include "platform/settings/product_settings.hpp"
#include "server/cfg/cfg.hpp"
#include "workbench/app/bridge/procedures.hpp"
#include "workbench/app/commands/files.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/windows/qt_text.hpp"

namespace vumo::studio {
namespace {

using platform::LogLevel;

constexpr platform::Logger logger{"vumo_studio_lib::ipc"};
constexpr platform::Logger page_logger{"webview"};

void get_startup_config(Bridge& bridge, const Call& call) {
    call.finish(json_text(bridge.config()));
}

/// However the read fails, the page is told that the file could not be converted.
void get_dff_json(Bridge& /*bridge*/, const Call& call) {
    const std::string failed = "Failed to convert DFF: ";
    call.finish_later(
        [file = call.text("file").toStdString(), failed]() -> Call::Outcome {
            auto document = read_dff_file(file);
            if (!document) {
                return std::unexpected(failed + document.error());
            }
            return document;
        },
        failed);
}

/// The writes of a script in the order in which the server sends them, so that a page can name the one that an upload
/// event reports, and tell the script's own from those that the order adds. The server's own reader decides, and
/// refuses with its message.
void get_cfg_writes(Bridge& /*bridge*/, const Call& call) {
    const auto writes = server::parse_cfg(call.text("cfg").toStdString());
    if (!writes) {
        throw Refusal(writes.error().message);
    }
    QJsonArray listed;
    for (const auto& write : *writes) {
        listed.append(QJsonObject{{"param", write.param},
                                  {"memory", write.mem_type == bus::MemType::Ram ? "ram" : "eeprom"},
                                  {"added", write.added}});
    }
    call.answer(listed);
}

void open_log_dir(Bridge& /*bridge*/, const Call& call) {
    const auto opened = platform::open_file(log_folder());
    if (!opened) {
        logger.error("Failed to open log dir. Error: {}", opened.error().message);
    }
    call.answer(opened.has_value());
}

void write_log(Bridge& /*bridge*/, const Call& call) {
    static const std::map<QString, LogLevel> levels{
        {"error", LogLevel::Error}, {"warn", LogLevel::Warn},   {"info", LogLevel::Info},
        {"debug", LogLevel::Debug}, {"trace", LogLevel::Trace},
    };
    const auto level = levels.find(call.text("level"));
    if (level == levels.end()) {
        throw Refusal("There is no such log level");
    }
    page_logger.write(level->second, call.text("message").toStdString());
    call.answer();
}

void open_url(Bridge& /*bridge*/, const Call& call) {
    if (const auto opened = platform::open_url(call.text("url").toStdString()); !opened) {
        throw Refusal(opened.error().message);
    }
    call.answer();
}

void get_locale(Bridge& /*bridge*/, const Call& call) {
    call.answer(QLocale::system().uiLanguages().value(0));
}

/// Only these: the others include access codes.
void get_product_settings(Bridge& /*bridge*/, const Call& call) {
    constexpr std::array offered{
        std::pair{"supportEmail", "SupportEmail"},
        std::pair{"supportPhone", "SupportPhone"},
        std::pair{"softwareSupportUrl", "SoftwarePage"},
        std::pair{"modbusDocumentationUrl", "ModbusDocumentation"},
        std::pair{"defaultCentralAddress", "DefaultCentralUnitAddress"},
        std::pair{"defaultGatewayAddress", "DefaultGatewayAddress"},
        std::pair{"defaultPin", "DefaultPin"},
    };
    QJsonObject settings{{"version", to_qt(studio_version)}};
    for (const auto& [member, setting] : offered) {
        settings[member] = to_qt(platform::product_setting(setting));
    }
    call.answer(settings);
}

} // namespace

Procedures api_procedures() {
    return {{"get_startup_config", get_startup_config},
            {"get_dff_json", get_dff_json},
            {"get_cfg_writes", get_cfg_writes},
            {"open_log_dir", open_log_dir}};
}

Procedures system_procedures() {
    return {{"log", write_log},
            {"open_url", open_url},
            {"get_locale", get_locale},
            {"get_product_settings", get_product_settings}};
}

} // namespace vumo::studio
