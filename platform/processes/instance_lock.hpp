#pragma once

#include <optional>
#include <string_view>

#include "platform/result.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {

/// A name that one process of a user holds at a time. It is free again when its holder ends, however that happens.
class InstanceLock {
public:
    /// Gives no lock, and no error, while someone else holds the name.
    [[nodiscard]] static Result<std::optional<InstanceLock>> try_acquire(std::string_view name);

private:
    explicit InstanceLock(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

    Descriptor descriptor_;
};

} // namespace vumo::platform
