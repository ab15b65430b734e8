#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <boost/system/system_error.hpp>

namespace vumo::bus {

/// What went wrong, for a log or a reply. Boost appends to its own errors their category, number and the place in its
/// sources where they arose, a long function signature among them, which says nothing to a reader; that is left out.
inline std::string error_text(const std::exception& error) {
    const auto* failure = dynamic_cast<const boost::system::system_error*>(&error);
    if (failure == nullptr) {
        return error.what();
    }
    // "prefix: " comes before the code's own text when the thrower gave one.
    const std::string_view text = failure->what();
    const std::string detailed = failure->code().what();
    const auto prefix = text.ends_with(detailed) ? text.substr(0, text.size() - detailed.size()) : std::string_view();
    return std::string(prefix) + failure->code().message();
}

} // namespace vumo::bus
