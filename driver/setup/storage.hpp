#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "driver/setup/structured_data.hpp"

namespace vumo::driver {

/// Takes a message for the user about something that went wrong.
using TProblemHandler = std::function<void(const std::string& message)>;

/// Moves a subtree between a tree and an outside store.
class TStructuredDataStorage {
public:
    explicit TStructuredDataStorage(TProblemHandler onProblem) : Report(std::move(onProblem)) {}
    virtual ~TStructuredDataStorage() = default;

    /// Fills the tree below `destination` from the place `source` of the store.
    virtual bool Load(std::string_view source, std::string_view destination, TStructuredData& tree) = 0;
    virtual bool Save(std::string_view source, std::string_view destination, const TStructuredData& tree) = 0;

protected:
    TProblemHandler Report;
};

/// Branches are the user's registry keys, and leaves their text values. A value that cannot be read or written is
/// reported and makes the result false, but does not keep the others from being moved.
class TRegistryStructuredDataStorage final : public TStructuredDataStorage {
public:
    using TStructuredDataStorage::TStructuredDataStorage;

    /// A key that does not exist holds nothing, which is no failure.
    bool Load(std::string_view key, std::string_view path, TStructuredData& tree) override;

    /// What the tree lacks stays in the registry.
    bool Save(std::string_view path, std::string_view key, const TStructuredData& tree) override;
};

} // namespace vumo::driver
