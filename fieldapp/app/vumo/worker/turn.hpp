#pragma once

#include <memory>

#include "fieldapp/app/vumo/messages/responses.hpp"
#include "fieldapp/app/vumo/worker/request_queue.hpp"
#include "fieldapp/bus_client/vumo.hpp"

namespace vumo::field {

/// One request's turn on the bus: what an operation needs to do its work and to give way to a more urgent one.
class Turn {
public:
    Turn(RequestRank rank, const std::shared_ptr<Vumo>& bus, RequestQueue& queue, Signal& wakeUp,
         const Port<VumoLoopResponse>& replyPort)
        : rank_(rank), bus_(bus), queue_(queue), wakeUp_(wakeUp), replyPort_(replyPort) {}

    RequestId requestId() const { return rank_.id; }

    /// The client is replaced when the workbench has been restarted, so a long operation asks anew for each step.
    std::shared_ptr<Vumo> bus() const { return bus_; }

    RequestQueue& queue() const { return queue_; }
    bool isOutranked() const { return queue_.firstOutranks(rank_); }
    void send(VumoLoopResponse response) const { replyPort_(std::move(response)); }

    /// Ends one part of a long operation: sends its response and pauses, so that requests can arrive.
    Async<> sendPart(VumoLoopResponse response) const {
        constexpr std::chrono::milliseconds pauseBetweenParts{5};
        send(std::move(response));
        return sleepFor(pauseBetweenParts);
    }

    /// Waits until then, but no longer than until the operation is outranked.
    Async<> restUntil(SteadyClock::time_point time) const {
        while (!isOutranked() && SteadyClock::now() < time) {
            co_await wakeUp_.wait(time);
        }
    }

    /// Until a request or a message of the workbench link arrives.
    Async<> waitForNews() const { return wakeUp_.wait(); }

private:
    RequestRank rank_;
    const std::shared_ptr<Vumo>& bus_;
    RequestQueue& queue_;
    Signal& wakeUp_;
    const Port<VumoLoopResponse>& replyPort_;
};

} // namespace vumo::field
