#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vumo::studio {

/// One property value of a device form. Every text is UTF-8, whatever the file stored.
struct DffValue {
    using Null = std::monostate;
    using Int = std::int64_t;
    using Float = double;
    using String = std::string;
    /// The name of a colour, a cursor or an enumeration value, such as `clBtnFace`.
    struct Ident {
        std::string name;
        bool operator==(const Ident&) const = default;
    };
    using Bool = bool;
    using Binary = std::vector<std::uint8_t>;
    using Set = std::vector<std::string>;
    using List = std::vector<DffValue>;

    std::variant<Null, Int, Float, String, Ident, Bool, Binary, Set, List> content;

    bool operator==(const DffValue&) const = default;
};

struct DffProperty {
    /// May be a dotted path, such as `Font.Height`.
    std::string name;
    DffValue value;

    bool operator==(const DffProperty&) const = default;
};

/// A form, or one of the controls on it.
struct DffComponent {
    std::string class_name;
    std::string object_name;
    /// In file order; no name occurs twice.
    std::vector<DffProperty> properties;
    std::vector<DffComponent> children;

    bool operator==(const DffComponent&) const = default;
};

} // namespace vumo::studio
