#include "updater/download/https.hpp"

#include <memory>

#include <curl/curl.h>

#include "platform/settings/product_settings.hpp"

namespace vumo::updater {
namespace {

constexpr long most_redirects = 10;

std::size_t append_to_body(char* bytes, std::size_t /*always_one*/, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, count);
    return count;
}

bool configure(CURL* client, const std::string& url, std::chrono::milliseconds time_limit, std::string& body) {
    const auto set = [client](CURLoption option, auto value) {
        return curl_easy_setopt(client, option, value) == CURLE_OK;
    };
    const auto authorities = platform::product_setting("UpdateServerAuthorities");
    if (!authorities.empty() && !(set(CURLOPT_CAINFO, authorities.c_str()) && set(CURLOPT_CAPATH, nullptr))) {
        return false;
    }
    return set(CURLOPT_URL, url.c_str()) && set(CURLOPT_PROTOCOLS_STR, "https") && set(CURLOPT_FOLLOWLOCATION, 1L) &&
           set(CURLOPT_MAXREDIRS, most_redirects) && set(CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit.count())) &&
           set(CURLOPT_NOSIGNAL, 1L) && set(CURLOPT_WRITEFUNCTION, append_to_body) && set(CURLOPT_WRITEDATA, &body);
}

/// A redirect that could not be followed is not the answer yet.
bool has_final_answer(CURL* client) {
    long status = 0;
    curl_easy_getinfo(client, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status / 100 != 3;
}

std::string content_type_of(CURL* client) {
    const char* type = nullptr;
    curl_easy_getinfo(client, CURLINFO_CONTENT_TYPE, &type);
    return type != nullptr ? type : "";
}

} // namespace

std::expected<HttpsAnswer, HttpsFailure> https_get(const std::string& url, std::chrono::milliseconds time_limit) {
    using enum HttpsFailure::Step;

    std::string body;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> client(curl_easy_init(), curl_easy_cleanup);
    if (!client || !configure(client.get(), url, time_limit, body)) {
        return std::unexpected(HttpsFailure{CreatingClient, "The HTTPS client could not be created"});
    }
    if (const auto result = curl_easy_perform(client.get()); result != CURLE_OK) {
        return std::unexpected(
            HttpsFailure{has_final_answer(client.get()) ? ReadingBody : AwaitingAnswer, curl_easy_strerror(result)});
    }
    return HttpsAnswer{content_type_of(client.get()), std::move(body)};
}

} // namespace vumo::updater
