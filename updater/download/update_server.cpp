#include "updater/download/update_server.hpp"

#include <bit>

#include "platform/settings/product_settings.hpp"
#include "platform/text.hpp"
#include "updater/logging.hpp"

namespace vumo::updater {
namespace {

constexpr std::chrono::seconds download_time_limit{180};

std::string address_of(UpdateChannel channel, std::string_view path) {
    auto root = platform::product_setting("UpdateServer");
    root.erase(root.find_last_not_of('/') + 1);
    return fmt::format("{}/{}/{}", root, channel == UpdateChannel::Stable ? "stable" : "beta", path);
}

std::string charset_of(std::string_view content_type) {
    for (const auto parameter : platform::split(content_type, ';')) {
        auto text = platform::to_lower(platform::trim(parameter));
        if (constexpr std::string_view name = "charset="; text.starts_with(name)) {
            std::erase(text, '"');
            return text.substr(name.size());
        }
    }
    return {};
}

std::string ascii_of_utf16(std::string_view bytes, std::endian order) {
    const std::size_t low = order == std::endian::little ? 0 : 1;
    std::string text;
    for (; !bytes.empty(); bytes.remove_prefix(std::min<std::size_t>(2, bytes.size()))) {
        const bool is_ascii = bytes.size() >= 2 && bytes[1 - low] == 0;
        text += is_ascii ? bytes[low] : '?';
    }
    return text;
}

/// A version is ASCII, which every charset but UTF-16 writes alike; any other character spoils it either way.
std::string version_text_of(const HttpsAnswer& answer) {
    const std::string_view body = answer.body;
    if (body.starts_with("\xEF\xBB\xBF")) {
        return answer.body.substr(3);
    }
    if (body.starts_with("\xFF\xFE") || body.starts_with("\xFE\xFF")) {
        return ascii_of_utf16(body.substr(2), body.front() == '\xFF' ? std::endian::little : std::endian::big);
    }
    if (const auto charset = charset_of(answer.content_type); charset.starts_with("utf-16")) {
        return ascii_of_utf16(body, charset == "utf-16be" ? std::endian::big : std::endian::little);
    }
    return answer.body;
}

} // namespace

std::optional<Version> fetch_server_version(UpdateChannel channel, std::chrono::milliseconds time_limit) {
    const auto answer = https_get(address_of(channel, "versions/zrt"), time_limit);
    if (!answer) {
        logger.error("{}\nError: {}",
                     answer.error().step == HttpsFailure::Step::ReadingBody
                         ? "Unable to read VUMO Field Manager version found on server."
                         : "Invalid version response from server.",
                     answer.error().reason);
        return std::nullopt;
    }
    auto version = parse_version(version_text_of(*answer));
    if (!version) {
        logger.error("Unable to parse VUMO Field Manager version found on server.\nError: {}", version.error());
        return std::nullopt;
    }
    return *std::move(version);
}

std::expected<HttpsAnswer, HttpsFailure> fetch_setup(UpdateChannel channel) {
    return https_get(address_of(channel, "setups/zrt_setup.exe"), download_time_limit);
}

} // namespace vumo::updater
