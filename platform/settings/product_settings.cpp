#include "platform/settings/product_settings.hpp"

#include <stdexcept>

#include "platform/log.hpp"
#include "platform/settings/registry.hpp"
#include "platform/text.hpp"

namespace vumo::platform {
namespace {

constexpr Logger logger{"vumo::settings"};

constexpr std::string_view defaults =
#include "product_settings.inc"
    ;

} // namespace

std::string product_setting(std::string_view name) {
    auto built_in = default_product_setting(name);
    for (const auto root : {RegistryRoot::User, RegistryRoot::Machine}) {
        auto text = RegistryKey(root, product_settings_key).read_text(name);
        if (text) {
            return *std::move(text);
        }
        if (!text.error().is_not_found()) {
            logger.error("Ignoring an override of a product setting: {}", text.error().message);
        }
    }
    return built_in;
}

std::string default_product_setting(std::string_view name) {
    for (const auto line : split(defaults, '\n')) {
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && trim(line.substr(0, equals)) == name) {
            return std::string(trim(line.substr(equals + 1)));
        }
    }
    throw std::out_of_range("There is no product setting " + std::string(name));
}

} // namespace vumo::platform
