#pragma once

#include <algorithm>
#include <concepts>
#include <iterator>
#include <set>
#include <vector>

#include "fieldapp/app/vumo/messages/requests.hpp"

namespace vumo::field {

/// The requests that wait for the bus worker, most urgent first.
class RequestQueue {
public:
    bool empty() const { return requests_.empty(); }

    void add(VumoLoopRequest request) { requests_.insert(std::move(request)); }
    /// Queues a request that the bus worker has made itself.
    void addOwn(RequestBody body) { add({++lastOwnId_, std::move(body)}); }

    /// The queue must not be empty.
    VumoLoopRequest takeFirst() { return std::move(requests_.extract(requests_.begin()).value()); }

    bool firstOutranks(RequestRank rank) const { return !empty() && requests_.begin()->rank().outranks(rank); }

    template <class Request>
    bool firstIs() const {
        return !empty() && std::holds_alternative<Request>(requests_.begin()->body);
    }

    /// Gives the removed requests in queue order, so the newest last.
    template <class Request>
    std::vector<Request> removeRequests(std::predicate<const Request&> auto where) {
        std::vector<Request> removed;
        std::erase_if(requests_, [&](const VumoLoopRequest& queued) {
            const auto* request = std::get_if<Request>(&queued.body);
            const bool matches = request && where(*request);
            if (matches) {
                removed.push_back(*request);
            }
            return matches;
        });
        return removed;
    }

    template <class Request>
    std::vector<Request> removeRequests() {
        return removeRequests<Request>([](const Request&) { return true; });
    }

    /// Gives the removed requests.
    std::vector<VumoLoopRequest> removeSearchResultDependant() {
        const auto isDependant = [](const VumoLoopRequest& queued) { return queued.traits().isSearchResultDependant; };
        std::vector<VumoLoopRequest> removed;
        std::ranges::copy_if(requests_, std::back_inserter(removed), isDependant);
        std::erase_if(requests_, isDependant);
        return removed;
    }

private:
    struct ByRank {
        bool operator()(const VumoLoopRequest& a, const VumoLoopRequest& b) const {
            return a.rank().outranks(b.rank());
        }
    };

    /// The controller and the bus worker count their ids separately, so two requests can have the same rank.
    std::multiset<VumoLoopRequest, ByRank> requests_;
    RequestId lastOwnId_ = 0;
};

} // namespace vumo::field
