#include "server/api/upload.hpp"

#include <algorithm>

#include "bus/self_changing_words.hpp"
#include "server/api/responses.hpp"

namespace vumo::server {
namespace {

std::string event(const std::string& name, const json::Text& data) {
    return "event: " + name + "\ndata: " + data.text + "\n\n";
}

} // namespace

Upload::Upload(VumoHandle handle, Target target, std::vector<CfgWrite> writes)
    : handle_(std::move(handle)), target_(target), writes_(std::move(writes)) {}

VumoHandle::Answer<bus::WriteAnswer> Upload::write_next() {
    const auto write = writes_[sent_++];
    auto answer = co_await handle_.write_param_request(target_, write.mem_type, write.param, write.data);
    // A script that gives a module its address ends with writes that must reach it where it then answers.
    if (answer && target_) {
        target_ = bus::module_after_write(*target_, write.mem_type, write.param, write.data, answer->value);
    }
    co_return answer;
}

Async<std::string> ProgressEventStream::next_event() {
    if (upload_.is_finished()) {
        ended_ = true;
        co_return "event: completed\n\n";
    }
    const auto answer = co_await upload_.write_next();
    if (!answer) {
        ended_ = true;
        co_return event("failed", json::value(answer.error()));
    }
    co_return event(
        "progress",
        json::Object{}.add("progress", upload_.progress()).add("write_successful", answer->write_successful).finish());
}

Async<Response> upload_all(Upload upload) {
    bus::Result<bool> outcome = true;
    while (!upload.is_finished()) {
        const auto answer = co_await upload.write_next();
        if (outcome && answer) {
            outcome = *outcome && answer->write_successful;
        } else if (outcome) {
            outcome = bus::fail(answer.error());
        }
    }
    co_return respond_json_result(outcome,
                                  [](bool all) { return json::Object{}.add("write_successful", all).finish(); });
}

bool wants_event_stream(const Request& request) {
    const auto accept = request.header("Accept").value_or("");
    const auto is_visible = [](char character) { return character == '\t' || (character >= ' ' && character <= '~'); };
    return std::ranges::all_of(accept, is_visible) && (accept.contains("text/event-stream") || accept.contains("*/*"));
}

} // namespace vumo::server
