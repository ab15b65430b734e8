#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "fieldapp/app/vumo_studio/vumo_studio_messages.hpp"

namespace vumo::field {

/// The bus worker's end of its direct line to the workbench link.
class LinkChannel {
public:
    /// Requests wait here until the link has sent its port.
    void send(link::WindowRequest request) {
        if (port_) {
            port_(std::move(request));
        } else {
            unsent_.push_back(std::move(request));
        }
    }

    void establish(Port<link::WindowRequest> port) {
        port_ = std::move(port);
        for (auto& request : std::exchange(unsent_, {})) {
            port_(std::move(request));
        }
    }

    /// Set while the workbench has the bus; it then sees every response of the link.
    std::function<void(const link::VumoStudioResponse&)> windowHook;

private:
    Port<link::WindowRequest> port_;
    std::vector<link::WindowRequest> unsent_;
};

} // namespace vumo::field
