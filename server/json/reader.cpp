#include "server/json/reader.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vumo::server::json {
namespace {

/// The parser quotes the token that it stumbled over, and a token can be as long as the body.
constexpr std::size_t longest_error = 200;

/// How far the parser has read: the last character that it took.
struct Reached {
    Location location;
    bool after_line_feed = false;

    void take(char character) {
        location = after_line_feed ? Location{.line = location.line + 1, .column = 1}
                                   : Location{.line = location.line, .column = location.column + 1};
        after_line_feed = character == '\n';
    }
};

/// Reads the text like a pointer and keeps track of how far the parser has come, which its events do not tell.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, Reached& reached) : at_(at), reached_(&reached) {}

    reference operator*() const { return *at_; }

    CountingIterator& operator++() {
        reached_->take(*at_++);
        return *this;
    }

    CountingIterator operator++(int) {
        auto before = *this;
        ++*this;
        return before;
    }

    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    Reached* reached_;
};

class RecordBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RecordBuilder(const Reached& reached) : reached_(reached) {}

    Record record;
    std::string error;

    bool null() override { return add({Unusable{"null"}}); }
    bool boolean(bool value) override { return add({value}); }
    bool number_integer(std::int64_t value) override { return add({value}); }
    bool number_float(double, const std::string&) override { return add({Unusable{"floating point"}}); }
    bool string(std::string& value) override { return add({std::move(value)}); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Record::Form::Object); }
    bool start_array(std::size_t) override { return open(Record::Form::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool number_unsigned(std::uint64_t value) override {
        constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
        return add({static_cast<std::int64_t>(std::min(value, largest))});
    }

    bool key(std::string& name) override {
        if (depth_ == 1) {
            record.names.push_back(std::move(name));
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& fault) override {
        const std::string_view message = fault.what();
        error = message.substr(message.find("] ") + 2);
        error = error.substr(0, std::min(error.find("; last read"), longest_error));
        return false;
    }

private:
    bool add(Value value) {
        if (depth_ == 1) {
            record.values.push_back(std::move(value));
            record.locations.push_back(reached_.location);
        } else if (depth_ == 2) {
            if (auto* array = std::get_if<Array>(&record.values.back().content)) {
                array->push_back(std::move(value));
            }
        } else if (depth_ == 0) {
            record.end = reached_.location;
        }
        return true;
    }

    bool open(Record::Form form) {
        if (depth_ == 0) {
            record.form = form;
        } else if (form == Record::Form::Object) {
            add({Unusable{"map"}});
        } else {
            add({Array{}});
        }
        ++depth_;
        return true;
    }

    bool close() {
        if (--depth_ == 1) {
            record.locations.back() = reached_.location;
        } else if (depth_ == 0) {
            record.end = reached_.location;
        }
        return true;
    }

    const Reached& reached_;
    std::size_t depth_ = 0;
};

} // namespace

std::string describe(Location location) {
    return fmt::format(" at line {} column {}", location.line, location.column);
}

std::string_view Value::kind() const {
    if (const auto* unusable = as<Unusable>()) {
        return unusable->kind;
    }
    constexpr std::string_view kinds[] = {"", "boolean", "integer", "string", "sequence"};
    return kinds[content.index()];
}

std::expected<const Value*, std::string> Record::member(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        return std::unexpected(fmt::format("missing field `{}`{}", name, describe(end)));
    }
    if (const auto again = std::find(found + 1, names.end(), name); again != names.end()) {
        return std::unexpected(fmt::format("duplicate field `{}`{}", name, describe(locations[again - names.begin()])));
    }
    return &values[found - names.begin()];
}

std::expected<Record, std::string> read_record(std::string_view text) {
    // The parser would take a NUL for the end of the text and overlook whatever follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        return std::unexpected(fmt::format("control character at byte {}", nul + 1));
    }
    Reached reached;
    RecordBuilder builder{reached};
    const CountingIterator begin{text.data(), reached};
    if (!nlohmann::json::sax_parse(begin, CountingIterator{text.data() + text.size(), reached}, &builder)) {
        return std::unexpected(std::move(builder.error));
    }
    return std::move(builder.record);
}

} // namespace vumo::server::json
