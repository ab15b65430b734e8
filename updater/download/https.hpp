#pragma once

#include <chrono>
#include <expected>
#include <string>

namespace vumo::updater {

struct HttpsAnswer {
    std::string content_type;
    std::string body;
};

struct HttpsFailure {
    enum class Step { CreatingClient, AwaitingAnswer, ReadingBody };

    Step step = Step::AwaitingAnswer;
    std::string reason;
};

/// One GET, with a client of its own. The server's certificate is verified and redirects must stay on HTTPS.
/// The status is not examined: an error page is an answer like any other.
[[nodiscard]] std::expected<HttpsAnswer, HttpsFailure> https_get(const std::string& url,
                                                                 std::chrono::milliseconds time_limit);

} // namespace vumo::updater
