#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vumo::server::json {

/// A value that no message of the server's can use; `kind` names it in error texts ("null", "map", …).
struct Unusable {
    std::string_view kind;
};

struct Value;
using Array = std::vector<Value>;

struct Value {
    std::variant<Unusable, bool, std::int64_t, std::string, Array> content;

    template <typename T>
    const T* as() const {
        return std::get_if<T>(&content);
    }

    std::string_view kind() const;
};

/// A place in the text as people count: the line, and on it the character that the reader had come to.
struct Location {
    std::size_t line = 1;
    std::size_t column = 0;
};

/// " at line 1 column 9", for the end of a message.
std::string describe(Location location);

/// The outermost object or array of a document. Unlike a general JSON tree it keeps repeated members, so that they
/// can be refused, and nothing deeper than an array in a member, so that nesting costs no memory.
struct Record {
    enum class Form : std::uint8_t { Scalar, Object, Array };

    Form form = Form::Scalar;
    std::vector<std::string> names; ///< Of an object's members, parallel to `values`.
    std::vector<Value> values;
    std::vector<Location> locations; ///< Of the values' ends, parallel to `values`.
    Location end;

    /// The member that has this name, or a message saying that there is none or more than one, and where.
    std::expected<const Value*, std::string> member(std::string_view name) const;
};

/// Reads a text that is exactly one JSON value; the error is the description of the syntax fault.
std::expected<Record, std::string> read_record(std::string_view text);

} // namespace vumo::server::json
