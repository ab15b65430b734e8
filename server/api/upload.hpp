#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/api/http_message.hpp"
#include "server/cfg/cfg.hpp"
#include "server/handler/vumo_handle.hpp"

namespace vumo::server {

/// The writes of a configuration script on their way to one unit. A write is sent only when its result is asked for,
/// and to where the unit answers after the writes before it.
class Upload {
public:
    Upload(VumoHandle handle, Target target, std::vector<CfgWrite> writes);

    bool is_finished() const { return sent_ == writes_.size(); }
    double progress() const { return static_cast<double>(sent_) / static_cast<double>(writes_.size()); }

    VumoHandle::Answer<bus::WriteAnswer> write_next();

private:
    VumoHandle handle_;
    Target target_;
    std::vector<CfgWrite> writes_;
    std::size_t sent_ = 0;
};

/// An upload told as server-sent events: "progress" for each write, then "completed", or "failed" at the first error.
class ProgressEventStream {
public:
    explicit ProgressEventStream(Upload upload) : upload_(std::move(upload)) {}

    bool has_ended() const { return ended_; }

    /// Makes at most one write.
    Async<std::string> next_event();

private:
    Upload upload_;
    bool ended_ = false;
};

/// Tries every write, whatever the earlier ones gave, and answers with the first error or the overall success.
Async<Response> upload_all(Upload upload);

/// Whether the request's Accept header names the event stream or "any type".
bool wants_event_stream(const Request& request);

} // namespace vumo::server
